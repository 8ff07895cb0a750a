/*
 * Reads TORV.INI into Settings and produces the file's default text. Parse turns the file into a
 * map from sections to key/value maps. Load starts from the defaults, and Take overwrites a field
 * only when both its section and its key exist; the port, TLS mode, TLS version and the two tables
 * are checked first and dropped when invalid. DefaultText writes the same keys from a Settings
 * built with the defaults.
 */
#include "base/Settings.h"

#include <fstream>
#include <map>
#include <sstream>

#include "base/Text.h"

namespace torv {
namespace {

using Sections = std::map<std::string, std::map<std::string, std::string>>;

Sections Parse(std::istream& in) {
    Sections out;
    std::string section;
    std::string line;
    while (std::getline(in, line)) {
        // The file is opened in binary mode, so getline keeps the CR of a CR LF line; it is
        // removed here, before trimming.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // Trim removes only spaces, so tabs stay part of keys and values.
        const std::string_view t = Trim(line);
        // Blank lines and lines that start with ';' or '#' are skipped; a ';' later in a line
        // stays part of the value.
        if (t.empty() || t.front() == ';' || t.front() == '#') continue;
        // Section names are trimmed but keep their case, and lookups match case exactly, so
        // "[FTP]" is not "[ftp]".
        if (t.front() == '[' && t.back() == ']') {
            section = std::string(Trim(t.substr(1, t.size() - 2)));
            continue;
        }
        const auto eq = t.find('=');
        // A line without '=' is skipped silently.
        if (eq == std::string_view::npos) continue;
        // Keys before any header go to the "" section, which Load never reads, and a repeated key
        // keeps its last value. The value is everything after the first '=', so a value may itself
        // contain '='.
        out[section][std::string(Trim(t.substr(0, eq)))] = std::string(Trim(t.substr(eq + 1)));
    }
    return out;
}

void Take(const Sections& s, const char* section, const char* key, std::string& target) {
    const auto sec = s.find(section);
    if (sec == s.end()) return;
    const auto it = sec->second.find(key);
    if (it != sec->second.end()) target = it->second;
}

}  // namespace

Settings Settings::Load(const std::filesystem::path& app) {
    Settings settings;
    std::ifstream in(app / "TORV.INI", std::ios::binary);
    if (!in) return settings;
    const Sections s = Parse(in);

    Take(s, "ftp", "servidor", settings.ftp_servidor);
    std::string puerto;
    Take(s, "ftp", "puerto", puerto);
    // Digits only and at most five of them, so stoi cannot throw; 0 and values above 65535 keep
    // the default port.
    if (!puerto.empty() && puerto.find_first_not_of("0123456789") == std::string::npos &&
        puerto.size() <= 5) {
        const int p = std::stoi(puerto);
        if (p > 0 && p < 65536) settings.ftp_puerto = p;
    }
    Take(s, "ftp", "usuario", settings.ftp_usuario);
    Take(s, "ftp", "clave", settings.ftp_clave);
    std::string tls;
    Take(s, "ftp", "tls", tls);
    // Values are compared exactly, so "No" or "EXIGIR" leave the default mode in place.
    if (tls == "no") settings.ftp_tls = FtpTls::No;
    if (tls == "intentar") settings.ftp_tls = FtpTls::Intentar;
    if (tls == "exigir") settings.ftp_tls = FtpTls::Exigir;
    std::string version_max;
    Take(s, "ftp", "tls_version_max", version_max);
    if (version_max == "1.2" || version_max == "1.3") settings.ftp_tls_version_max = version_max;
    Take(s, "ftp", "ca_archivo", settings.ftp_ca_archivo);
    Take(s, "internet", "fecha_url", settings.fecha_url);
    Take(s, "internet", "zona_horaria", settings.zona_horaria);
    Take(s, "institucion", "domicilio", settings.domicilio);
    Take(s, "planilla", "clave_hoja", settings.clave_hoja);

    std::string letras;
    Take(s, "paquete", "letras_clave", letras);
    // A table of the wrong length is ignored and the default table stays.
    if (letras.size() == 13) settings.letras_clave = letras;
    std::string tabla;
    Take(s, "paquete", "tabla_version", tabla);
    if (tabla.size() == 45) settings.tabla_version = tabla;
    return settings;
}

std::string Settings::DefaultText() {
    const Settings d;
    // The tls line is written as a fixed "intentar", which matches the default mode, and
    // ca_archivo is written empty.
    std::ostringstream out;
    out << "[ftp]\n"
        << "servidor = " << d.ftp_servidor << "\n"
        << "puerto = " << d.ftp_puerto << "\n"
        << "usuario = " << d.ftp_usuario << "\n"
        << "clave = " << d.ftp_clave << "\n"
        << "tls = intentar\n"
        << "tls_version_max = " << d.ftp_tls_version_max << "\n"
        << "ca_archivo =\n\n"
        << "[internet]\n"
        << "fecha_url = " << d.fecha_url << "\n"
        << "zona_horaria = " << d.zona_horaria << "\n\n"
        << "[institucion]\n"
        << "domicilio = " << d.domicilio << "\n\n"
        << "[planilla]\n"
        << "clave_hoja = " << d.clave_hoja << "\n\n"
        << "[paquete]\n"
        << "letras_clave = " << d.letras_clave << "\n"
        << "tabla_version = " << d.tabla_version << "\n";
    return out.str();
}

}  // namespace torv
