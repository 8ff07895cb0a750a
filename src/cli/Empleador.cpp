#include <ostream>

#include "base/Text.h"
#include "cli/Consola.h"
#include "cli/Ordenes.h"
#include "shell/Empleador.h"

namespace torv::cli {
namespace {

// What the employer form's box would hold after typing `texto`: every character in upper
// case, and in the code and CUIT boxes only the characters their key filter lets through.
std::string Tecleado(const std::string& texto, std::string_view permitidos = {}) {
    const std::string mayusculas = ToUpper(texto);
    if (permitidos.empty()) return mayusculas;
    std::string filtrado;
    for (char c : mayusculas) {
        if (permitidos.find(c) != std::string_view::npos) filtrado.push_back(c);
    }
    return filtrado;
}

}  // namespace

int Empleador(const Orden& orden, std::ostream& out, std::ostream& err) {
    torv::Empleador e;
    e.codigo = Tecleado(orden.Opcion("--codigo"), "MP0123456789-");
    e.nombre = Tecleado(orden.Opcion("--nombre"));
    e.domicilio = Tecleado(orden.Opcion("--domicilio"));
    e.localidad = Tecleado(orden.Opcion("--localidad"));
    e.codpostal = Tecleado(orden.Opcion("--cp"));
    e.cuit = Tecleado(orden.Opcion("--cuit"), "0123456789");
    ConsolaInteraccion ui(out, orden.si);
    try {
        return ConfirmarEmpleador(orden.app, e, ui) ? kRechazo : kExito;
    } catch (const std::exception& ex) {
        err << ex.what() << "\n";
        return kRechazo;
    }
}

}  // namespace torv::cli
