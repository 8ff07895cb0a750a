#pragma once
// Printer selection: the printers of the system and "Archivo PDF" last. The choice changes the
// program's current printer for this session only, never the system's default printer.

#include <QDialog>
#include <QPoint>

class QLabel;
class QListWidget;
class QPushButton;

namespace torv::gui {

class IMP_SELECC : public QDialog {
    Q_OBJECT
public:
    explicit IMP_SELECC(QWidget* padre = nullptr);

    // Shows the dialog modally at `posicion` (global coordinates, beside the caller's button).
    static void Imp_Inic(QWidget* padre, const QPoint& posicion);

private:
    void SeleccionarActual();
    void Establecer();

    QListWidget* lista_;
    QLabel* actual_;
    QPushButton* establecer_;
    int indice_actual_ = -1;
};

}  // namespace torv::gui
