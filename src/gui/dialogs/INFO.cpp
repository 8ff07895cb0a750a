/*
 * Builds the information dialog as a two-column grid with one row per entry of `filas`: a
 * right-aligned caption and a framed value the user can select. Folder values come from `ruta`,
 * which joins the application folder `app` with a subfolder name; the computer name comes from
 * QSysInfo. Captions are named Label1 to Label6 in table order. Aceptar, the default button,
 * accepts.
 */
#include "gui/dialogs/INFO.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSysInfo>
#include <QVBoxLayout>

#include "gui/Controles.h"

namespace torv::gui {

INFO::INFO(const std::filesystem::path& app, QWidget* padre) : QDialog(padre) {
    setObjectName("INFO");
    setWindowTitle("Información de Interés");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 16, 20, 16);
    auto* tabla = new QGridLayout;
    tabla->setVerticalSpacing(8);

    const auto ruta = [&app](const char* carpeta) {
        // An empty name gives `app` itself, so PATH_TORV shows the application folder; "ENVIOS"
        // gives app/ENVIOS.
        const std::filesystem::path p = *carpeta ? app / carpeta : app;
        return QString::fromStdString(p.string());
    };
    struct Fila {
        const char* etiqueta;
        const char* nombre;
        QString valor;
    };
    // The host name is cut to its first 20 characters.
    const Fila filas[] = {
        {"Usuario :", "NOM_EQUIP", QSysInfo::machineHostName().left(20)},
        {"Carpeta de la Aplicación :", "PATH_TORV", ruta("")},
        {"Carpeta de Reportes :", "PATH_REPORTES", ruta("REPORTES_OK")},
        {"Carpeta de archivos ZIP a enviar por WEB :", "PATH_ENVIOS", ruta("ENVIOS")},
        {"Carpeta de archivos EXCEL (Nuevo) :", "PATH_EXCEL", ruta("REPORTES_REMUN")},
        {"Carpeta de archivos SALARIO.TXT para SAP :  (En proceso)", "PATH_SAP", ruta("PARA_SAP")},
    };
    int i = 0;
    for (const auto& f : filas) {
        auto* etiqueta = Etiqueta(this, QString("Label%1").arg(i + 1), f.etiqueta);
        etiqueta->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        tabla->addWidget(etiqueta, i, 0);
        // The value label takes the field's name as its object name, for example PATH_ENVIOS.
        auto* valor = Valor(this, f.nombre, f.etiqueta);
        valor->setText(" " + f.valor);
        // The user can select the text, for example to copy a folder path, but cannot edit it.
        valor->setTextInteractionFlags(Qt::TextSelectableByMouse);
        valor->setFrameShape(QFrame::StyledPanel);
        tabla->addWidget(valor, i, 1);
        ++i;
    }
    layout->addLayout(tabla);
    auto* aceptar = Boton(this, "ACEPTAR", "Aceptar");
    aceptar->setDefault(true);
    layout->addWidget(aceptar, 0, Qt::AlignHCenter);
    connect(aceptar, &QPushButton::clicked, this, &QDialog::accept);
}

}  // namespace torv::gui
