/*
 * Runs one print job on a named printer or into a PDF. It sets the paper with fixed margins,
 * scales the painter so one unit is one point, calls the paint callback once per page and turns
 * each failure into a reason. A PDF is written to a "~"-prefixed sibling file and renamed onto the
 * target only after painting ends without error. AreaImpresion builds the same layout, so callers
 * can paginate against exactly the rect their callback receives.
 */
#include "render/Impresion.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMarginsF>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

#include "render/Impresoras.h"

namespace torv::render {
namespace {

// Left and right 24 points, top and bottom 36: room for 93 characters of 10 points across A4.
const QMarginsF kMargenes(24, 36, 24, 36);

ResultadoImpresion Falla(const QString& motivo) {
    return {false, motivo};
}

// The PDF is written under "~" + its name in its folder and renamed when complete.
QString Temporal(const QString& pdf) {
    const QFileInfo info(pdf);
    return info.dir().filePath("~" + info.fileName());
}

}  // namespace

QString ResultadoImpresion::Mensaje(const Destino& destino) const {
    const bool pdf = destino.impresora == kArchivoPdf;
    // A PDF destination shows as "ARCHIVO PDF"; a sent PDF also adds a carriage return and the
    // file path.
    const QString nombre = pdf ? kArchivoPdf.toUpper() : destino.impresora.toUpper();
    if (enviada) {
        return "IMPRESION ENVIADA A " + nombre + (pdf ? "\r" + destino.pdf : QString());
    }
    return "NO SE PUDO IMPRIMIR EN " + nombre + "\r" + motivo;
}

QRectF AreaImpresion(Papel papel) {
    const QPageLayout layout(QPageSize(TamanoPagina(papel)), QPageLayout::Portrait, kMargenes,
                             QPageLayout::Point);
    return layout.paintRect(QPageLayout::Point);
}

ResultadoImpresion ImprimirPaginas(
    const Destino& destino, const QString& titulo, int paginas,
    const std::function<void(QPainter& painter, const QRectF& area, int pagina)>& pintar) {
    const bool pdf = destino.impresora == kArchivoPdf;
    QPrinter printer(QPrinter::HighResolution);
    if (pdf) {
        // An empty PDF path is refused before any file is created.
        if (destino.pdf.isEmpty()) return Falla("NO SE INDICO EL ARCHIVO PDF");
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(Temporal(destino.pdf));
    } else {
        // The printer must be known to the system; isValid() checks it again once selected.
        const QPrinterInfo info = QPrinterInfo::printerInfo(destino.impresora);
        if (info.isNull()) return Falla("LA IMPRESORA NO ESTA DISPONIBLE");
        printer.setPrinterName(destino.impresora);
        if (!printer.isValid()) return Falla("LA IMPRESORA NO ESTA DISPONIBLE");
    }
    printer.setDocName(titulo);
    printer.setCreator(QStringLiteral("TORV"));
    // With full page on, coordinates start at the paper's corner, and the margins reach the
    // drawing only through paintRect.
    printer.setFullPage(true);
    if (!printer.setPageLayout(QPageLayout(QPageSize(TamanoPagina(destino.papel)),
                                           QPageLayout::Portrait, kMargenes, QPageLayout::Point))) {
        return Falla("LA IMPRESORA NO ACEPTA EL TAMAÑO DE HOJA");
    }

    QPainter painter;
    if (!painter.begin(&printer)) {
        return Falla(pdf ? "NO SE PUEDE ESCRIBIR EL ARCHIVO " + destino.pdf
                         : QStringLiteral("LA IMPRESORA RECHAZO EL TRABAJO"));
    }
    // One painter unit is one point, measured from the paper's corner.
    const double escala = printer.resolution() / 72.0;
    painter.scale(escala, escala);
    // The area is in points, offset by the margins: its top-left corner is at (24, 36).
    const QRectF area = printer.pageLayout().paintRect(QPageLayout::Point);
    for (int i = 0; i < paginas; ++i) {
        // A new page is started between pages, never before the first.
        if (i > 0 && !printer.newPage()) {
            painter.end();
            return Falla("LA IMPRESORA RECHAZO EL TRABAJO");
        }
        pintar(painter, area, i);
    }
    if (!painter.end() || printer.printerState() == QPrinter::Error ||
        printer.printerState() == QPrinter::Aborted) {
        return Falla(pdf ? "NO SE PUEDE ESCRIBIR EL ARCHIVO " + destino.pdf
                         : QStringLiteral("LA IMPRESORA RECHAZO EL TRABAJO"));
    }
    if (pdf) {
        const QString temporal = Temporal(destino.pdf);
        // The existing target is removed first, because QFile::rename does not overwrite an
        // existing file.
        if (QFile::exists(destino.pdf)) QFile::remove(destino.pdf);
        // An empty temporary file means nothing was written; the temporary is deleted on any
        // failure.
        if (QFileInfo(temporal).size() == 0 || !QFile::rename(temporal, destino.pdf)) {
            QFile::remove(temporal);
            return Falla("NO SE PUEDE ESCRIBIR EL ARCHIVO " + destino.pdf);
        }
    }
    return {true, {}};
}

}  // namespace torv::render
