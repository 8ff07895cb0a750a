/*
 * Runs the adicionar-zip order: it needs exactly one positional, keeps only that argument's file
 * name, and passes APP, the name, APP's loaded settings and a console interaction to
 * torv::AdicionarZip, returning kExito on true and kRechazo otherwise.
 */
#include "declaration/AdicionarZip.h"

#include <ostream>

#include "base/Settings.h"
#include "cli/Consola.h"
#include "cli/Ordenes.h"

namespace torv::cli {

int AdicionarZip(const Orden& orden, std::ostream& out, std::ostream& err) {
    if (orden.posicionales.size() != 1) {
        err << "uso: torv-cli [--app CARPETA] adicionar-zip REPORTE.DJ\n";
        return kRechazo;
    }
    ConsolaInteraccion ui(out, orden.si);
    const std::string reporte = std::filesystem::path(orden.posicionales[0]).filename().string();
    return torv::AdicionarZip(orden.app, reporte, Settings::Load(orden.app), ui) ? kExito
                                                                                 : kRechazo;
}

}  // namespace torv::cli
