#pragma once
// What the desktop program takes from its surroundings: the command line (`--app DIR` and the
// folder to verify), the regional settings of the system locale, and the application-wide
// fonts (Liberation Sans for the forms' Arial, Liberation Mono for Courier New).

#include <QStringList>
#include <filesystem>
#include <optional>
#include <string>

#include "base/Regional.h"

class QApplication;

namespace torv::gui {

struct OpcionesInicio {
    std::filesystem::path app;                     // APP, absolute
    std::optional<std::filesystem::path> carpeta;  // the folder to verify at start
    std::string error;                             // a command line that could not be read
};

// `torv [--app DIR] [CARPETA]`; APP defaults to the folder of `programa`.
OpcionesInicio LeerOpciones(const QStringList& argumentos, const std::filesystem::path& programa);

// The decimal and thousands separators and the date and time patterns of the system locale.
Regional RegionalDelSistema();

// Names the application and sets the forms' font.
void PrepararAplicacion(QApplication& aplicacion);

}  // namespace torv::gui
