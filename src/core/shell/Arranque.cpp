/*
 * Runs the start checks in order and stops at the first one the program cannot run without. Each
 * problem is shown through Interaccion before returning. `ok` becomes true only once the companion
 * files and working folders are in place; employer problems are shown but leave it true.
 */
#include "shell/Arranque.h"

#include "base/Interaccion.h"
#include "base/Rutas.h"
#include "shell/AppFolder.h"
#include "transfer/FechaInternet.h"

namespace torv {

Arranque ComprobarArranque(const std::filesystem::path& app, Interaccion& ui) {
    Arranque a;
    if (const auto faltantes = ArchivosFaltantes(app); !faltantes.empty()) {
        ui.Mensaje(MensajeFaltantes(faltantes), " ERROR", Icono::Critico, Botones::Aceptar);
        return a;
    }
    try {
        CrearCarpetasTrabajo(app);
    } catch (const std::filesystem::filesystem_error& error) {
        ui.Mensaje("NO SE PUEDEN CREAR LAS CARPETAS DE TRABAJO\r" + MensajeFalloArchivo(error),
                   " ERROR", Icono::Critico, Botones::Aceptar);
        return a;
    }
    // From here on the start goes ahead, even when the employer record fails to load.
    a.ok = true;
    RegistroEmpleador registro = CargarEmpleador(app);
    a.empleador = std::move(registro.empleador);
    if (!registro.error.empty()) {
        ui.Mensaje(registro.error, " ERROR", Icono::Critico, Botones::Aceptar);
    } else if (!a.empleador) {
        ui.Mensaje(
            "NO HAY DATOS DEL EMPLEADOR.\rDEBE IR A LA OPCION 'EMPLEADOR' Y CARGAR LOS DATOS",
            " INGRESAR", Icono::Ninguno, Botones::Aceptar);
    }
    return a;
}

std::string FechaServidor(const Settings& settings, Interaccion& ui) {
    const std::string fecha = Fecha_y_Hora_Internet(settings);
    // Keeps the first ten characters, the "dd/mm/yyyy" part; a shorter string is kept whole, and a
    // user who gives no date yields "".
    if (!fecha.empty()) return fecha.substr(0, 10);
    return ui.PedirFecha().value_or("").substr(0, 10);
}

}  // namespace torv
