/*
 * Helpers create labels and buttons owned by the given parent, and each one is named through
 * Nombrar. Another helper tints the chosen button of an option group.
 */
#include "gui/Controles.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QColor>
#include <QPalette>

#include <QLabel>
#include <QPushButton>

namespace torv::gui {

void Nombrar(QWidget* control, const QString& nombre, const QString& accesible) {
    control->setObjectName(nombre);
    QString texto = accesible;
    texto.remove('&');
    control->setAccessibleName(texto.simplified());
}

QLabel* Etiqueta(QWidget* padre, const QString& nombre, const QString& texto) {
    auto* label = new QLabel(texto, padre);
    Nombrar(label, nombre, texto);
    return label;
}

QPushButton* Boton(QWidget* padre, const QString& nombre, const QString& caption) {
    auto* boton = new QPushButton(caption, padre);
    Nombrar(boton, nombre, caption);
    // With auto-default off, a focused button does not become the dialog's default and does not
    // take Enter.
    boton->setAutoDefault(false);
    return boton;
}

QLabel* Valor(QWidget* padre, const QString& nombre, const QString& accesible) {
    auto* label = new QLabel(padre);
    Nombrar(label, nombre, accesible);
    QFont fuente = label->font();
    fuente.setBold(true);
    label->setFont(fuente);
    return label;
}

void ColorearElegido(QButtonGroup* grupo, int elegido, const QColor& color) {
    for (QAbstractButton* boton : grupo->buttons()) {
        QPalette paleta = boton->palette();
        // The button whose group id equals `elegido` gets `color`, and every other one gets black.
        const QColor tinta = grupo->id(boton) == elegido ? color : QColor(Qt::black);
        paleta.setColor(QPalette::WindowText, tinta);
        // Both text roles are set because styles draw button text with either one.
        paleta.setColor(QPalette::ButtonText, tinta);
        boton->setPalette(paleta);
    }
}

}  // namespace torv::gui
