#include <ostream>

#include "cli/Consola.h"
#include "cli/Ordenes.h"
#include "declaration/GenerarSalarioTXT.h"
#include "shell/FormularioCampos.h"

namespace torv::cli {

int ExportarSalario(const Orden& orden, std::ostream& out, std::ostream& err) {
    if (!orden.Tiene("--carpeta")) {
        err << "falta --carpeta\n";
        return kRechazo;
    }
    const auto carpeta = std::filesystem::absolute(orden.Opcion("--carpeta")).lexically_normal();
    ConsolaInteraccion ui(out, orden.si);
    if (!std::filesystem::is_directory(carpeta)) {
        ui.Mensaje("NO SE PUEDE ACCEDER A LA CARPETA", " ERROR", Icono::Critico, Botones::Aceptar);
        return kRechazo;
    }
    FormularioCampos form;
    form.directorio = (carpeta / "").string();
    return EjecutarSalarioTXT(orden.app, form, ui) ? kExito : kRechazo;
}

}  // namespace torv::cli
