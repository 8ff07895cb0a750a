/*
 * Derives the package password and version mark from the settings tables, checks a received
 * package's version mark and members, and writes a package from the four final tables.
 * ClaveArchivo feeds Compactar, which gathers the tables from APP/ENVIOS in kTablasFinales order.
 * TransformarVersion feeds both MarcaVersion, which builds the mark, and VerificarVersionZip,
 * which looks for it at the end of a file.
 */
#include "declaration/Paquete.h"

#include <algorithm>
#include <fstream>

#include "base/Interaccion.h"
#include "base/Rutas.h"
#include "base/Text.h"
#include "declaration/ArchivoZip.h"

namespace torv {
namespace {

namespace fs = std::filesystem;

// The numeric value of a text read as a plain leading number (its leading digits; 0 when none).
unsigned long long ValorVerificador(std::string_view texto) {
    unsigned long long valor = 0;
    // At most 18 digits are read so the value fits an unsigned long long; "12AB" gives 12 and "AB"
    // gives 0.
    for (std::size_t i = 0; i < texto.size() && i < 18; ++i) {
        if (texto[i] < '0' || texto[i] > '9') break;
        valor = valor * 10 + static_cast<unsigned>(texto[i] - '0');
    }
    return valor;
}

// The bare member name as the package lists it, trimmed and in upper case.
std::string NombreMiembro(std::string_view nombre) {
    // Folder parts are dropped, whichever separator the archive used.
    const auto barra = nombre.find_last_of("/\\");
    if (barra != std::string_view::npos) nombre.remove_prefix(barra + 1);
    return ToUpper(Trim(nombre));
}

}  // namespace

const std::vector<std::string> kTablasFinales = {"DEMFINAL.DBF", "AFIFINAL.DBF", "REVFINAL.DBF",
                                                 "SALFINAL.DBF"};

std::string ClaveArchivo(std::string_view verificador, const Settings& settings) {
    // Trace for "1234", value 1234: the letters come from zero-based positions 1, 3, 5 and 7 of
    // letras_clave (digit plus position minus 1), and the digits are 1234 mod 5, 4, 3 and 2, that
    // is 4, 2, 1 and 0.
    const unsigned long long valor = ValorVerificador(verificador);
    std::string clave;
    for (std::size_t i = 1; i <= 4; ++i) {
        // A verifier shorter than four characters is padded with blanks, and a blank or any
        // non-digit counts as digit 0. The highest index is 9 + 3 = 12, hence the 13 letters.
        const char c = i <= verificador.size() ? verificador[i - 1] : ' ';
        const std::size_t d = c >= '0' && c <= '9' ? static_cast<std::size_t>(c - '0') : 0;
        clave.push_back(settings.letras_clave.at(d + i - 1));
        clave.push_back(static_cast<char>('0' + valor % (6 - i)));
    }
    return clave;
}

std::string TransformarVersion(std::string_view texto, const Settings& settings) {
    std::string resultado;
    for (const char32_t c : Utf8ToUtf32(texto)) {
        if (c == U' ') continue;
        // The table index is the upper-case character code minus 46; codes of 45 and below are
        // dropped, as are codes past the end of the table.
        const long k = static_cast<long>(ToUpper(c)) - 45;
        if (k >= 1 && static_cast<std::size_t>(k) <= settings.tabla_version.size()) {
            resultado.push_back(settings.tabla_version[static_cast<std::size_t>(k) - 1]);
        }
    }
    return resultado;
}

std::string MarcaVersion(const Settings& settings) {
    // The same transform that VerificarVersionZip searches for, so a mark written from these
    // settings is found there.
    return "\r\n" + std::string(kRellenoMarcaInicio) +
           TransformarVersion(kVersionPrograma, settings) + std::string(kRellenoMarcaFin) + "\r\n";
}

bool VerificarVersionZip(const fs::path& paquete, const Settings& settings) {
    // With the 33-byte mark at the end, the last 31 bytes start just after its leading CR LF, at
    // the opening filler.
    constexpr std::uintmax_t kCola = 31;
    std::error_code ec;
    const std::uintmax_t largo = fs::file_size(paquete, ec);
    if (ec || largo < kCola) return false;
    std::ifstream in(paquete, std::ios::binary);
    in.seekg(static_cast<std::streamoff>(largo - kCola));
    std::string cola(kCola, '\0');
    if (!in.read(cola.data(), static_cast<std::streamsize>(kCola))) return false;
    // Only the text before the trailing CR LF is searched.
    const std::string linea = cola.substr(0, cola.find_first_of("\r\n"));
    return linea.find(TransformarVersion(kVersionPrograma, settings)) != std::string::npos;
}

bool VerificarContenidoZip(const fs::path& paquete, const std::vector<std::string>& nombres,
                           Interaccion& ui) {
    // The expected members are the four tables plus each extra name that is not already one of
    // them, compared as bare upper-case names.
    std::vector<std::string> esperados = kTablasFinales;
    for (const auto& nombre : nombres) {
        if (std::find(kTablasFinales.begin(), kTablasFinales.end(), NombreMiembro(nombre)) ==
            kTablasFinales.end()) {
            esperados.push_back(nombre);
        }
    }
    const auto miembros = ListarArchivoZip(paquete);
    // An archive that cannot be listed is reported and refused before any count is compared.
    if (!miembros) {
        ui.Mensaje("NO SE PUEDE LEER EL ARCHIVO ZIP :\r\r" + paquete.filename().string(), " ERROR",
                   Icono::Critico);
        return false;
    }
    // The counts must match exactly, so an extra member fails even when every expected one is
    // present.
    if (miembros->size() != esperados.size()) {
        ui.Mensaje("LA CANTIDAD DE ARCHIVOS DEL ZIP NO ES LA CORRECTA", " ERROR", Icono::Critico);
        return false;
    }
    std::string faltantes;
    for (const auto& esperado : esperados) {
        const std::string buscado = NombreMiembro(esperado);
        const bool hallado =
            std::any_of(miembros->begin(), miembros->end(),
                        [&](const std::string& m) { return NombreMiembro(m) == buscado; });
        // Every missing name is collected so that one message lists them all.
        if (!hallado) faltantes += esperado + "\r";
    }
    if (!faltantes.empty()) {
        ui.Mensaje("NO SE ENCONTRARON EN EL ARCHIVO ZIP :\r\r" + faltantes, " ERROR",
                   Icono::Critico);
        return false;
    }
    return true;
}

bool Compactar(const fs::path& app, const std::string& paquete, const std::string& verificador,
               const Settings& settings, std::string* error) {
    const fs::path envios = app / "ENVIOS";
    const fs::path archivo = Unir(envios, paquete);
    std::error_code ec;
    // The earlier package is deleted before the tables are checked, so a failed run leaves no old
    // package under that name.
    fs::remove(archivo, ec);
    std::vector<fs::path> tablas;
    std::string faltantes;
    // Walking kTablasFinales keeps the members in package order and names every missing table, not
    // just the first.
    for (const auto& nombre : kTablasFinales) {
        if (fs::is_regular_file(envios / nombre, ec)) {
            tablas.push_back(envios / nombre);
        } else {
            faltantes += " " + nombre;
        }
    }
    if (!faltantes.empty()) {
        if (error) *error = "FALTAN EN '" + envios.string() + "':" + faltantes;
        return false;
    }
    const ResultadoZip r = EscribirArchivoZip(archivo, tablas, ClaveArchivo(verificador, settings));
    // The reason is copied only when the caller gave a place for it.
    if (!r.ok && error) *error = r.error;
    return r.ok;
}

}  // namespace torv
