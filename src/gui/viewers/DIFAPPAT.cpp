/*
 * Edits the employer contribution difference for one summary sheet. The constructor lays out the
 * calculated total, the DEC_EMP entry filtered by FiltroImporte, the Negativo box and the live
 * DIFERENCIA label. Each edit and each sign change reruns Recalcular, which parses with
 * LeerImporteDeclarado and formats with TextoDiferencia. Aceptar asks for confirmation and passes
 * the label's text, exactly as shown, to GrabarAjuste. Only a successful write sets guardado_,
 * which CargaDatos returns after the modal run.
 */
#include "gui/viewers/DIFAPPAT.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QValidator>
#include <functional>
#include <string>

#include "base/Teclas.h"
#include "declaration/AjusteContribuciones.h"
#include "gui/Controles.h"
#include "gui/InteraccionVentanas.h"

namespace torv::gui {
namespace {

// Digits, "." and "," pass, "." turning into the regional separator; a text holding anything
// else (a paste) is refused whole.
class FiltroImporte : public QValidator {
public:
    FiltroImporte(char decimal, QObject* padre) : QValidator(padre), decimal_(decimal) {}

    // Each character goes through FiltroTeclas, which zeroes a refused code and may replace an
    // allowed one. The text is rebuilt from the resulting codes, and one refused character rejects
    // the whole text. Intermediate is never returned, and an empty text is Acceptable.
    State validate(QString& texto, int&) const override {
        QString limpio;
        for (const QChar c : texto) {
            // Characters outside Latin-1 are forced to 0 and are therefore refused.
            int codigo = c.unicode() < 256 ? c.unicode() : 0;
            FiltroTeclas("0123456789.,", codigo, std::string(1, decimal_));
            if (codigo == 0) return Invalid;
            limpio += QChar(codigo);
        }
        texto = limpio;
        return Acceptable;
    }

private:
    char decimal_;
};

// DEC_EMP: Enter (13) acts as Aceptar.
class CajaImporte : public QLineEdit {
public:
    CajaImporte(std::function<void()> enter, QWidget* padre)
        : QLineEdit(padre), enter_(std::move(enter)) {}

protected:
    // Neither key reaches QLineEdit, so returnPressed is not emitted. The event stays accepted, so
    // the dialog's own Enter handling does not also run.
    void keyPressEvent(QKeyEvent* evento) override {
        if (evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter) {
            enter_();
            return;
        }
        QLineEdit::keyPressEvent(evento);
    }

private:
    std::function<void()> enter_;
};

// Only sheets 1 and 2 get a suffix; any other value leaves the title ending in " - ".
QString Titulo(int hoja) {
    QString titulo = "Diferencia de Contribuciones Patronales - ";
    if (hoja == 1) titulo += "I.O.M.A";
    if (hoja == 2) titulo += "K.O.R.";
    return titulo;
}

}  // namespace

DIFAPPAT::DIFAPPAT(std::filesystem::path dj, double calculado, int hoja, char decimal,
                   QWidget* padre)
    : QDialog(padre), dj_(std::move(dj)), calculado_(calculado), hoja_(hoja), decimal_(decimal) {
    setObjectName("DIFAPPAT");
    setWindowTitle(Titulo(hoja));
    auto* grilla = new QGridLayout(this);
    auto* titulo = Etiqueta(this, "Label1", Titulo(hoja));
    QFont negrita = titulo->font();
    negrita.setBold(true);
    negrita.setPointSizeF(negrita.pointSizeF() * 1.15);
    titulo->setFont(negrita);
    grilla->addWidget(titulo, 0, 0, 1, 3);
    grilla->addWidget(Etiqueta(this, "Label2", "Calculado s/porcentajes de aportes :"), 1, 0);
    auto* dec_kor = Valor(this, "DEC_KOR", "Calculado s/porcentajes de aportes :");
    dec_kor->setText(QString::fromStdString(ImporteDosDecimales(calculado_, decimal_)));
    dec_kor->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grilla->addWidget(dec_kor, 1, 1);
    grilla->addWidget(Etiqueta(this, "Label3", "Declarado por el Empleador"), 2, 0);
    // The Enter callback captures the dialog; the field is its child and is destroyed with it.
    dec_emp_ = new CajaImporte([this] { Aceptar(); }, this);
    Nombrar(dec_emp_, "DEC_EMP", "Declarado por el Empleador");
    dec_emp_->setValidator(new FiltroImporte(decimal_, dec_emp_));
    dec_emp_->setAlignment(Qt::AlignRight);
    grilla->addWidget(dec_emp_, 2, 1);
    negativo_ = new QCheckBox("Negativo", this);
    Nombrar(negativo_, "NEGATIVO", "Negativo");
    grilla->addWidget(negativo_, 2, 2);
    auto* ayuda =
        Etiqueta(this, "Label4", "(Ingrese el Total de Contribuciones sin puntos de mil)");
    grilla->addWidget(ayuda, 3, 0, 1, 3);
    grilla->addWidget(Etiqueta(this, "Label5", "DIFERENCIA (Declarado-Calculado)"), 4, 0);
    diferencia_ = Valor(this, "DIFERENCIA", "DIFERENCIA (Declarado-Calculado)");
    diferencia_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grilla->addWidget(diferencia_, 4, 1);

    auto* botones = new QHBoxLayout;
    auto* aceptar = Boton(this, "ACEPTAR", "&Aceptar");
    auto* unlo = Boton(this, "UNLO", " Cerrar ");
    auto* salir = Boton(this, "SALIR", "&Salir");
    botones->addWidget(aceptar);
    botones->addStretch();
    botones->addWidget(unlo);
    botones->addWidget(salir);
    grilla->addLayout(botones, 5, 0, 1, 3);

    // Connected after the widgets are set up. The call to Recalcular at the end of the constructor
    // fills DIFERENCIA with a formatted zero from the start.
    connect(dec_emp_, &QLineEdit::textChanged, this, &DIFAPPAT::Recalcular);
    connect(negativo_, &QCheckBox::toggled, this, [this](bool marcado) {
        // The sign is kept as ±1 and applied by TextoDiferencia on the next recalculation.
        signo_ = marcado ? -1 : 1;
        Recalcular();
    });
    connect(aceptar, &QPushButton::clicked, this, &DIFAPPAT::Aceptar);
    connect(unlo, &QPushButton::clicked, this, &QDialog::reject);
    connect(salir, &QPushButton::clicked, this, &QDialog::reject);
    Recalcular();
}

bool DIFAPPAT::CargaDatos(QWidget* padre, const std::filesystem::path& dj, double calculado,
                          int hoja, char decimal) {
    DIFAPPAT dialogo(dj, calculado, hoja, decimal, padre);
    // Centred horizontally over the parent, with the top at a quarter of its height. An 800x600
    // parent and a 400 px dialog give (200, 150) in the parent's coordinates. Without a parent,
    // Qt's default placement is used.
    if (padre != nullptr) {
        dialogo.adjustSize();
        dialogo.move(padre->mapToGlobal(
            QPoint((padre->width() - dialogo.width()) / 2, padre->height() / 4)));
    }
    dialogo.exec();
    return dialogo.Guardado();
}

void DIFAPPAT::Recalcular() {
    // clear() below emits textChanged; this flag keeps that emission from running a second
    // recalculation.
    if (limpiando_) return;
    const std::string texto = dec_emp_->text().toStdString();
    if (texto.empty()) {
        diferencia_->setText(QString::fromStdString(ImporteDosDecimales(0, decimal_)));
        return;
    }
    const auto declarado = LeerImporteDeclarado(texto);
    // An amount that cannot be read shows the error, then empties the field and resets the
    // difference to zero.
    if (!declarado) {
        MensajeCaja(this, "IMPORTE INVALIDO", " ERROR", Icono::Critico, Botones::Aceptar);
        limpiando_ = true;
        dec_emp_->clear();
        limpiando_ = false;
        diferencia_->setText(QString::fromStdString(ImporteDosDecimales(0, decimal_)));
        return;
    }
    diferencia_->setText(
        QString::fromStdString(TextoDiferencia(*declarado, signo_, calculado_, decimal_)));
}

// Reached from the button and from Enter in DEC_EMP. Answering Cancelar leaves the dialog open and
// unchanged.
void DIFAPPAT::Aceptar() {
    if (MensajeCaja(this, "GUARDA ESTA INFORMACION", " GUARDAR", Icono::Pregunta,
                    Botones::AceptarCancelar) != Respuesta::Aceptar) {
        return;
    }
    std::string error;
    // Saves the formatted label text, so the file gets what the user sees. On a write error the
    // dialog stays open and guardado_ stays false.
    if (!GrabarAjuste(dj_, hoja_, diferencia_->text().toStdString(), error)) {
        MensajeCaja(this, error, " ERROR", Icono::Critico, Botones::Aceptar);
        return;
    }
    guardado_ = true;
    MensajeCaja(this, "INFORMACION ASENTADA", " OK", Icono::Informacion, Botones::Aceptar);
    accept();
}

}  // namespace torv::gui
