#pragma once
// The frame window: the menu "&Empleador", "&Acerca de", "&Salir", the work form INICIAL in the
// scroller SCROLADOR, the start-up order and the exit procedure. One frame per application
// folder: a second one is refused while the first holds the folder's lock.

#include <QMainWindow>
#include <filesystem>
#include <memory>
#include <optional>

#include "base/Regional.h"

class QAction;
class QScrollArea;

namespace torv {
class BloqueoApp;
}

namespace torv::gui {

class INICIAL;
class InteraccionVentanas;

class principal : public QMainWindow {
    Q_OBJECT
public:
    principal(std::filesystem::path app, Regional regional, QWidget* padre = nullptr);
    ~principal() override;

    // The start-up order: the single-instance lock, the companion files, the working folders,
    // the employer record, the about box, the server date, the spreadsheet label; then, when
    // `carpeta` is given, its verification (once the event loop runs). False when the program
    // must end (its message shown).
    bool Iniciar(const std::optional<std::filesystem::path>& carpeta = std::nullopt);

    INICIAL& Formulario() { return *inicial_; }

signals:
    // The user confirmed the exit: the program ends.
    void Terminado();

protected:
    void closeEvent(QCloseEvent* evento) override;

private:
    void MostrarEmpleador();
    void AcercaDe();
    void BloquearMenu(bool bloqueado);
    void TrabajoTerminado();
    void Terminar();

    std::filesystem::path app_;
    std::unique_ptr<InteraccionVentanas> ui_;
    std::unique_ptr<BloqueoApp> bloqueo_;
    QScrollArea* scrolador_;
    INICIAL* inicial_;
    QAction* emple_;
    QAction* acercade_;
    bool saliendo_ = false;
    bool salir_al_terminar_ = false;
};

}  // namespace torv::gui
