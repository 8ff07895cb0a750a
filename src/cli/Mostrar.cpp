#include <fstream>
#include <ostream>
#include <sstream>

#include "base/CodificacionLineas.h"
#include "base/Text.h"
#include "cli/Consola.h"
#include "cli/Ordenes.h"
#include "transfer/Recepcion.h"

namespace torv::cli {
namespace {

// The file's lines without their CR LF (or lone CR or LF) endings.
std::vector<std::string> Lineas(const std::string& bytes) {
    std::vector<std::string> lineas;
    std::string actual;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c == '\r' || c == '\n') {
            lineas.push_back(std::move(actual));
            actual.clear();
            if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
        } else {
            actual.push_back(c);
        }
    }
    if (!actual.empty()) lineas.push_back(std::move(actual));
    return lineas;
}

// A receipt's twelve values beside their captions; a file that is not a receipt of this
// version is refused with its message.
int MostrarRecibo(const std::filesystem::path& ruta, std::ostream& out) {
    ConsolaInteraccion ui(out, false);
    const auto valores = ReciboEtiquetado(ruta, ui);
    if (!valores) return kRechazo;
    for (const auto& [etiqueta, valor] : *valores) out << etiqueta << " : " << valor << "\n";
    return kExito;
}

}  // namespace

int Mostrar(const Orden& orden, std::ostream& out, std::ostream& err) {
    if (orden.posicionales.size() != 1) {
        err << "uso: torv-cli mostrar ARCHIVO\n";
        return kRechazo;
    }
    const std::filesystem::path ruta = orden.posicionales[0];
    const std::string extension = ToUpper(ruta.extension().string());
    if (extension == ".ZIP") return MostrarZip(orden, out, err);
    if (extension == ".REC") return MostrarRecibo(ruta, out);
    const bool reporte = extension == ".ERR" || extension == ".HLP";
    const bool codificado = extension == ".DJ" || extension == ".DJ1" || extension == ".DJ2";
    if (!reporte && !codificado) {
        err << "tipo de archivo no reconocido: " << ruta.string() << "\n";
        return kRechazo;
    }
    std::ifstream in(ruta, std::ios::binary);
    if (!in) {
        err << "no se puede abrir " << ruta.string() << "\n";
        return kRechazo;
    }
    std::ostringstream contenido;
    contenido << in.rdbuf();
    for (const auto& linea : Lineas(contenido.str())) {
        if (reporte) {
            const std::string texto =
                Cp1252ToUtf8(linea.substr(0, linea.size() >= 4 ? linea.size() - 4 : 0));
            out << TrimRight(texto) << "\n";
            continue;
        }
        try {
            out << DecodificarTexto(linea) << "\n";
        } catch (const std::invalid_argument& e) {
            err << ruta.string() << ": " << e.what() << "\n";
            return kRechazo;
        }
    }
    return kExito;
}

}  // namespace torv::cli
