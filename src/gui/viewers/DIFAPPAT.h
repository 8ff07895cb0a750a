#pragma once
// The contribution difference dialog of a summary sheet: the calculated employer total, the
// total the employer declares (digits, "." typed as the regional separator, Enter as Aceptar),
// its sign, the difference shown live, and on Aceptar the difference saved in the sheet's
// adjustment file through the core. Every opening starts empty, whatever the file holds.

#include <QDialog>
#include <filesystem>

class QCheckBox;
class QLabel;
class QLineEdit;

namespace torv::gui {

class DIFAPPAT : public QDialog {
    Q_OBJECT
public:
    // `dj`: the report whose adjustment file (dj + hoja) is written; `calculado`: the sheet's
    // employer total; `decimal`: the regional decimal separator.
    DIFAPPAT(std::filesystem::path dj, double calculado, int hoja, char decimal,
             QWidget* padre = nullptr);

    // Shows the dialog modally; true when a difference was saved.
    static bool CargaDatos(QWidget* padre, const std::filesystem::path& dj, double calculado,
                           int hoja, char decimal);

    bool Guardado() const { return guardado_; }

private:
    void Recalcular();
    void Aceptar();

    std::filesystem::path dj_;
    double calculado_;
    int hoja_;
    char decimal_;
    int signo_ = 1;
    bool guardado_ = false;
    bool limpiando_ = false;
    QLineEdit* dec_emp_ = nullptr;
    QCheckBox* negativo_ = nullptr;
    QLabel* diferencia_ = nullptr;
};

}  // namespace torv::gui
