/*
 * Draws declaration sheets item by item in points and prints them through ImprimirPaginas, one
 * sheet a page. PintarHoja walks the items of a HojaDeclaracion on a white ground: texts go
 * through PintarTexto, which lays the font out at ten times its size and scales the painter back
 * down, narrowing a text that overflows its box. Lines and rectangles are drawn with thin pens,
 * and only a rectangle equal to the frame 10 points inside the sheet gets the heavier pen.
 * ImprimirHojas puts each sheet where LugarHoja says, correcting for printers whose origin is the
 * printable area rather than the paper.
 */
#include "render/PintarHoja.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPageSize>
#include <QPainter>
#include <QPen>
#include <QPrinter>
#include <algorithm>
#include <cmath>

namespace torv::render {
namespace {

// Text is laid out ten times larger and drawn scaled down, so fractional sizes (6.5 points) keep
// their size on every device.
constexpr double kAumento = 10;
// Pen widths in points: 0.6 for every line and ordinary rectangle, 1.0 only for the rectangle that
// matches the sheet frame.
constexpr double kGrosorLinea = 0.6;
constexpr double kGrosorMarco = 1.0;

// The pixel size is the point size times kAumento, rounded: 6.5 points gives 65. A size that
// rounds below 1 is held at 1 so the font keeps a usable size.
QFont Fuente(double puntos, bool negrita) {
    QFont fuente(QStringLiteral("Liberation Sans"));
    fuente.setStyleHint(QFont::SansSerif);
    fuente.setPixelSize(std::max(1, static_cast<int>(std::lround(puntos * kAumento))));
    fuente.setBold(negrita);
    return fuente;
}

// Izquierda, and any value outside the three, ends in left alignment; every choice is vertically
// centred within the box.
Qt::Alignment Alinear(Alineacion alineacion) {
    switch (alineacion) {
        case Alineacion::Derecha:
            return Qt::AlignRight | Qt::AlignVCenter;
        case Alineacion::Centro:
            return Qt::AlignHCenter | Qt::AlignVCenter;
        case Alineacion::Izquierda:
            break;
    }
    return Qt::AlignLeft | Qt::AlignVCenter;
}

// A text that does not fit its box is drawn narrower, never over its neighbour.
void PintarTexto(QPainter& painter, const ItemHoja& item) {
    if (item.texto.empty()) return;
    const QString texto = QString::fromStdString(item.texto);
    const QFont fuente = Fuente(item.puntos, item.negrita);
    // The box is in the enlarged units of the font, so its width compares directly with the
    // measured advance of the text.
    const QRectF caja(0, 0, item.ancho * kAumento, item.alto * kAumento);
    const double ancho = QFontMetricsF(fuente).horizontalAdvance(texto);
    // Example: a text measuring 1200 units in a 1000-unit box gives estrechar 0.8. A text that
    // fits, or one measuring 0, keeps 1.0, which also avoids dividing by zero.
    const double estrechar = ancho > caja.width() && ancho > 0 ? caja.width() / ancho : 1.0;
    painter.save();
    painter.translate(item.x, item.y);
    // The horizontal scale shrinks by estrechar as well as by kAumento, so an overflowing text is
    // squeezed only sideways and its height stays.
    painter.scale(estrechar / kAumento, 1.0 / kAumento);
    painter.setFont(fuente);
    painter.setPen(Qt::black);
    // Widening the area by 1/estrechar cancels the extra squeeze, so the area still spans exactly
    // the item's width on paper. For a 100-point item: 1000 / 0.8 = 1250 units, times 0.8 / 10 =
    // 100 points.
    const QRectF area(0, 0, caja.width() / estrechar, caja.height());
    painter.drawText(area, static_cast<int>(Alinear(item.alineacion)) | Qt::TextSingleLine, texto);
    painter.restore();
}

}  // namespace

void PintarHoja(QPainter& painter, const HojaDeclaracion& hoja) {
    // The save and restore pair keeps the render hints, pens and brush set here from reaching the
    // caller's painter.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.fillRect(QRectF(0, 0, HojaDeclaracion::kAncho, HojaDeclaracion::kAlto), Qt::white);
    // A Rectangulo item exactly equal to this box is taken as the sheet frame and drawn with
    // kGrosorMarco.
    const QRectF marco(10, 10, HojaDeclaracion::kAncho - 20, HojaDeclaracion::kAlto - 20);
    for (const ItemHoja& item : hoja.items) {
        const QRectF caja(item.x, item.y, item.ancho, item.alto);
        switch (item.tipo) {
            case TipoItem::Texto:
                PintarTexto(painter, item);
                break;
            case TipoItem::Linea:
                painter.setPen(QPen(Qt::black, kGrosorLinea));
                // A line item runs along the diagonal of its box, from top-left to bottom-right,
                // so a box of height 0 gives a horizontal line.
                painter.drawLine(caja.topLeft(), caja.bottomRight());
                break;
            case TipoItem::Rectangulo:
                painter.setPen(QPen(Qt::black, caja == marco ? kGrosorMarco : kGrosorLinea));
                painter.setBrush(Qt::NoBrush);
                painter.drawRect(caja);
                break;
        }
    }
    painter.restore();
}

// The sheet is centred across the paper and halfway down, but never more than 18 points from the
// top. Example: a 560 x 810.75 sheet on A4 (595 x 842 points) lands at x 17.5, y 15.625. On Legal
// (612 x 1008) it lands at x 26, y 18.
QRectF LugarHoja(Papel papel) {
    const QRectF pagina = QPageSize(TamanoPagina(papel)).rect(QPageSize::Point);
    const double x = (pagina.width() - HojaDeclaracion::kAncho) / 2;
    const double y = std::min((pagina.height() - HojaDeclaracion::kAlto) / 2, 18.0);
    return QRectF(x, y, HojaDeclaracion::kAncho, HojaDeclaracion::kAlto);
}

ResultadoImpresion ImprimirHojas(const Destino& destino, const QString& titulo,
                                 std::span<const HojaDeclaracion> hojas) {
    // The place is computed once, because every page uses the same paper.
    const QRectF lugar = LugarHoja(destino.papel);
    return ImprimirPaginas(destino, titulo, static_cast<int>(hojas.size()),
                           [&](QPainter& painter, const QRectF& area, int pagina) {
                               painter.save();
                               // A printer that is not in full-page mode draws from the
                               // corner of its printable area, not of the paper.
                               const auto* printer = dynamic_cast<QPrinter*>(painter.device());
                               const QPointF origen = printer != nullptr && !printer->fullPage()
                                                          ? area.topLeft()
                                                          : QPointF();
                               // Shifting by the place minus the origin puts the sheet at its
                               // paper position, whether the painter starts at the paper's corner
                               // or at the printable area's corner.
                               painter.translate(lugar.topLeft() - origen);
                               // The page number from ImprimirPaginas picks the sheet directly, so
                               // it must stay below hojas.size().
                               PintarHoja(painter, hojas[static_cast<std::size_t>(pagina)]);
                               painter.restore();
                           });
}

}  // namespace torv::render
