/*
 * Renders report lines on fixed pages. Each line's height follows its style, Paginar splits the
 * lines into page ranges that fit a height, and PintarPagina stacks one range top to bottom.
 * ImprimirLineas paginates against AreaImpresion, the same rect ImprimirPaginas passes to the
 * callback.
 */
#include "render/PaginaReporte.h"

#include <QPainter>
#include <QString>

namespace torv::render {

QFont FuenteLinea(const EstiloLinea& estilo) {
    QFont fuente(QStringLiteral("Liberation Mono"));
    fuente.setStyleHint(QFont::TypeWriter);
    // A size of zero or less falls back to 10.
    fuente.setPixelSize(estilo.puntos > 0 ? estilo.puntos : 10);
    fuente.setBold(estilo.negrita);
    fuente.setItalic(estilo.cursiva);
    return fuente;
}

double AltoLinea(const EstiloLinea& estilo) {
    // A line is 1.2 times its size: the default 10 gives 12 units, so a height of 100 holds 8
    // lines (96).
    return (estilo.puntos > 0 ? estilo.puntos : 10) * 1.2;
}

void PintarLinea(QPainter& painter, const LineaReporte& linea, const QRectF& rect,
                 const QColor& fondo) {
    painter.save();
    // An invalid colour leaves the background untouched.
    if (fondo.isValid()) painter.fillRect(rect, fondo);
    painter.setFont(FuenteLinea(linea.estilo));
    painter.setPen(Qt::black);
    // The clip keeps long text within its own row.
    painter.setClipRect(rect);
    painter.drawText(rect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     QString::fromStdString(linea.texto));
    painter.restore();
}

std::vector<std::pair<std::size_t, std::size_t>> Paginar(std::span<const LineaReporte> lineas,
                                                         double alto) {
    std::vector<std::pair<std::size_t, std::size_t>> paginas;
    std::size_t inicio = 0;
    double usado = 0;
    for (std::size_t i = 0; i < lineas.size(); ++i) {
        const double h = AltoLinea(lineas[i].estilo);
        // The i > inicio test gives every page at least one line, so a line taller than alto gets
        // a page to itself instead of looping.
        if (i > inicio && usado + h > alto) {
            paginas.emplace_back(inicio, i);
            inicio = i;
            usado = 0;
        }
        usado += h;
    }
    // The final range is always added, so empty input gives the single range (0, 0) and one blank
    // page.
    paginas.emplace_back(inicio, lineas.size());
    return paginas;
}

void PintarPagina(QPainter& painter, std::span<const LineaReporte> lineas, const QRectF& area) {
    double y = area.top();
    for (const LineaReporte& linea : lineas) {
        const double h = AltoLinea(linea.estilo);
        PintarLinea(painter, linea, QRectF(area.left(), y, area.width(), h));
        y += h;
    }
}

ResultadoImpresion ImprimirLineas(const Destino& destino, const QString& titulo,
                                  std::span<const LineaReporte> lineas) {
    const auto paginas = Paginar(lineas, AreaImpresion(destino.papel).height());
    return ImprimirPaginas(destino, titulo, static_cast<int>(paginas.size()),
                           [&](QPainter& painter, const QRectF& area, int pagina) {
                               const auto [desde, hasta] =
                                   paginas[static_cast<std::size_t>(pagina)];
                               // Page pagina draws its own range of lines, from the area's top.
                               PintarPagina(painter, lineas.subspan(desde, hasta - desde), area);
                           });
}

}  // namespace torv::render
