#pragma once
// The final-tables summary: one row per table with the records read in stage 1 ("Leidos") and
// the records captured ("Capturados"), both as "##,###,##0", the outcome title `TITULOMJE`, the
// message `MENS` and "Aceptar". Modal.

#include <QDialog>

#include "base/Interaccion.h"
#include "base/Regional.h"

namespace torv::gui {

class RESUMENLC : public QDialog {
    Q_OBJECT
public:
    RESUMENLC(const ResumenFinal& resumen, const Regional& regional, QWidget* padre = nullptr);
};

}  // namespace torv::gui
