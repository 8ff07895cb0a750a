/*
 * Runs instalar: InstalarCompanion fills APP, a failure is printed with its reason and refused,
 * and success prints the APP path.
 */
#include <ostream>

#include "cli/Ordenes.h"
#include "shell/Companion.h"

namespace torv::cli {

int Instalar(const Orden& orden, std::ostream& out, std::ostream& err) {
    std::string error;
    if (!InstalarCompanion(orden.app, error)) {
        err << "NO SE PUDO INSTALAR EN " << orden.app.string() << ": " << error << "\n";
        return kRechazo;
    }
    out << orden.app.string() << "\n";
    return kExito;
}

}  // namespace torv::cli
