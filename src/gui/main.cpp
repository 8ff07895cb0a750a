// torv [--app CARPETA] [CARPETA_A_VERIFICAR]: the desktop program.

#include <QApplication>
#include <QMessageBox>
#include <filesystem>
#include <iostream>

#include "gui/Aplicacion.h"
#include "gui/shell/principal.h"

int main(int argc, char** argv) {
    // Console-only options print their text and exit 0 before any QApplication exists.
    if (const auto texto = torv::gui::TextoDeConsola({argv + 1, argv + argc})) {
        std::cout << *texto;
        return 0;
    }
    QApplication aplicacion(argc, argv);
    torv::gui::PrepararAplicacion(aplicacion);
    std::error_code ec;
    // The program's own path comes from /proc/self/exe when that can be read, and otherwise from
    // argv[0] made absolute.
    auto programa = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) programa = std::filesystem::absolute(argv[0]);
    // The argument list after the program name goes to LeerOpciones.
    const auto opciones = torv::gui::LeerOpciones(aplicacion.arguments().mid(1), programa);
    // On bad options, an error box with the usage line appears and the program exits with 2.
    if (!opciones.error.empty()) {
        QMessageBox::critical(nullptr, "TORV",
                              QString::fromStdString(opciones.error) +
                                  "\n\nuso: torv [--app CARPETA] [CARPETA_A_VERIFICAR]");
        return 2;
    }
    torv::gui::principal ventana(opciones.app, torv::gui::RegionalDelSistema());
    // The connection is queued, so quit runs from the event loop; a Terminado emitted before exec
    // starts still ends the loop once it runs.
    QObject::connect(&ventana, &torv::gui::principal::Terminado, &aplicacion, &QApplication::quit,
                     Qt::QueuedConnection);
    ventana.show();
    // A failed start returns 1 without entering the event loop.
    if (!ventana.Iniciar(opciones.carpeta)) return 1;
    return aplicacion.exec();
}
