#include "reports/ArchivoCodificado.h"

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>

#include "base/CodificacionLineas.h"

namespace torv {

// Reads the whole file as bytes and splits it into lines on CR LF, a lone CR or a lone LF.
// LeerArchivoCodificado then decodes each line and turns a missing file or an undecodable line
// into an Aviso.
std::optional<std::vector<std::string>> LeerLineas(const std::filesystem::path& archivo) {
    std::error_code ec;
    // The error code keeps is_directory from throwing; if that check itself fails, the open below
    // decides.
    if (std::filesystem::is_directory(archivo, ec)) return std::nullopt;
    std::ifstream in(archivo, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream contenido;
    contenido << in.rdbuf();
    const std::string bytes = contenido.str();
    std::vector<std::string> lineas;
    std::string actual;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c == '\r' || c == '\n') {
            lineas.push_back(std::move(actual));
            actual.clear();
            // CR LF counts as one ending: "A\r\nB" gives two lines, while "A\n\nB" gives three,
            // the middle one empty.
            if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
        } else {
            actual.push_back(c);
        }
    }
    // A final line without an ending is kept only when it is not empty. An empty file gives an
    // empty list, not nullopt.
    if (!actual.empty()) lineas.push_back(std::move(actual));
    return lineas;
}

std::optional<std::vector<std::string>> LeerArchivoCodificado(const std::filesystem::path& archivo,
                                                              Aviso& aviso) {
    const std::string nombre = archivo.filename().string();
    auto lineas = LeerLineas(archivo);
    if (!lineas) {
        aviso = {" ERROR", "NO SE ENCONTRO EL ARCHIVO " + nombre};
        return std::nullopt;
    }
    // Decoding stops at the first failing line; the message numbers lines from 1.
    for (std::size_t i = 0; i < lineas->size(); ++i) {
        try {
            (*lineas)[i] = DecodificarTexto((*lineas)[i]);
        } catch (const std::invalid_argument&) {
            aviso = {" ERROR", "EL ARCHIVO " + nombre + " NO SE PUEDE DECODIFICAR (LINEA " +
                                   std::to_string(i + 1) + ")"};
            return std::nullopt;
        }
    }
    return lineas;
}

}  // namespace torv
