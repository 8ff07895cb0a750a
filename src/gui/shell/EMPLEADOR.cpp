/*
 * Builds the employer data window from the six-entry kCajas table and saves it through the core.
 * The constructor makes one CajaTexto per entry, in the field order of Empleador, and fills the
 * boxes from LeerEmpleador when a record exists. Confirmar gathers the six texts into an Empleador
 * in that same order and lets ConfirmarEmpleador check and write it through `ui_`. On success it
 * emits Confirmado and closes. Because the window deletes itself on close, nothing may touch its
 * members after close().
 */
#include "gui/shell/EMPLEADOR.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/Interaccion.h"
#include "gui/CajaTexto.h"
#include "gui/Controles.h"

namespace torv::gui {
namespace {

// Each entry holds one box's caption, its allowed characters and its maximum length.
struct Caja {
    const char* etiqueta;
    const char* permitidos;
    int largo;
};

constexpr Caja kCajas[6] = {
    {"Código Empleador :", "MP0123456789-", 6},
    {"Nombre :", "", 40},
    {"Domicilio :", "", 30},
    {"Localidad :", "", 20},
    {"Código Postal :", "", 6},
    {"Nº C.U.I.T :", "0123456789", 11},
};

}  // namespace

EMPLEADOR::EMPLEADOR(std::filesystem::path app, Interaccion& ui, QWidget* padre)
    : QDialog(padre), app_(std::move(app)), ui_(ui) {
    setObjectName("EMPLEADOR");
    setWindowTitle("Datos del Empleador");
    // Closing deletes the window, so any pointer to it dangles once it closes.
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    auto* rejilla = new QGridLayout;
    for (int i = 0; i < 6; ++i) {
        auto* etiqueta =
            Etiqueta(this, QString("Label%1").arg(i + 1), QString::fromUtf8(kCajas[i].etiqueta));
        etiqueta->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // The employer record is a ";"-separated line: no box may hold a ";".
        text1_[i] = new CajaTexto(
            QString("text1_%1").arg(i),
            {QString::fromUtf8(kCajas[i].permitidos), ";", true, kCajas[i].largo, true}, this);
        text1_[i]->setAccessibleName(etiqueta->accessibleName());
        // The width is three quarters of the width of `largo` W characters plus 12 pixels; the
        // 40-character name box gets three quarters of forty W's.
        text1_[i]->setMinimumWidth(
            text1_[i]->fontMetrics().horizontalAdvance(QString(kCajas[i].largo, 'W')) * 3 / 4 + 12);
        // The caption's buddy is its box, so the caption's shortcut moves the focus there.
        etiqueta->setBuddy(text1_[i]);
        rejilla->addWidget(etiqueta, i, 0);
        rejilla->addWidget(text1_[i], i, 1, Qt::AlignLeft);
    }
    layout->addLayout(rejilla);

    auto* botones = new QHBoxLayout;
    auto* confirmar = Boton(this, "CONFIRMAR", "Confirmar");
    auto* salir = Boton(this, "SALIR", "Salir");
    auto* unlo = Boton(this, "UNLO", " Cerrar ");
    botones->addStretch();
    botones->addWidget(confirmar);
    botones->addWidget(salir);
    botones->addWidget(unlo);
    layout->addLayout(botones);
    connect(confirmar, &QPushButton::clicked, this, &EMPLEADOR::Confirmar);
    connect(salir, &QPushButton::clicked, this, &QDialog::close);
    connect(unlo, &QPushButton::clicked, this, &QDialog::close);

    // With no stored record, the boxes stay empty.
    if (const auto empleador = LeerEmpleador(app_)) {
        const std::string* campos[] = {&empleador->codigo,    &empleador->nombre,
                                       &empleador->domicilio, &empleador->localidad,
                                       &empleador->codpostal, &empleador->cuit};
        for (int i = 0; i < 6; ++i) text1_[i]->setText(QString::fromStdString(*campos[i]));
    }
}

void EMPLEADOR::Confirmar() {
    const auto texto = [this](int i) { return text1_[i]->text().toStdString(); };
    const Empleador e{texto(0), texto(1), texto(2), texto(3), texto(4), texto(5)};
    try {
        if (const auto fallo = ConfirmarEmpleador(app_, e, ui_)) {
            // `fallo->campo` indexes text1_ in kCajas order; the window stays open so the value
            // can be corrected.
            text1_[fallo->campo]->setFocus();
            return;
        }
    } catch (const std::exception& error) {
        // The write failed: the core's error text follows the carriage return, and the window
        // stays open.
        ui_.Mensaje(std::string("NO SE PUDO GRABAR EL ARCHIVO DEL EMPLEADOR\r") + error.what(),
                    " ERROR", Icono::Critico, Botones::Aceptar);
        return;
    }
    // Emitted before close(), which deletes the window.
    emit Confirmado(e);
    close();
}

}  // namespace torv::gui
