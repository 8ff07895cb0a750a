/*
 * Lists a transfer package's members, one per indented line, then their count and whether the
 * package carries the version mark. A wrong argument count or an unreadable package prints to err
 * and returns kRechazo. The version mark only prints SI or NO and never makes the order fail.
 */
#include <ostream>

#include "base/Settings.h"
#include "cli/Ordenes.h"
#include "declaration/ArchivoZip.h"
#include "declaration/Paquete.h"

namespace torv::cli {

int MostrarZip(const Orden& orden, std::ostream& out, std::ostream& err) {
    if (orden.posicionales.size() != 1) {
        err << "uso: torv-cli [--app CARPETA] mostrar-zip PAQUETE.ZIP\n";
        return kRechazo;
    }
    const std::filesystem::path paquete = RutaPaquete(orden);
    const auto miembros = ListarArchivoZip(paquete);
    if (!miembros) {
        err << "NO SE PUEDE LEER EL ARCHIVO ZIP : " << paquete.string() << "\n";
        return kRechazo;
    }
    out << paquete.filename().string() << "\n";
    for (const auto& m : *miembros) out << "  " << m << "\n";
    out << "MIEMBROS: " << miembros->size() << "\n";
    // Settings are loaded from orden.app on each call, so the check uses that folder's
    // configuration, not a cached one.
    out << "MARCA DE VERSION: "
        << (VerificarVersionZip(paquete, Settings::Load(orden.app)) ? "SI" : "NO") << "\n";
    return kExito;
}

}  // namespace torv::cli
