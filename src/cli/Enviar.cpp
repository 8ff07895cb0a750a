/*
 * Runs the enviar order. After the package argument is checked, the employer record in APP is
 * loaded, because its name goes with the upload. EnviarPorFtp then sends the package using the APP
 * settings and the Argentine regional format. Its three results map to the success, data-error and
 * refusal exit codes.
 */
#include <ostream>

#include "base/Regional.h"
#include "base/Settings.h"
#include "cli/Consola.h"
#include "cli/Ordenes.h"
#include "shell/Empleador.h"
#include "transfer/Transferencia.h"

namespace torv::cli {

int Enviar(const Orden& orden, std::ostream& out, std::ostream& err) {
    if (orden.posicionales.size() != 1) {
        err << "uso: torv-cli [--app CARPETA] enviar PAQUETE.ZIP [--si]\n";
        return kRechazo;
    }
    const auto paquete = RutaPaquete(orden);
    if (!std::filesystem::is_regular_file(paquete)) {
        err << "NO EXISTE EL ARCHIVO " << paquete.string() << "\n";
        return kRechazo;
    }
    const RegistroEmpleador registro = CargarEmpleador(orden.app);
    if (!registro.error.empty()) {
        ConsolaInteraccion(err, false)
            .Mensaje(registro.error, " ERROR", Icono::Critico, Botones::Aceptar);
        return kRechazo;
    }
    // A record that loads without error may still be absent; that case is refused with its own
    // line.
    if (!registro.empleador) {
        err << "NO SE ENCUENTRA EL REGISTRO DEL EMPLEADOR (EMPLEADOR.TXT)\n";
        return kRechazo;
    }
    const auto& empleador = registro.empleador;
    ConsolaInteraccion ui(out, orden.si);
    switch (EnviarPorFtp(orden.app, paquete, empleador->nombre, Settings::Load(orden.app),
                         Regional::Argentina(), ui)) {
        case ResultadoEnvio::Enviado:
            return kExito;
        case ResultadoEnvio::Fallido:
            return kErroresEnDatos;
        case ResultadoEnvio::Rechazado:
            return kRechazo;
    }
    return kRechazo;
}

}  // namespace torv::cli
