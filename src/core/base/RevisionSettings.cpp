/*
 * Checks APP/TORV.INI before an order runs and puts each problem into a RevisionSettings as text.
 * The file's status and type are checked first, then the whole file is read as bytes and scanned
 * for a NUL or a lone CR, and last its permission bits may give a warning. Every error returns at
 * once, so aviso is set only when error is empty.
 */
#include "base/RevisionSettings.h"

#include <cerrno>
#include <fstream>
#include <iterator>

#include "base/Rutas.h"

namespace torv {
namespace {

namespace fs = std::filesystem;

// The 1-based line of the first NUL, or of a CR that does not end its line; 0 when none.
std::size_t LineaConControl(const std::string& bytes) {
    // Lines count from 1 and advance at each LF, so a CR LF pair passes while a CR followed by any
    // other byte is flagged; a CR as the very last byte is not flagged.
    std::size_t linea = 1;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c == '\n') ++linea;
        if (c == '\0') return linea;
        if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] != '\n') return linea;
    }
    return 0;
}

}  // namespace

RevisionSettings RevisarSettings(const fs::path& app) {
    RevisionSettings r;
    const fs::path ini = app / "TORV.INI";
    std::error_code ec;
    const fs::file_status estado = fs::status(ini, ec);
    // not_found is tested before ec, so a missing file gives an empty result and the defaults
    // apply instead of an error.
    if (estado.type() == fs::file_type::not_found) return r;
    if (ec) {
        r.error = MensajeFalloArchivo("LEER", ini, ec);
        return r;
    }
    if (estado.type() != fs::file_type::regular) {
        r.error = "NO SE PUDO LEER '" + ini.string() + "':\rno es un archivo común";
        return r;
    }
    std::ifstream in(ini, std::ios::binary);
    if (!in) {
        // The stream gives no reason of its own, so the reason is taken from errno after the
        // failed open.
        r.error = MensajeFalloArchivo("LEER", ini, std::error_code(errno, std::generic_category()));
        return r;
    }
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Only bad() marks a read error here; reaching the end of the file is not one.
    if (in.bad()) {
        r.error = MensajeFalloArchivo("LEER", ini, std::make_error_code(std::errc::io_error));
        return r;
    }
    if (const std::size_t linea = LineaConControl(bytes); linea != 0) {
        r.error = "EL ARCHIVO '" + ini.string() + "' TIENE UN CARACTER DE CONTROL (CR o NUL)\r" +
                  "EN LA LINEA " + std::to_string(linea) +
                  ". CORRIJALO: ESE VALOR LLEGARIA AL SERVIDOR FTP COMO OTRA ORDEN.";
        return r;
    }
    const fs::perms otros = fs::perms::group_all | fs::perms::others_all;
    // Any of the six group or other bits (read, write or execute) gives the warning.
    if ((estado.permissions() & otros) != fs::perms::none) {
        r.aviso = "ATENCION: OTROS USUARIOS PUEDEN LEER '" + ini.string() +
                  "', QUE GUARDA LA CLAVE FTP.\rQUITELES EL PERMISO: chmod 600 '" + ini.string() +
                  "'";
    }
    return r;
}

}  // namespace torv
