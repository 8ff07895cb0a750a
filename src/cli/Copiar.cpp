/*
 * Runs the copiar order. It requires exactly one package argument and a --destino, and the package
 * must be an existing regular file. CopiarADispositivo then does the copy, with a console that
 * answers by --si, and its three results map to exit codes.
 */
#include <ostream>

#include "cli/Consola.h"
#include "cli/Ordenes.h"
#include "transfer/Transferencia.h"

namespace torv::cli {

int Copiar(const Orden& orden, std::ostream& out, std::ostream& err) {
    if (orden.posicionales.size() != 1 || orden.Opcion("--destino").empty()) {
        err << "uso: torv-cli [--app CARPETA] copiar PAQUETE.ZIP --destino CARPETA [--si]\n";
        return kRechazo;
    }
    const auto paquete = RutaPaquete(orden);
    if (!std::filesystem::is_regular_file(paquete)) {
        err << "NO EXISTE EL ARCHIVO " << paquete.string() << "\n";
        return kRechazo;
    }
    ConsolaInteraccion ui(out, orden.si);
    switch (CopiarADispositivo(paquete, orden.Opcion("--destino"), ui)) {
        case ResultadoCopia::Copiado:
            return kExito;
        case ResultadoCopia::Fallido:
            return kErroresEnDatos;
        case ResultadoCopia::Rechazado:
            return kRechazo;
    }
    return kRechazo;
}

}  // namespace torv::cli
