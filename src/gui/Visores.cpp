#include "gui/Visores.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/FormularioTrabajo.h"
#include "gui/shell/INICIAL.h"
#include "gui/viewers/ACUSEREC.h"
#include "gui/viewers/VISOR.h"

namespace torv::gui {
namespace {

// A plain window naming what a viewer would show; it closes with its button.
void Provisorio(QWidget* padre, const QString& titulo, const QString& contenido) {
    auto* ventana = new QDialog(padre);
    ventana->setObjectName("PROVISORIO");
    ventana->setAttribute(Qt::WA_DeleteOnClose);
    ventana->setWindowTitle(titulo);
    auto* layout = new QVBoxLayout(ventana);
    auto* texto = new QLabel(contenido, ventana);
    texto->setObjectName("ARCHIVO");
    texto->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(texto);
    auto* botones = new QDialogButtonBox(ventana);
    auto* cerrar = botones->addButton("Cerrar", QDialogButtonBox::RejectRole);
    cerrar->setObjectName("CERRAR");
    QObject::connect(botones, &QDialogButtonBox::rejected, ventana, &QDialog::reject);
    layout->addWidget(botones);
    ventana->show();
}

// The input folder chosen in the work form: where the tables an error report speaks of are.
std::filesystem::path CarpetaDeTablas(QWidget* padre) {
    const INICIAL* inicial = qobject_cast<INICIAL*>(padre);
    if (inicial == nullptr && padre != nullptr) inicial = padre->window()->findChild<INICIAL*>();
    if (inicial == nullptr) return {};
    return static_cast<const FormularioTrabajo&>(*inicial).DIRECTORIO();
}

QString Ruta(const std::filesystem::path& p) {
    return QString::fromStdString(p.string());
}

}  // namespace

void Visores::VerArchivo(QWidget* padre, const std::filesystem::path&,
                         const std::filesystem::path& reporte, const QString& titulo,
                         int longitud_registro, bool temas) {
    VISOR::VerArchivo(padre, reporte, titulo, longitud_registro, temas, CarpetaDeTablas(padre));
}

void Visores::MostrarReporte(QWidget* padre, const std::filesystem::path&,
                             const std::filesystem::path& reporte) {
    Provisorio(padre, QString::fromStdString(reporte.filename().string()), Ruta(reporte));
}

void Visores::VerRecibo(QWidget* padre, const std::filesystem::path& app,
                        const std::vector<std::string>& valores) {
    ACUSEREC::VerRecibo(padre, app, valores);
}

void Visores::Transferir(QWidget* padre, const std::filesystem::path&,
                         const std::filesystem::path& paquete) {
    Provisorio(padre, QString::fromStdString(paquete.filename().string()), Ruta(paquete));
}

}  // namespace torv::gui
