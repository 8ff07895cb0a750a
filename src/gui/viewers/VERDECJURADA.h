#pragma once
// The declaration viewer: the sheets of a declaration report (health and pension summaries,
// analytic sheets) drawn at their real size by the sheets' paint routine, one at a time, chosen
// in HOJAS and scrolled; printed one or all on A4 or Legal; the employer contributions of a
// summary sheet adjusted (DIFAPPAT) and the declaration files added to the package (ADDZIP).

#include <QDialog>
#include <filesystem>

#include "base/Regional.h"
#include "reports/HojasDeclaracion.h"

class QButtonGroup;
class QLabel;
class QListWidget;
class QPushButton;
class QScrollArea;

namespace torv::gui {

class VistaHoja;

class VERDECJURADA : public QDialog {
    Q_OBJECT
public:
    VERDECJURADA(HojasDeclaracion hojas, std::filesystem::path app, Regional regional,
                 QWidget* padre = nullptr);

    // MostrarReporte: creates the missing adjustment files, reads the report and shows the
    // viewer modally; a report that cannot be shown is refused in an error box (no viewer),
    // and adjustment files read as 0 are told before the viewer opens.
    static void MostrarReporte(QWidget* padre, const std::filesystem::path& app,
                               const std::filesystem::path& reporte, const Regional& regional);

    const HojasDeclaracion& Hojas() const { return hojas_; }
    int HojaVisible() const { return hoja_; }
    int Papel() const { return papel_; }

private:
    void ElegirHoja(int fila);
    void Imprimir(int indice);
    void AjustarAportes();
    void AdicionarZip();
    void AvisarAjustes(std::size_t desde);

    HojasDeclaracion hojas_;
    std::filesystem::path app_;
    Regional regional_;
    int hoja_ = 1;
    int papel_ = 9;
    QListWidget* lista_ = nullptr;
    QLabel* cantidad_ = nullptr;
    QScrollArea* area_ = nullptr;
    VistaHoja* vista_ = nullptr;
    QPushButton* difaportes_ = nullptr;
    QPushButton* addzip_ = nullptr;
    QButtonGroup* papeles_ = nullptr;
};

}  // namespace torv::gui
