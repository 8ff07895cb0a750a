/*
 * Runs exportar-salario: it resolves the input folder, passes it to EjecutarSalarioTXT through a
 * console form, and returns success only when that call reports true.
 */
#include <ostream>

#include "base/FormularioCampos.h"
#include "cli/Consola.h"
#include "cli/Ordenes.h"
#include "declaration/GenerarSalarioTXT.h"

namespace torv::cli {

int ExportarSalario(const Orden& orden, std::ostream& out, std::ostream& err) {
    ConsolaInteraccion ui(out, orden.si);
    const auto entrada = CarpetaDeEntrada(orden, ui, err);
    if (!entrada) return kRechazo;
    const std::filesystem::path& carpeta = *entrada;
    FormularioConsola form;
    form.directorio = (carpeta / "").string();
    return EjecutarSalarioTXT(orden.app, form, ui) ? kExito : kRechazo;
}

}  // namespace torv::cli
