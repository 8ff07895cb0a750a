/*
 * Builds the date prompt and keeps it open until a valid date is confirmed. The box starts with
 * `hoy`, fully selected so that typing replaces it. Aceptar is the default button, so Enter also
 * triggers it. It checks the text with FechaValida; on failure it shows an error and refocuses the
 * box, and on success it stores the text in `fecha_` and accepts. reject does nothing and the
 * close button is removed, so PeriodoLiqOK returns the date that Aceptar stored.
 */
#include "gui/dialogs/FRM_FINTERNET.h"

#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "gui/CajaTexto.h"
#include "gui/Controles.h"
#include "gui/InteraccionVentanas.h"

namespace torv::gui {

FRM_FINTERNET::FRM_FINTERNET(const QString& hoy, QWidget* padre) : QDialog(padre) {
    setObjectName("FRM_FINTERNET");
    setWindowTitle("Fecha");
    // No close button, so the title bar offers no way out.
    setWindowFlag(Qt::WindowCloseButtonHint, false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 16, 20, 16);

    auto* label2 = Etiqueta(this, "Label2", "ATENCION");
    QFont negrita = label2->font();
    negrita.setBold(true);
    negrita.setPointSize(negrita.pointSize() + 2);
    label2->setFont(negrita);
    label2->setStyleSheet("color: #C00000;");
    label2->setAlignment(Qt::AlignCenter);
    layout->addWidget(label2);
    auto* label1 = Etiqueta(
        this, "Label1",
        "Se ha detectado error al intentar obtener la fecha de Internet, con lo cual se tomará la "
        "fecha del equipo. En caso de no ser la fecha actual, por favor, modifíquela");
    label1->setWordWrap(true);
    label1->setMinimumWidth(360);
    layout->addWidget(label1);

    auto* fila = new QHBoxLayout;
    txt_fecha_ = new CajaTexto("TXT_FECHA", {"0123456789/", "", false, 10, false}, this);
    txt_fecha_->setAccessibleName("Fecha");
    txt_fecha_->setText(hoy);
    // Wide enough for a sample one digit longer than "dd/mm/yyyy", plus 16 pixels of margin.
    txt_fecha_->setFixedWidth(txt_fecha_->fontMetrics().horizontalAdvance("00/00/00000") + 16);
    txt_fecha_->setAlignment(Qt::AlignCenter);
    auto* aceptar = Boton(this, "ACEPTAR", "Aceptar");
    aceptar->setAutoDefault(true);
    aceptar->setDefault(true);
    fila->addStretch();
    fila->addWidget(txt_fecha_);
    fila->addSpacing(12);
    fila->addWidget(aceptar);
    fila->addStretch();
    layout->addLayout(fila);
    connect(aceptar, &QPushButton::clicked, this, &FRM_FINTERNET::Aceptar);
    txt_fecha_->setFocus();
    // Everything is selected, so the first key typed replaces the proposed date.
    txt_fecha_->selectAll();
}

QString FRM_FINTERNET::PeriodoLiqOK() {
    exec();
    return fecha_;
}

bool FRM_FINTERNET::FechaValida(const QString& texto) {
    // Both the length and the calendar must pass. "1/2/2024" fails the length test, and
    // "31/02/2024" has the right length but is not a real date.
    return texto.size() == 10 && QDate::fromString(texto, "dd/MM/yyyy").isValid();
}

// Left empty, so Escape and any other reject request leave the dialog open.
void FRM_FINTERNET::reject() {}

void FRM_FINTERNET::Aceptar() {
    if (!FechaValida(txt_fecha_->text())) {
        MensajeCaja(this, "FECHA ERRONEA", " ERROR", Icono::Critico, Botones::Aceptar);
        txt_fecha_->setFocus();
        return;
    }
    // `fecha_` is set only here, after validation, and accept follows at once.
    fecha_ = txt_fecha_->text();
    accept();
}

}  // namespace torv::gui
