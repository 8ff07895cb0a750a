/*
 * Runs a print job against the program's current printer and reports its outcome in a message box.
 * When that printer is kArchivoPdf, the target file name is asked for first.
 */
#include "gui/viewers/ImpresionVentana.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>

#include "gui/InteraccionVentanas.h"
#include "render/Impresoras.h"

namespace torv::gui {

QString PedirArchivoPdf(QWidget* padre, const QString& documento) {
    // Proposes the Documents folder and the document's name with its last extension replaced, so
    // "ABC.REC" becomes "ABC.pdf".
    const QString carpeta = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QFileDialog dialogo(padre, "Archivo PDF",
                        QDir(carpeta).filePath(QFileInfo(documento).completeBaseName() + ".pdf"),
                        "PDF (*.pdf)");
    dialogo.setObjectName("ARCHIVO_PDF");
    dialogo.setOption(QFileDialog::DontUseNativeDialog);
    dialogo.setAcceptMode(QFileDialog::AcceptSave);
    // Added when the user types a name without an extension.
    dialogo.setDefaultSuffix("pdf");
    // Cancelling, or accepting without a file, yields an empty string.
    if (dialogo.exec() != QDialog::Accepted || dialogo.selectedFiles().isEmpty()) return {};
    return dialogo.selectedFiles().front();
}

bool ImprimirDesde(QWidget* padre, const QString& documento, render::Papel papel,
                   const Trabajo& trabajo) {
    render::Destino destino{render::Impresoras::Actual(), {}, papel};
    if (destino.impresora == render::kArchivoPdf) {
        destino.pdf = PedirArchivoPdf(padre, documento);
        // An empty name means the user cancelled: the job does not run and no message is shown.
        if (destino.pdf.isEmpty()) return false;
    }
    const render::ResultadoImpresion resultado = trabajo(destino);
    const std::string texto = resultado.Mensaje(destino).toStdString();
    if (resultado.enviada) {
        MensajeCaja(padre, texto, " OK", Icono::Informacion, Botones::Aceptar);
    } else {
        MensajeCaja(padre, texto, " ERROR", Icono::Critico, Botones::Aceptar);
    }
    // True once the job has run, whether or not it was sent; the outcome is given only in the
    // message box.
    return true;
}

}  // namespace torv::gui
