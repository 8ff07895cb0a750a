#pragma once
// "Datos del Empleador": the six boxes of EMPLEADOR.TXT with their key filters and lengths,
// Enter as Tab; "Confirmar" checks and writes through the core, focusing the failing box, then
// reports the new record and closes. "Salir" and " Cerrar " close without saving. Not modal.

#include <QDialog>
#include <array>
#include <filesystem>

#include "shell/Empleador.h"

namespace torv {
class Interaccion;
}

namespace torv::gui {

class CajaTexto;

class EMPLEADOR : public QDialog {
    Q_OBJECT
public:
    EMPLEADOR(std::filesystem::path app, Interaccion& ui, QWidget* padre = nullptr);

signals:
    // The record written by "Confirmar".
    void Confirmado(const torv::Empleador& empleador);

private:
    void Confirmar();

    std::filesystem::path app_;
    Interaccion& ui_;
    std::array<CajaTexto*, 6> text1_{};
};

}  // namespace torv::gui
