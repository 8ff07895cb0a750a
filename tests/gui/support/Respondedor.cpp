/*
 * Drives a scripted exchange with the program's modal windows. Mensaje and Ventana queue the
 * expected steps, and Tolerar lists windows that may turn up at any moment. A 20 ms timer, started
 * in the constructor, calls Revisar, which takes the active modal window, records it in vistos_,
 * matches it against the front step and schedules that step's answer. Mismatches and unexpected
 * windows go to fallas_. Esperar pumps events through EsperarQue until the queue is empty. Pulsar
 * and Teclear are the usual answers: press a button by its text, or send typed keys.
 */
#include "Respondedor.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDeadlineTimer>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPointer>
#include <QThread>
#include <QTimer>

namespace torv::test {

// The timer is a child of this object, so it is destroyed with the responder and polls only while
// the responder exists.
Respondedor::Respondedor() : timer_(new QTimer(this)) {
    connect(timer_, &QTimer::timeout, this, &Respondedor::Revisar);
    timer_->start(20);
}

Respondedor& Respondedor::Mensaje(const QString& titulo, const QString& texto,
                                  const QString& boton) {
    // A message step matches only a window whose object name is "MENSAJE"; the button text is
    // captured by value because the answer runs later, in a deferred call.
    pasos_.push_back({"MENSAJE", titulo, texto, [boton](QWidget* w) { Pulsar(w, boton); }});
    return *this;
}

Respondedor& Respondedor::Ventana(const QString& ventana, Accion accion) {
    // Null titulo and texto make this step match on the object name alone: a null titulo skips the
    // title check, and an empty texto is contained in any text.
    pasos_.push_back({ventana, {}, {}, std::move(accion)});
    return *this;
}

void Respondedor::Revisar() {
    QWidget* modal = QApplication::activeModalWidget();
    // A window whose answer is queued or running is skipped, so later timer turns do not answer it
    // a second time.
    if (modal == nullptr || !modal->isVisible() || en_curso_.contains(modal)) return;
    QString texto;
    if (auto* caja = qobject_cast<QMessageBox*>(modal)) texto = caja->text();
    const QString visto = modal->objectName() + "|" + modal->windowTitle() + "|" + texto;
    vistos_ << visto;
    // A tolerated window goes through normal matching when it is the very next expected step;
    // otherwise it is closed without consuming a step.
    if (tolerados_.contains(modal->objectName()) &&
        (pasos_.empty() || pasos_.front().ventana != modal->objectName())) {
        modal->close();
        return;
    }
    if (pasos_.empty()) {
        fallas_ << "ventana inesperada: " + visto;
        modal->close();
        return;
    }
    // The front step is consumed and its action still runs when the window does not match; the
    // mismatch is only recorded in fallas_.
    Paso paso = pasos_.front();
    pasos_.pop_front();
    const bool coincide = modal->objectName() == paso.ventana &&
                          (paso.titulo.isNull() || modal->windowTitle() == paso.titulo) &&
                          texto.contains(paso.texto);
    if (!coincide) {
        fallas_ << "se esperaba " + paso.ventana + "|" + paso.titulo + "|" + paso.texto +
                       " y llegó " + visto;
    }
    // The answer runs outside this timer's call, so that a window it opens (a message over a
    // dialog) is answered by the next turn of the timer.
    en_curso_.append(modal);
    // The QPointer lets the deferred call skip a window destroyed in the meantime, and the raw
    // pointer is still removed from en_curso_ afterwards.
    QPointer<QWidget> ventana(modal);
    QTimer::singleShot(0, this, [this, ventana, accion = paso.accion] {
        if (ventana) accion(ventana);
        en_curso_.removeAll(ventana.data());
    });
}

Respondedor& Respondedor::Tolerar(const QString& ventana) {
    tolerados_ << ventana;
    return *this;
}

bool Respondedor::Esperar(int ms) {
    // This reports only that every step was taken, not that each one matched; callers check Fallas
    // separately.
    return EsperarQue([this] { return pasos_.empty(); }, ms);
}

void Pulsar(QWidget* ventana, const QString& texto) {
    // The first visible button whose text is exactly `texto` is clicked. When none is found, the
    // window is closed so the dialog does not stay open.
    for (auto* boton : ventana->findChildren<QAbstractButton*>()) {
        if (boton->text() == texto && boton->isVisible()) {
            boton->click();
            return;
        }
    }
    ventana->close();
}

void Teclear(QWidget* destino, const QString& texto) {
    for (const QChar c : texto) {
        // Key code 0 with the character as event text means widgets that read the text receive any
        // character, ASCII or not.
        QKeyEvent pulsada(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(destino, &pulsada);
        QKeyEvent soltada(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(destino, &soltada);
    }
}

bool EsperarQue(const std::function<bool()>& condicion, int ms) {
    // The condition is checked before any pumping, so a condition already true returns true at
    // once. Otherwise each turn processes events for up to 20 ms and then sleeps 5 ms; false comes
    // only once the deadline has passed with the condition still false.
    QDeadlineTimer plazo(ms);
    while (!condicion()) {
        if (plazo.hasExpired()) return false;
        QApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    return true;
}

}  // namespace torv::test
