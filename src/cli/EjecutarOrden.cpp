/*
 * Wraps the run of each order. It first checks TORV.INI in APP. Orders that write into APP then
 * take an exclusive lock that is held for the whole call. Finally it calls the order function,
 * turning file-system exceptions into a Spanish message on err.
 */
#include "cli/EjecutarOrden.h"

#include <ostream>

#include "base/Interaccion.h"
#include "base/RevisionSettings.h"
#include "base/Rutas.h"
#include "cli/Consola.h"
#include "shell/BloqueoApp.h"

namespace torv::cli {

bool EscribeEnApp(std::string_view nombre) {
    for (const char* orden : {"verificar", "importar-txt", "exportar-salario", "adicionar-zip",
                              "enviar", "copiar", "instalar", "empleador"}) {
        if (nombre == orden) return true;
    }
    return false;
}

int EjecutarOrden(const Orden& orden, FuncionOrden funcion, std::ostream& out, std::ostream& err) {
    // Warnings go to err and never ask anything, so si is false.
    ConsolaInteraccion avisos(err, false);
    const auto error = [&](const std::string& texto) {
        avisos.Mensaje(texto, " ERROR", Icono::Critico, Botones::Aceptar);
        return kRechazo;
    };
    const RevisionSettings ini = RevisarSettings(orden.app);
    if (!ini.error.empty()) return error(ini.error);
    if (!ini.aviso.empty()) {
        avisos.Mensaje(ini.aviso, " ATENCION", Icono::Exclamacion, Botones::Aceptar);
    }

    // Held in an optional declared before the try, so the lock lasts until the function returns or
    // throws.
    std::optional<BloqueoApp> bloqueo;
    if (EscribeEnApp(orden.nombre)) {
        std::error_code ec;
        // Only instalar may create APP; for the other orders ec stays clear and the next check
        // passes.
        if (orden.nombre == "instalar") std::filesystem::create_directories(orden.app, ec);
        if (ec) return error(MensajeFalloArchivo("CREAR LA CARPETA", orden.app, ec));
        TomaBloqueo toma = BloqueoApp::Tomar(orden.app);
        if (!toma.bloqueo) return error(toma.mensaje);
        bloqueo = std::move(toma.bloqueo);
    }
    try {
        return funcion(orden, out, err);
    } catch (const std::filesystem::filesystem_error& e) {
        avisos.Mensaje(MensajeFalloArchivo(e), " ERROR", Icono::Critico, Botones::Aceptar);
        return kErroresEnDatos;
    }
}

}  // namespace torv::cli
