#pragma once
// A small read-only window over the input record a line of an error report names: every field
// of that record of the section's table with its stored value, the field the finding names
// highlighted. The core finds and reads the record; this window only shows it.

#include <QDialog>
#include <cstdint>
#include <filesystem>
#include <vector>

#include "reports/RegistroErr.h"

class QTableWidget;

namespace torv::gui {

class PanelRegistro : public QDialog {
    Q_OBJECT
public:
    // `hallazgo` is the report line's text; `tabla` the file the record was read from.
    PanelRegistro(const ReferenciaRegistro& referencia, const std::vector<CampoRegistro>& campos,
                  const QString& hallazgo, const std::filesystem::path& tabla,
                  QWidget* padre = nullptr);

    // Opens the panel over `padre` (replacing one it already shows) for line `linea` of
    // `reporte`, reading the tables of `carpeta`. Does nothing for a line that names no record;
    // an error box says why when the record cannot be read.
    static void Abrir(QWidget* padre, const ReporteFijo& reporte, std::int64_t linea,
                      const std::filesystem::path& carpeta);

    // The row of the highlighted field, -1 when the finding names none.
    int FilaResaltada() const { return resaltada_; }

private:
    QTableWidget* campos_;
    int resaltada_ = -1;
};

}  // namespace torv::gui
