#pragma once
// Small constructors of the forms' controls: each control gets the object name the forms give
// it and, as accessible name, its caption or label text (without the mnemonic "&").

#include <QString>

class QButtonGroup;
class QColor;
class QLabel;
class QPushButton;
class QWidget;

namespace torv::gui {

// Sets the object name and the accessible name of `control`.
void Nombrar(QWidget* control, const QString& nombre, const QString& accesible);

QLabel* Etiqueta(QWidget* padre, const QString& nombre, const QString& texto);
QPushButton* Boton(QWidget* padre, const QString& nombre, const QString& caption);

// Option buttons that show the chosen one in `color` and the others in black (the paper and
// range options of the viewers).
void ColorearElegido(QButtonGroup* grupo, int elegido, const QColor& color);

// A label made bold, for the values the forms show.
QLabel* Valor(QWidget* padre, const QString& nombre, const QString& accesible);

}  // namespace torv::gui
