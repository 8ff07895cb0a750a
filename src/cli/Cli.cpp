/*
 * Dispatches the command line: LeerLinea parses the arguments or supplies an exit code to return
 * at once, UbicarApp fixes orden.app from the process environment and the parsed APP, and the
 * order name picks its function from kOrdenes, which runs through EjecutarOrden. It also resolves
 * package paths and the --carpeta folder for the orders that need them.
 */
#include "cli/Cli.h"

#include <ostream>

#include "base/Interaccion.h"
#include "base/Rutas.h"
#include "cli/EjecutarOrden.h"
#include "cli/LineaDeOrdenes.h"
#include "cli/Ordenes.h"
#include "shell/AppFolder.h"

namespace torv::cli {
namespace {

// The program of each order; LineaDeOrdenes describes them.
struct Entrada {
    const char* nombre;
    FuncionOrden funcion;
};

// Looked up linearly by exact name; an order without an entry here gets "orden sin programa" and
// kRechazo.
constexpr Entrada kOrdenes[] = {
    {"instalar", Instalar},
    {"empleador", Empleador},
    {"verificar", Verificar},
    {"mostrar", Mostrar},
    {"adicionar-zip", AdicionarZip},
    {"mostrar-zip", MostrarZip},
    {"importar-txt", ImportarTxt},
    {"exportar-salario", ExportarSalario},
    {"enviar", Enviar},
    {"copiar", Copiar},
    {"imprimir", Imprimir},
};

}  // namespace

std::filesystem::path RutaPaquete(const Orden& orden) {
    const std::filesystem::path dado = orden.posicionales.at(0);
    // "X.ZIP" becomes APP/ENVIOS/X.ZIP while "out/X.ZIP" is kept as given; at(0) throws when there
    // is no positional.
    return dado.has_parent_path() ? dado : orden.app / "ENVIOS" / dado;
}

std::optional<std::filesystem::path> CarpetaDeEntrada(const Orden& orden, Interaccion& ui,
                                                      std::ostream& err) {
    if (!orden.Tiene("--carpeta")) {
        err << "falta --carpeta\n";
        return std::nullopt;
    }
    std::error_code ec;
    auto carpeta = std::filesystem::absolute(orden.Opcion("--carpeta"), ec).lexically_normal();
    // A path that exists but is not a folder gets not_a_directory, so it is reported like an
    // access error.
    if (!ec && !std::filesystem::is_directory(carpeta, ec) && !ec) {
        ec = std::make_error_code(std::errc::not_a_directory);
    }
    if (ec) {
        ui.Mensaje("NO SE PUEDE ACCEDER A LA CARPETA '" + orden.Opcion("--carpeta") + "':\r" +
                       RazonSistema(ec),
                   " ERROR", Icono::Critico, Botones::Aceptar);
        return std::nullopt;
    }
    return carpeta;
}

int Main(const std::vector<std::string>& argumentos, const std::filesystem::path& programa,
         std::ostream& out, std::ostream& err) {
    LineaLeida linea = LeerLinea(argumentos, out, err);
    if (linea.salida) return *linea.salida;
    Orden& orden = linea.orden;
    std::string error;
    if (!UbicarApp(EntornoDelProceso(programa, linea.app), linea.descripcion->llena_app, orden.app,
                   error)) {
        err << "[ ERROR]\n" << error << "\n";
        return kRechazo;
    }
    for (const auto& o : kOrdenes) {
        if (orden.nombre == o.nombre) return EjecutarOrden(orden, o.funcion, out, err);
    }
    err << "orden sin programa: " << orden.nombre << "\n";
    return kRechazo;
}

}  // namespace torv::cli
