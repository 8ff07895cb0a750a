/*
 * Draws one report line in a widget whose fixed size is set in points and turned into pixels by
 * the screen's dots per inch. Mostrar, Limpiar and Resaltar only store the line or background and
 * ask for a repaint. paintEvent scales the painter back to points, so the shared line painter
 * draws the same as on paper.
 */
#include "gui/viewers/LineaVisor.h"

#include <QPainter>
#include <cmath>

#include "render/PaginaReporte.h"

namespace torv::gui {
namespace {

// Points to this screen's pixels.
double Escala(const QWidget& w) {
    // At 96 logical dpi the factor is 1.333, so the 564 by 12 point line becomes a 752 by 16 pixel
    // widget.
    return w.logicalDpiY() / 72.0;
}

}  // namespace

LineaVisor::LineaVisor(int indice, QWidget* padre) : QWidget(padre), indice_(indice) {
    setObjectName(QString("LINEA_%1").arg(indice));
    const double escala = Escala(*this);
    setFixedSize(static_cast<int>(std::lround(kAnchoPuntos * escala)),
                 static_cast<int>(std::lround(kAltoPuntos * escala)));
    Limpiar();
}

void LineaVisor::Limpiar() {
    linea_ = {};
    fondo_ = Qt::white;
    setAccessibleName({});
    update();
}

void LineaVisor::Mostrar(const LineaReporte& linea) {
    linea_ = linea;
    setAccessibleName(QString::fromStdString(linea.texto).trimmed());
    update();
}

void LineaVisor::Resaltar(bool gris) {
    fondo_ = gris ? QColor(224, 224, 224) : QColor(Qt::white);
    update();
}

void LineaVisor::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const double escala = Escala(*this);
    painter.scale(escala, escala);
    render::PintarLinea(painter, linea_, QRectF(0, 0, width() / escala, height() / escala), fondo_);
}

void LineaVisor::mouseDoubleClickEvent(QMouseEvent*) {
    emit DobleClick(indice_);
}

}  // namespace torv::gui
