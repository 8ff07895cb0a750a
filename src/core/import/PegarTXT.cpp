/*
 * Runs the paste action. An empty selection is refused at once; otherwise the user must confirm,
 * and the upper-cased selection goes to Colec_VTXT, which checks the widths of the text files and
 * pastes them only when the check passes. A Cancelado thrown during checking or pasting clears the
 * event legend and reports a cancellation.
 */
#include "import/PegarTXT.h"

#include "base/FormularioTrabajo.h"
#include "base/Interaccion.h"
#include "base/Progreso.h"
#include "base/Text.h"
#include "import/Colec_VTXT.h"

namespace torv {

ResultadoPegado PegarTXT(const std::filesystem::path& app, FormularioTrabajo& form, Interaccion& ui,
                         std::string_view seleccionados) {
    using Estado = ResultadoPegado::Estado;
    // `r` starts as Rechazado, so every early return, and any outcome not set below, reports a
    // rejection.
    ResultadoPegado r;
    if (seleccionados.empty()) {
        ui.Mensaje("NO HA SELECCIONADO ARCHIVOS", " ERROR", Icono::Critico);
        return r;
    }
    if (ui.Mensaje("ESTA SEGURO DE PROCESAR LOS ARCHIVOS :\r\r" + std::string(seleccionados),
                   " PEGAR", Icono::Pregunta, Botones::AceptarCancelar) != Respuesta::Aceptar) {
        return r;
    }
    std::string_view lista = seleccionados;
    // Safe to call back() here because the empty case returned above; only one trailing carriage
    // return is dropped.
    if (lista.back() == '\r') lista.remove_suffix(1);
    Colec_VTXT colec(app, ui);
    colec.Formulario(form);
    colec.Seleccionados(ToUpper(lista));
    const ProgresoMotor motor(form);
    try {
        colec.ComprobarArchivosTXT();
        if (colec.ComprobacionOk()) {
            if (colec.PegarArchivosTXT()) r.estado = Estado::Convertido;
        } else {
            // A failed check shows view 2 and returns the report path. The state becomes
            // ErroresDeAncho only when SeleccionCompleta holds; otherwise it stays Rechazado.
            form.set_VISTA(2);
            r.reporte = colec.Reporte();
            if (colec.SeleccionCompleta()) r.estado = Estado::ErroresDeAncho;
        }
    } catch (const Cancelado&) {
        form.set_LEYENDA_SUCESOS("");
        ui.Mensaje(kMensajeCancelado, " ATENCION", Icono::Exclamacion);
        r.estado = Estado::Cancelado;
    }
    return r;
}

}  // namespace torv
