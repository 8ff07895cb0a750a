#pragma once
// The about box: in start-up mode (0) it closes by itself after `Timer1` (3 s); from the menu
// (mode 1) it stays until a key press or a click on `Label6`. Modal, centred on the screen.

#include <QDialog>

class QLabel;
class QTimer;

namespace torv::gui {

class ACERCA_DE : public QDialog {
    Q_OBJECT
public:
    explicit ACERCA_DE(QWidget* padre = nullptr);

    // Shows the box modally in `modo` (0 at start, 1 from the menu) until it closes.
    void Ac_de(int modo);

protected:
    void keyPressEvent(QKeyEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    QLabel* label6_;
    QLabel* label14_;
    QTimer* timer1_;
};

}  // namespace torv::gui
