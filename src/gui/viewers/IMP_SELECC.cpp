/*
 * Lets the user pick the program's current printer from render::Impresoras::Lista.
 * SeleccionarActual reads render::Impresoras::Actual, shows it, selects its row and records
 * indice_actual_. The Establecer button is enabled only while a different row is highlighted.
 * After a successful change, SeleccionarActual runs again so the label, row and button follow the
 * new current printer.
 */
#include "gui/viewers/IMP_SELECC.h"

#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>

#include "gui/Controles.h"
#include "gui/InteraccionVentanas.h"
#include "render/Impresoras.h"

namespace torv::gui {

IMP_SELECC::IMP_SELECC(QWidget* padre) : QDialog(padre) {
    setObjectName("IMP_SELECC");
    setWindowTitle("Selección de Impresora");
    auto* grilla = new QGridLayout(this);
    grilla->addWidget(Etiqueta(this, "Label1", "IMPRESORAS DETECTADAS"), 0, 0, 1, 2);
    lista_ = new QListWidget(this);
    Nombrar(lista_, "LISTIMPRE", "IMPRESORAS DETECTADAS");
    // The list is read once, when the dialog is built.
    lista_->addItems(render::Impresoras::Lista());
    lista_->setMinimumWidth(320);
    grilla->addWidget(lista_, 1, 0, 1, 2);
    grilla->addWidget(Etiqueta(this, "Label3", "Impresora predeterminada"), 2, 0, 1, 2);
    actual_ = Valor(this, "Label2", "Impresora predeterminada");
    grilla->addWidget(actual_, 3, 0, 1, 2);
    establecer_ = Boton(this, "EST_PRED", "&Establecer como Predeterminada");
    grilla->addWidget(establecer_, 4, 0, 1, 2);
    auto* aviso = Etiqueta(this, "Label4",
                           "Recuerde que la selección de Impresoras desde este menú es solo válida "
                           "para la aplicación  TORV,  sin afectar  la  configuración desde el "
                           "Sistema Operativo");
    aviso->setWordWrap(true);
    grilla->addWidget(aviso, 5, 0, 1, 2);
    auto* salir = Boton(this, "SALIR", "&Salir");
    grilla->addWidget(salir, 6, 0);
    auto* unlo = new QToolButton(this);
    Nombrar(unlo, "UNLO", "Cerrar Visor");
    unlo->setText("X");
    unlo->setToolTip(" Cerrar Visor ");
    grilla->addWidget(unlo, 6, 1, Qt::AlignRight);

    // itemClicked also fires when the already highlighted row is clicked again, which
    // currentRowChanged does not.
    connect(lista_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        establecer_->setEnabled(lista_->row(item) != indice_actual_);
    });
    connect(lista_, &QListWidget::currentRowChanged, this,
            [this](int fila) { establecer_->setEnabled(fila != indice_actual_); });
    connect(establecer_, &QPushButton::clicked, this, &IMP_SELECC::Establecer);
    connect(salir, &QPushButton::clicked, this, &QDialog::accept);
    connect(unlo, &QToolButton::clicked, this, &QDialog::accept);
    // Runs after the connections, so its setCurrentRow also passes through the row-change handler.
    SeleccionarActual();
}

void IMP_SELECC::Imp_Inic(QWidget* padre, const QPoint& posicion) {
    IMP_SELECC dialogo(padre);
    dialogo.move(posicion);
    dialogo.exec();
}

void IMP_SELECC::SeleccionarActual() {
    const QString actual = render::Impresoras::Actual();
    actual_->setText(actual);
    // Stays -1 when the current printer is not in the list. setCurrentRow(-1) then selects no row,
    // and the button is disabled because -1 equals -1.
    indice_actual_ = -1;
    for (int i = 0; i < lista_->count(); ++i) {
        if (lista_->item(i)->text() == actual) {
            indice_actual_ = i;
            break;
        }
    }
    lista_->setCurrentRow(indice_actual_);
    // Set explicitly because setCurrentRow emits no change signal when the row is already current.
    establecer_->setEnabled(lista_->currentRow() != indice_actual_);
}

void IMP_SELECC::Establecer() {
    const QListWidgetItem* elegida = lista_->currentItem();
    // No highlighted row means nothing to set.
    if (elegida == nullptr) return;
    if (!render::Impresoras::Establecer(elegida->text())) {
        // On failure the current printer is left as it was, and the message names the printer that
        // was refused.
        MensajeCaja(this, ("ERROR AL SELECCIONAR\r" + elegida->text()).toStdString(), " ERROR",
                    Icono::Critico, Botones::Aceptar);
        return;
    }
    SeleccionarActual();
}

}  // namespace torv::gui
