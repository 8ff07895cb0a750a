#pragma once
// The receipt viewer: an acknowledgment of receipt laid out as the one-page certificate that the
// printer gets too (same paint routine), with the paper options, printer selection, Imprimir and
// Salir. Printing sends the certificate alone, never the window's buttons.

#include <QDialog>
#include <filesystem>
#include <string>
#include <vector>

#include "reports/ModeloRecibo.h"

class QButtonGroup;

namespace torv::gui {

class ACUSEREC : public QDialog {
    Q_OBJECT
public:
    ACUSEREC(ModeloRecibo recibo, std::string domicilio, QString documento,
             QWidget* padre = nullptr);

    // VerRecibo on a ".REC": the two refusals in an error box, or the certificate, modally.
    static void VerRecibo(QWidget* padre, const std::filesystem::path& app,
                          const std::filesystem::path& recibo);
    // The certificate of twelve values already decoded (right after a transfer).
    static void VerRecibo(QWidget* padre, const std::filesystem::path& app,
                          const std::vector<std::string>& valores);

    int Papel() const { return papel_; }

private:
    void Imprimir();

    ModeloRecibo recibo_;
    std::string domicilio_;
    QString documento_;
    int papel_ = 9;
    QButtonGroup* hojas_ = nullptr;
};

}  // namespace torv::gui
