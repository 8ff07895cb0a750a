#pragma once
// One desktop program on a fresh application folder for a test: the companion files, TORV.INI
// without an internet date (so start-up asks for it), optionally the employer record; then the
// frame started the way a user sees it, answering the about box and the date dialog.

#include <QString>
#include <filesystem>
#include <memory>
#include <optional>

#include "Respondedor.h"
#include "gen/Generador.h"
#include "support/Fakes.h"

class QWidget;

namespace torv::gui {
class principal;
}

namespace torv::test {

class Programa {
public:
    // Installs APP under a temporary folder; `empleador`: write the generator's employer record.
    explicit Programa(bool empleador = true);
    ~Programa();

    std::filesystem::path app() const { return dir_.path() / "APP"; }
    const TempDir& dir() const { return dir_; }
    gen::Opciones& opciones() { return opciones_; }

    // Creates the frame, shows it and runs its start-up with `respondedor` answering; the about
    // box is closed by a key press and the date dialog accepted with `fecha`. Returns what
    // Iniciar returned.
    bool Iniciar(Respondedor& respondedor, const QString& fecha = "15/03/2024");
    gui::principal& ventana() { return *ventana_; }

    // The control of object name `nombre` in the frame.
    template <typename T>
    T* Control(const QString& nombre) const;

    // Chooses `carpeta` in Dir1 as a user does: highlights it and presses Enter.
    void ElegirCarpeta(const std::filesystem::path& carpeta);

private:
    TempDir dir_;
    gen::Opciones opciones_;
    std::unique_ptr<gui::principal> ventana_;
};

// The start-up answers of a user: a key on the about box, the date accepted.
void RespuestasDeInicio(Respondedor& respondedor, const QString& fecha);

}  // namespace torv::test

#include "gui/shell/principal.h"

template <typename T>
T* torv::test::Programa::Control(const QString& nombre) const {
    return ventana_->findChild<T*>(nombre);
}
