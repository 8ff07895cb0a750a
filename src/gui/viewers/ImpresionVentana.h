#pragma once
// A print started from a window: to the program's current printer, or, for "Archivo PDF", into a
// file the user names (proposed: the document's name with ".pdf" in the documents folder). The
// outcome is told in a message box: " OK" only for an accepted job, " ERROR" with the reason.

#include <QString>
#include <functional>

#include "render/Impresion.h"

class QWidget;

namespace torv::gui {

using Trabajo = std::function<render::ResultadoImpresion(const render::Destino&)>;

// The file name for a PDF, asked with Qt's own dialog (so it looks and is answered the same on
// every desktop); empty when cancelled.
QString PedirArchivoPdf(QWidget* padre, const QString& documento);

// False when the user cancelled the file name; otherwise the job ran and was reported.
bool ImprimirDesde(QWidget* padre, const QString& documento, render::Papel papel,
                   const Trabajo& trabajo);

}  // namespace torv::gui
