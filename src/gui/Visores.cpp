#include "gui/Visores.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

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

QString Ruta(const std::filesystem::path& p) {
    return QString::fromStdString(p.string());
}

}  // namespace

void Visores::VerArchivo(QWidget* padre, const std::filesystem::path&,
                         const std::filesystem::path& reporte, const QString& titulo, int, bool) {
    Provisorio(padre, titulo, Ruta(reporte));
}

void Visores::MostrarReporte(QWidget* padre, const std::filesystem::path&,
                             const std::filesystem::path& reporte) {
    Provisorio(padre, QString::fromStdString(reporte.filename().string()), Ruta(reporte));
}

void Visores::VerRecibo(QWidget* padre, const std::filesystem::path&,
                        const std::vector<std::string>& valores) {
    QStringList lineas;
    for (const auto& v : valores) lineas << QString::fromStdString(v);
    Provisorio(padre, "Constancia de Recepción", lineas.join('\n'));
}

void Visores::Transferir(QWidget* padre, const std::filesystem::path&,
                         const std::filesystem::path& paquete) {
    Provisorio(padre, QString::fromStdString(paquete.filename().string()), Ruta(paquete));
}

}  // namespace torv::gui
