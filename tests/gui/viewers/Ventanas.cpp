/*
 * Answers the modal windows that a blocking action opens. A 20 ms timer runs while `accion` is in
 * its own event loops, records each new active modal window in order, and answers it so that
 * `accion` can return.
 */
#include "Ventanas.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

namespace torv::test {

std::vector<Modal> ResponderModales(const std::function<void()>& accion,
                                    const std::function<void(QWidget*)>& responder) {
    std::vector<Modal> vistos;
    QPointer<QWidget> ultimo;
    QTimer temporizador;
    temporizador.setInterval(20);
    QObject::connect(&temporizador, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        // ultimo keeps a window from being recorded twice while its answer takes effect; once that
        // window is destroyed, the QPointer clears and a new window can be taken.
        if (modal == nullptr || modal == ultimo) return;
        ultimo = modal;
        Modal visto{modal->windowTitle(), {}};
        if (auto* caja = qobject_cast<QMessageBox*>(modal)) {
            visto.texto = caja->text();
            vistos.push_back(visto);
            // A message box is always answered with its first button, whatever the button's text.
            caja->buttons().front()->click();
        } else {
            vistos.push_back(visto);
            if (responder) {
                responder(modal);
            } else {
                modal->close();
            }
        }
    });
    temporizador.start();
    // The timer fires inside the event loops of the dialogs `accion` opens, and it stops once
    // `accion` returns.
    accion();
    temporizador.stop();
    return vistos;
}

}  // namespace torv::test
