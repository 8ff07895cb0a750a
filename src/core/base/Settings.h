#pragma once
// TORV.INI in APP: what the program leaves to configuration and every value that was a
// built-in secret, each with its default. A missing file or key gives the default; an
// unreadable value is ignored. Secrets (FTP user and password, sheet password, the two key
// tables) are never printed.

#include <filesystem>
#include <string>

namespace torv {

enum class FtpTls { No, Intentar, Exigir };

struct Settings {
    // [ftp]
    std::string ftp_servidor = "ftp.kor.gob.ar";
    int ftp_puerto = 21;
    std::string ftp_usuario = "zenodax";
    std::string ftp_clave = "kwmoby3";
    FtpTls ftp_tls = FtpTls::Intentar;
    // The highest TLS version offered ("1.2" or "1.3"): stock servers lose uploads and refuse
    // data connections when TLS 1.3 sessions are resumed on them.
    std::string ftp_tls_version_max = "1.2";
    // A file of trusted certificate authorities (PEM), relative to APP or absolute; empty: the
    // system's own.
    std::string ftp_ca_archivo;
    // [internet] the web address asked only for its date; empty: do not ask.
    std::string fecha_url = "http://www.kor.gob.ar/";
    // [internet] the time zone of the local date derived from the web server's Greenwich time.
    std::string zona_horaria = "America/Argentina/Buenos_Aires";
    // [institucion] the institute's postal address on the sheets and the receipt.
    std::string domicilio = "Calle 47 Nº 535 - (1900) La Plata";
    // [planilla] the sheet password of the concept workbook.
    std::string clave_hoja = "vemirta";
    // [paquete] the package password letter table (13 letters) and the version key table
    // (45 characters).
    std::string letras_clave = "QRVTKMZHWXBLP";
    std::string tabla_version = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghi";

    // Reads APP/TORV.INI over the defaults.
    static Settings Load(const std::filesystem::path& app);
    // The text of TORV.INI with the defaults, for a new application folder.
    static std::string DefaultText();
};

}  // namespace torv
