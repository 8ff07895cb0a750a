#pragma once
// An entry box with the key filter of the forms: every character, typed or pasted, goes through
// the core's filters (upper-casing first, then the allowed characters); a text holding a
// character the filter refuses, or one Windows-1252 cannot store, is refused as a whole.
// Optionally Enter moves the focus to the next control, as a Tab.

#include <QLineEdit>
#include <QString>

namespace torv::gui {

struct FiltroEntrada {
    QString permitidos;  // the allowed characters; empty: any
    QString rechazados;  // characters never allowed (a field separator of a file)
    bool mayusculas = false;
    int largo = 32767;
    bool enter_como_tab = true;
};

class CajaTexto : public QLineEdit {
    Q_OBJECT
public:
    CajaTexto(const QString& nombre, const FiltroEntrada& filtro, QWidget* padre = nullptr);

protected:
    void keyPressEvent(QKeyEvent* evento) override;

private:
    bool enter_como_tab_;
};

}  // namespace torv::gui
