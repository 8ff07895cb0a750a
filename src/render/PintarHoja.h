#pragma once
// Paint routine of the declaration sheets (frmDJ1I, frmDJ1P, frmDJ2): the positioned items of a
// HojaDeclaracion drawn in points, Liberation Sans for Arial, on a widget, a printer or a PDF
// alike. On paper a sheet keeps its real size (560 x 810.75 points), centred across A4 or Legal.

#include <QRectF>
#include <QString>
#include <span>

#include "render/Impresion.h"
#include "reports/HojasDeclaracion.h"

class QPainter;

namespace torv::render {

// Draws `hoja` with its top-left corner at the painter's origin (one unit = one point), on a
// white ground.
void PintarHoja(QPainter& painter, const HojaDeclaracion& hoja);

// Where a sheet lies on a page of `papel`, in points from the paper's corner.
QRectF LugarHoja(Papel papel);

// Prints `hojas` in order, one page each, on the chosen paper.
ResultadoImpresion ImprimirHojas(const Destino& destino, const QString& titulo,
                                 std::span<const HojaDeclaracion> hojas);

}  // namespace torv::render
