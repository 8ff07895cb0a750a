#pragma once
// One print job on a printer or into a PDF file, drawn page by page in points. The result says
// whether the job was accepted and, when not, why: a printer that is gone, a PDF that cannot be
// written, a job the printer refused. Only an accepted job may be reported as sent.

#include <QRectF>
#include <QString>
#include <functional>

#include "render/Papel.h"

class QPainter;

namespace torv::render {

struct Destino {
    QString impresora;  // a printer's name, or kArchivoPdf
    QString pdf;        // the file to write when `impresora` is kArchivoPdf
    Papel papel = Papel::A4;
};

struct ResultadoImpresion {
    bool enviada = false;
    QString motivo;  // why the job failed, in the program's words

    // "IMPRESION ENVIADA A " + the printer's name in capitals (for a PDF: "ARCHIVO PDF", a
    // carriage return and the file), or the failure with its reason.
    QString Mensaje(const Destino& destino) const;
};

// The area pages are drawn in, in points from the paper's top-left corner.
QRectF AreaImpresion(Papel papel);

// Prints `paginas` pages; `pintar` draws page i (from 0) inside `area` (points).
ResultadoImpresion ImprimirPaginas(
    const Destino& destino, const QString& titulo, int paginas,
    const std::function<void(QPainter& painter, const QRectF& area, int pagina)>& pintar);

}  // namespace torv::render
