#pragma once
// The date dialog: asks for today's date when the internet date could not be read. It opens
// with the computer's date ("dd/mm/yyyy"); "Aceptar" (or Enter) takes a valid date only, and
// the dialog cannot be closed otherwise.

#include <QDialog>
#include <QString>

namespace torv::gui {

class CajaTexto;

class FRM_FINTERNET : public QDialog {
    Q_OBJECT
public:
    // `hoy`: the computer's date as "dd/mm/yyyy".
    FRM_FINTERNET(const QString& hoy, QWidget* padre = nullptr);

    // Shows the dialog modally; returns the date typed, "dd/mm/yyyy".
    QString PeriodoLiqOK();

    // True when `texto` is a date of the calendar written "dd/mm/yyyy".
    static bool FechaValida(const QString& texto);

public slots:
    void reject() override;

private:
    void Aceptar();

    CajaTexto* txt_fecha_;
    QString fecha_;
};

}  // namespace torv::gui
