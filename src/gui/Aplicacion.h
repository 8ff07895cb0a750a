#pragma once
// What the desktop program takes from its surroundings: the command line (`--app DIR` and the
// folder to verify), the regional settings of the system locale, and the application-wide
// fonts (Liberation Sans for the forms' Arial, Liberation Mono for Courier New).

#include <QStringList>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "base/Regional.h"

class QApplication;

namespace torv::gui {

struct OpcionesInicio {
    std::filesystem::path app;                     // APP, absolute
    std::optional<std::filesystem::path> carpeta;  // the folder to verify at start
    std::string error;                             // a command line that could not be read
};

// `torv [--app DIR] [CARPETA]`; without --app, APP by the rule of UbicarApp for `programa`
// (a per-user folder is filled on its first start).
OpcionesInicio LeerOpciones(const QStringList& argumentos, const std::filesystem::path& programa);

// What `torv --help` or `torv --version` print instead of opening a window; nullopt when the
// command line asks for neither. Read before any window exists, so it needs no display.
std::optional<std::string> TextoDeConsola(const std::vector<std::string>& argumentos);

// The decimal and thousands separators and the date and time patterns of the system locale.
Regional RegionalDelSistema();

// Names the application and sets the forms' font.
void PrepararAplicacion(QApplication& aplicacion);

}  // namespace torv::gui
