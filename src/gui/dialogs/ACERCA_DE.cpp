/*
 * Builds the about box and runs it modally in one of two modes. The constructor lays out the title
 * lines, the start-up notice Label14, the hidden closing hint Label6 and a single-shot 3-second
 * Timer1 wired to accept. Ac_de picks which of the two labels shows, arms or stops the timer,
 * centres the box and blocks in exec. Any key press, or a mouse release on Label6, also accepts
 * it.
 */
#include "gui/dialogs/ACERCA_DE.h"

#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

#include "gui/Controles.h"

namespace torv::gui {

ACERCA_DE::ACERCA_DE(QWidget* padre) : QDialog(padre) {
    setObjectName("ACERCA_DE");
    setWindowTitle("Acerca de");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 16);
    layout->setSpacing(10);

    auto* titulo = Etiqueta(this, "Label1", "TORV DD JJ  VERSION 1.5.2");
    QFont grande = titulo->font();
    grande.setPointSize(grande.pointSize() + 6);
    grande.setBold(true);
    titulo->setFont(grande);
    titulo->setAlignment(Qt::AlignCenter);
    layout->addWidget(titulo);
    auto* nombre = Etiqueta(this, "Label2", "Declaración Jurada de Aportes y Contribuciones");
    nombre->setAlignment(Qt::AlignCenter);
    layout->addWidget(nombre);
    auto* institucion = Etiqueta(this, "Label3", "KOR");
    institucion->setAlignment(Qt::AlignCenter);
    layout->addWidget(institucion);

    label14_ = Etiqueta(this, "Label14", "Iniciando el sistema. Espere un momento ...");
    label14_->setAlignment(Qt::AlignCenter);
    layout->addWidget(label14_);
    label6_ = Etiqueta(this, "Label6", "Presione una tecla o Click aquí para salir");
    label6_->setAlignment(Qt::AlignCenter);
    label6_->setCursor(Qt::PointingHandCursor);
    label6_->setStyleSheet("color: #000080; text-decoration: underline;");
    label6_->installEventFilter(this);
    label6_->setVisible(false);
    layout->addWidget(label6_);

    timer1_ = new QTimer(this);
    timer1_->setObjectName("Timer1");
    timer1_->setInterval(3000);
    timer1_->setSingleShot(true);
    // A timeout closes the box as accepted, the same way a key press does.
    connect(timer1_, &QTimer::timeout, this, &QDialog::accept);
}

void ACERCA_DE::Ac_de(int modo) {
    if (modo == 1) {
        label6_->setVisible(true);
        timer1_->stop();
    } else {
        timer1_->start();
    }
    // Label14 shows only at start-up and Label6 only from the menu, so only one of the two is
    // visible.
    label14_->setVisible(modo != 1);
    // adjustSize runs first so that rect() has the final size when centring. For example, a
    // 400x200 box on a 1920x1040 area at the origin moves to (760, 420).
    adjustSize();
    if (const QScreen* pantalla = QGuiApplication::primaryScreen()) {
        move(pantalla->availableGeometry().center() - rect().center());
    }
    exec();
    // A start-up box closed early by a key leaves no pending timeout behind.
    timer1_->stop();
}

// Every key accepts, Escape included, because QDialog's own Escape-rejects handling is never
// called.
void ACERCA_DE::keyPressEvent(QKeyEvent*) {
    accept();
}

bool ACERCA_DE::eventFilter(QObject* objeto, QEvent* evento) {
    // Only a release on Label6 closes the box; returning true keeps the label from handling that
    // event. All other events go on to QDialog's filter.
    if (objeto == label6_ && evento->type() == QEvent::MouseButtonRelease) {
        accept();
        return true;
    }
    return QDialog::eventFilter(objeto, evento);
}

}  // namespace torv::gui
