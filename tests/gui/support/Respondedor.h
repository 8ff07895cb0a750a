#pragma once
// Answers the modal windows of the desktop program as a user does: a timer looks for the active
// modal window, checks it against the next expected step (its object name, title and a text
// it must hold) and answers it (presses a button, types, presses a key). A window nobody
// expected is recorded as a failure and closed.

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>

class QTimer;
class QWidget;

namespace torv::test {

class Respondedor : public QObject {
    Q_OBJECT
public:
    using Accion = std::function<void(QWidget*)>;

    Respondedor();

    // A message box with `titulo` whose text holds `texto`, answered with the button `boton`.
    Respondedor& Mensaje(const QString& titulo, const QString& texto,
                         const QString& boton = "Aceptar");
    // A window of object name `ventana`, answered by `accion`.
    Respondedor& Ventana(const QString& ventana, Accion accion);

    // A window of object name `ventana` may come at any moment; it is closed when it does.
    Respondedor& Tolerar(const QString& ventana);

    // Waits (pumping events) until every expected step has been answered; false on timeout.
    bool Esperar(int ms = 60000);
    bool Pendiente() const { return !pasos_.empty(); }
    // What went against the expected steps.
    const QStringList& Fallas() const { return fallas_; }
    // Every window answered, "name|title|text".
    const QStringList& Vistos() const { return vistos_; }

private:
    struct Paso {
        QString ventana;
        QString titulo;
        QString texto;
        Accion accion;
    };
    void Revisar();

    std::deque<Paso> pasos_;
    QStringList tolerados_;
    QStringList fallas_;
    QStringList vistos_;
    QTimer* timer_;
    QList<QWidget*> en_curso_;  // windows whose answer is running
};

// Presses the button whose text is `texto` in `ventana`.
void Pulsar(QWidget* ventana, const QString& texto);
// Sends a key press and release carrying `texto` to `destino` (any character, not only ASCII).
void Teclear(QWidget* destino, const QString& texto);
// Pumps events until `condicion` holds; false after `ms`.
bool EsperarQue(const std::function<bool()>& condicion, int ms = 60000);

}  // namespace torv::test
