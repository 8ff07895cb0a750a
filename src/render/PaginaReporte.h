#pragma once
// Paint routine of report pages: the lines of a fixed-record report drawn top down, each in
// Liberation Mono (the metrics of Courier New) at its own size, bold and italic. Units are
// points: the caller's painter maps one unit to one point (see Impresion.h for paper).

#include <QColor>
#include <QFont>
#include <QRectF>
#include <cstddef>
#include <span>
#include <utility>
#include <vector>

#include "render/Impresion.h"
#include "reports/ReporteFijo.h"

class QPainter;

namespace torv::render {

// The font of a line in the painter's units (one unit = one point).
QFont FuenteLinea(const EstiloLinea& estilo);
// The height a line takes on paper: its size plus a fifth for leading.
double AltoLinea(const EstiloLinea& estilo);

// Draws one line in `rect`, on `fondo` when it is valid (the grey of a search hit), the text
// vertically centred and clipped at the right edge.
void PintarLinea(QPainter& painter, const LineaReporte& linea, const QRectF& rect,
                 const QColor& fondo = QColor());

// Cuts `lineas` into pages of `alto` points: [first, end) index pairs, at least one line a page
// (an empty report gives one empty page).
std::vector<std::pair<std::size_t, std::size_t>> Paginar(std::span<const LineaReporte> lineas,
                                                         double alto);

// Draws `lineas` from the top of `area`, each at its own height.
void PintarPagina(QPainter& painter, std::span<const LineaReporte> lineas, const QRectF& area);

// Prints `lineas` as pages of the chosen paper; the pages break where the next line no longer
// fits, with no header, footer or page number.
ResultadoImpresion ImprimirLineas(const Destino& destino, const QString& titulo,
                                  std::span<const LineaReporte> lineas);

}  // namespace torv::render
