/*
 * Forwards each viewer request to its window class, adding what the window needs from the work
 * form (INICIAL) and the system's regional settings. CarpetaDeTablas and Transferir both look for
 * INICIAL from `padre`: they use it directly when `padre` is the form, and otherwise search below
 * it. When no form is found, the report viewer gets an empty folder and the transfer dialog gets
 * an empty FormularioCampos.
 */
#include "gui/Visores.h"

#include "base/FormularioCampos.h"
#include "gui/Aplicacion.h"
#include "gui/shell/INICIAL.h"
#include "gui/viewers/ACUSEREC.h"
#include "gui/viewers/TRANSFER.h"
#include "gui/viewers/VERDECJURADA.h"
#include "gui/viewers/VISOR.h"

namespace torv::gui {
namespace {

// The input folder chosen in the work form: where the tables an error report speaks of are.
std::filesystem::path CarpetaDeTablas(QWidget* padre) {
    const INICIAL* inicial = qobject_cast<INICIAL*>(padre);
    // The search starts from the top-level window, so a viewer opened from any widget inside the
    // main window still reaches the form.
    if (inicial == nullptr && padre != nullptr) inicial = padre->window()->findChild<INICIAL*>();
    if (inicial == nullptr) return {};
    // The form's DIRECTORIO text becomes the folder path.
    return static_cast<const FormularioTrabajo&>(*inicial).DIRECTORIO();
}

}  // namespace

void Visores::VerArchivo(QWidget* padre, const std::filesystem::path&,
                         const std::filesystem::path& reporte, const QString& titulo,
                         int longitud_registro, bool temas) {
    VISOR::VerArchivo(padre, reporte, titulo, longitud_registro, temas, CarpetaDeTablas(padre));
}

void Visores::MostrarReporte(QWidget* padre, const std::filesystem::path& app,
                             const std::filesystem::path& reporte) {
    VERDECJURADA::MostrarReporte(padre, app, reporte, RegionalDelSistema());
}

void Visores::VerRecibo(QWidget* padre, const std::filesystem::path& app,
                        const std::vector<std::string>& valores) {
    ACUSEREC::VerRecibo(padre, app, valores);
}

void Visores::Transferir(QWidget* padre, const std::filesystem::path& app,
                         const std::filesystem::path& paquete) {
    // The work form holds the employer name and the chosen folder.
    const INICIAL* inicial = qobject_cast<INICIAL*>(padre);
    // Unlike CarpetaDeTablas, this searches only below `padre`, not from its top-level window.
    if (inicial == nullptr && padre != nullptr) inicial = padre->findChild<INICIAL*>();
    // Used when no form is found; it lives until the dialog call returns, so the reference
    // `formulario` stays valid.
    const FormularioCampos vacio;
    const FormularioTrabajo& formulario =
        inicial != nullptr ? static_cast<const FormularioTrabajo&>(*inicial) : vacio;
    // Only the package's file name is passed, without its folder.
    TRANSFER::Archivo_a_Transf(padre, app, QString::fromStdString(paquete.filename().string()),
                               formulario, RegionalDelSistema());
}

}  // namespace torv::gui
