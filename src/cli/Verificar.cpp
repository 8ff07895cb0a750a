/*
 * Runs the verification from the command line. It checks startup and the employer, validates the
 * flags, and fills a console form with the employer's data and the declaration numbers. It then
 * passes that form, the input folder's files and the server date to EjecutarVerificacion.
 * Generated files are printed to out, one per line. The result maps to kExito, kErroresEnDatos or
 * kRechazo.
 */
#include <ostream>

#include "base/FormularioCampos.h"
#include "base/Regional.h"
#include "base/Settings.h"
#include "cli/Consola.h"
#include "cli/Ordenes.h"
#include "shell/Arranque.h"
#include "shell/Empleador.h"
#include "shell/Verificacion.h"

namespace torv::cli {
namespace {

// The verifier number box counts only while it is visible: for a rectification.
class FormularioVerificar : public FormularioConsola {
public:
    // DvdorVisible reads this form's own fields, so the answer depends on what was set on the form
    // before the core asks for DVDOR.
    std::string DVDOR() const override { return DvdorVisible(*this) ? dvdor : std::string(); }
};

// --fecha-servidor answers for the internet; without it the internet date, else the computer's.
std::string FechaDelServidor(const Orden& orden, Interaccion& ui) {
    if (orden.Tiene("--fecha-servidor")) return orden.Opcion("--fecha-servidor");
    return FechaServidor(Settings::Load(orden.app), ui);
}

}  // namespace

int Verificar(const Orden& orden, std::ostream& out, std::ostream& err) {
    ConsolaInteraccion ui(out, orden.si);
    const Arranque arranque = ComprobarArranque(orden.app, ui);
    // A failed startup or a missing employer ends the order before any flag is looked at.
    if (!arranque.ok || !arranque.empleador) return kRechazo;
    const auto& empleador = arranque.empleador;
    if (!orden.Tiene("--carpeta")) {
        err << "falta --carpeta\n";
        return kRechazo;
    }
    // A given --dvdor must be exactly four decimal digits: "0123" passes, while "123" and "12a4"
    // are refused before any work starts.
    if (const std::string v = orden.Opcion("--dvdor");
        orden.Tiene("--dvdor") &&
        (v.size() != 4 || v.find_first_not_of("0123456789") != std::string::npos)) {
        err << "--dvdor: EL Nº VERIFICADOR SON 4 DIGITOS\n";
        return kRechazo;
    }

    FormularioVerificar form;
    form.codemp = empleador->codigo;
    form.nomemp = empleador->nombre;
    if (!empleador->cuit.empty()) form.nucuit = FormatoCuit(empleador->cuit);
    // Called only after the employer fields are filled, so it sees the values just set.
    RecalcularIOMASINO(form);
    // The folder is made absolute and normalised, and `carpeta / ""` adds the trailing separator
    // DIRECTORIO expects: "in/../datos" becomes "<cwd>/datos/".
    const auto carpeta = std::filesystem::absolute(orden.Opcion("--carpeta")).lexically_normal();
    form.directorio = (carpeta / "").string();
    form.t1[0] = orden.Opcion("--ndj");
    form.t1[1] = orden.Opcion("--ndjm");
    form.dvdor = orden.Opcion("--dvdor");

    DatosPantalla pantalla;
    pantalla.archivos_en_lista = ArchivosDeEntrada(carpeta);
    pantalla.fecha_servidor = FechaDelServidor(orden, ui);

    const Verificacion v =
        EjecutarVerificacion(form, ui, orden.app, pantalla, Regional::Argentina());
    // The labels the form shows beside an empty or zero declaration number.
    if (v.control.id_visible[0]) err << "Nº  Dec. Jurada : <- Ingrese Dato Válido\n";
    if (v.control.id_visible[1]) err << "Nº  Dec. Jurada del mes : <- Ingrese Dato Válido\n";
    for (const auto& archivo : v.archivos) out << archivo.string() << "\n";
    // Data errors and a cancellation share one exit code. Rechazada, and any value the switch does
    // not list, falls through to kRechazo.
    switch (v.resultado) {
        case ResultadoVerificacion::Generada:
            return kExito;
        case ResultadoVerificacion::ConErrores:
        case ResultadoVerificacion::Cancelada:
            return kErroresEnDatos;
        case ResultadoVerificacion::Rechazada:
            break;
    }
    return kRechazo;
}

}  // namespace torv::cli
