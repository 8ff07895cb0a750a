/*
 * Builds the frame window and runs its start-up and exit. The constructor makes the three menu
 * actions, puts INICIAL inside the scroller and wires the form's signals. Iniciar is called after
 * it and takes the application-folder lock before any other check, then hands the form the
 * employer, the server date and the spreadsheet availability. Closing goes through closeEvent:
 * while the form is busy the exit is only requested, and TrabajoTerminado completes it once the
 * run ends. Otherwise Terminar sets saliendo_, so the next close is accepted without asking again.
 */
#include "gui/shell/principal.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMenuBar>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>

#include "base/Settings.h"
#include "gui/InteraccionVentanas.h"
#include "gui/dialogs/ACERCA_DE.h"
#include "gui/shell/EMPLEADOR.h"
#include "gui/shell/INICIAL.h"
#include "shell/AppFolder.h"
#include "shell/Arranque.h"
#include "shell/BloqueoApp.h"
#include "shell/HojaDeCalculo.h"

namespace torv::gui {

principal::principal(std::filesystem::path app, Regional regional, QWidget* padre)
    : QMainWindow(padre), app_(std::move(app)) {
    setObjectName("principal");
    setWindowTitle(" KOR - TORV - Declaración Jurada de Aportes y Contribuciones");
    // Created before INICIAL, which receives *ui_. It also uses regional here because regional is
    // moved into INICIAL a few lines below.
    ui_ = std::make_unique<InteraccionVentanas>(this, app_, regional);

    emple_ = menuBar()->addAction("&Empleador");
    emple_->setObjectName("EMPLE");
    acercade_ = menuBar()->addAction("&Acerca de");
    acercade_->setObjectName("ACERCADE");
    auto* salir = menuBar()->addAction("&Salir");
    salir->setObjectName("SALIR");
    connect(emple_, &QAction::triggered, this, &principal::MostrarEmpleador);
    connect(acercade_, &QAction::triggered, this, &principal::AcercaDe);
    connect(salir, &QAction::triggered, this, &QWidget::close);

    scrolador_ = new QScrollArea(this);
    scrolador_->setObjectName("SCROLADOR");
    scrolador_->verticalScrollBar()->setObjectName("SCROL");
    scrolador_->setWidgetResizable(true);
    scrolador_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    inicial_ = new INICIAL(app_, *ui_, std::move(regional));
    scrolador_->setWidget(inicial_);
    setCentralWidget(scrolador_);
    connect(inicial_, &INICIAL::Bloqueado, this, &principal::BloquearMenu);
    connect(inicial_, &INICIAL::SalirPedido, this, &QWidget::close);
    // Queued, so TrabajoTerminado, which may call close(), runs from the event loop after the
    // form's emitting code has returned rather than inside it.
    connect(inicial_, &INICIAL::TrabajoTerminado, this, &principal::TrabajoTerminado,
            Qt::QueuedConnection);

    // The form's preferred size plus 40 px of width and the menu height plus 10 px, capped at 95%
    // of the available screen. For example, a 800x600 form with a 25 px menu gives 840x635, which
    // a 1366x728 screen (cap 1297x691) leaves unchanged.
    QSize tamano = inicial_->sizeHint() + QSize(40, menuBar()->sizeHint().height() + 10);
    if (const QScreen* pantalla = QGuiApplication::primaryScreen()) {
        tamano = tamano.boundedTo(pantalla->availableSize() * 0.95);
    }
    resize(tamano);
}

principal::~principal() = default;

bool principal::Iniciar(const std::optional<std::filesystem::path>& carpeta) {
    TomaBloqueo toma = BloqueoApp::Tomar(app_);
    // A refused lock shows a fixed text when another instance holds it, and the lock's own message
    // for any other failure.
    if (!toma.bloqueo) {
        ui_->Mensaje(toma.ocupada ? std::string("EL PROGRAMA YA SE ESTA EJECUTANDO") : toma.mensaje,
                     " ERROR", Icono::Critico, Botones::Aceptar);
        return false;
    }
    // The lock lives as long as the window, including after a failed start-up check below returns
    // false.
    bloqueo_ = std::make_unique<BloqueoApp>(std::move(*toma.bloqueo));
    const Arranque arranque = ComprobarArranque(app_, *ui_);
    if (!arranque.ok) return false;
    if (arranque.empleador) inicial_->MostrarEmpleador(*arranque.empleador);
    inicial_->Preparar();

    ACERCA_DE acerca(this);
    acerca.Ac_de(0);

    inicial_->set_FECSERV(QString::fromStdString(FechaServidor(Settings::Load(app_), *ui_)));
    inicial_->set_HojaDisponible(HojaDeCalculoDisponible());

    if (carpeta) {
        // The zero-delay timer defers the check until the event loop runs. The path is copied into
        // the lambda, and the call is dropped if inicial_ is destroyed first.
        QTimer::singleShot(0, inicial_, [this, c = *carpeta] { inicial_->VerificarCarpeta(c); });
    }
    return true;
}

void principal::MostrarEmpleador() {
    // Looked up by the object name "EMPLEADOR", so a second menu click raises the open form
    // instead of creating another.
    if (auto* abierto = findChild<EMPLEADOR*>("EMPLEADOR")) {
        abierto->raise();
        abierto->activateWindow();
        return;
    }
    // Parented to the frame, so it is deleted with it. Its Confirmado signal passes the employer
    // on to the form.
    auto* form = new EMPLEADOR(app_, *ui_, this);
    connect(form, &EMPLEADOR::Confirmado, inicial_, &INICIAL::MostrarEmpleador);
    // Places the form at the global position of the central widget's top-left corner.
    form->move(mapToGlobal(centralWidget()->geometry().topLeft()));
    form->show();
}

void principal::AcercaDe() {
    ACERCA_DE acerca(this);
    acerca.Ac_de(1);
}

void principal::BloquearMenu(bool bloqueado) {
    // Only these two actions follow the form's blocked state; Salir stays enabled.
    emple_->setEnabled(!bloqueado);
    acercade_->setEnabled(!bloqueado);
}

void principal::closeEvent(QCloseEvent* evento) {
    if (saliendo_) {
        evento->accept();
        return;
    }
    // Ignored first, so every early return below leaves the window open.
    evento->ignore();
    if (inicial_->Ocupado()) {
        // The run stops at its next record boundary; the exit goes on when it has ended.
        if (ui_->Mensaje("DESEA ABANDONAR EL SISTEMA", " SALIDA", Icono::Pregunta,
                         Botones::AceptarCancelar) == Respuesta::Aceptar) {
            // Read by TrabajoTerminado when the form reports that the run has ended.
            salir_al_terminar_ = true;
            inicial_->PedirCancelacion();
        }
        return;
    }
    // Cleanup runs before the question, so it also happens when the user then answers Cancelar.
    LimpiezaSalida(app_);
    if (ui_->Mensaje("DESEA ABANDONAR EL SISTEMA", " SALIDA", Icono::Pregunta,
                     Botones::AceptarCancelar) == Respuesta::Aceptar) {
        Terminar();
        evento->accept();
    }
}

void principal::TrabajoTerminado() {
    if (!salir_al_terminar_) return;
    // No second question: the user already confirmed in closeEvent.
    LimpiezaSalida(app_);
    Terminar();
    // Re-enters closeEvent, which now accepts at once because Terminar set saliendo_.
    close();
}

void principal::Terminar() {
    inicial_->MostrarSalida();
    saliendo_ = true;
    emit Terminado();
}

}  // namespace torv::gui
