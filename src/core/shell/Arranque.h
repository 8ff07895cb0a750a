#pragma once
// What a front end does at start before it waits for the user: the companion check (one message
// lists every missing file), the working folders, the employer record or its warning; and the
// server date, from the internet or, failing that, from the user.

#include <filesystem>
#include <optional>
#include <string>

#include "base/Settings.h"
#include "shell/Empleador.h"

namespace torv {

class Interaccion;

struct Arranque {
    bool ok = false;                     // false: the program must end (its message was shown)
    std::optional<Empleador> empleador;  // nullopt: EMPLEADOR.TXT is missing (warned)
};

// Companion files, working folders and the employer record, in this order; every failure is
// told through `ui` ("No se encuentran los sig. Archivos : ...", the folder that could not be
// made, a record that cannot be read or fails the checks of "Confirmar", "NO HAY DATOS DEL
// EMPLEADOR. ..." when there is none).
Arranque ComprobarArranque(const std::filesystem::path& app, Interaccion& ui);

// The server date "dd/mm/yyyy": the internet date of `settings` as the local day of its time
// zone; when none is obtained, the date the user gives through Interaccion::PedirFecha; "" when
// the user gives none.
std::string FechaServidor(const Settings& settings, Interaccion& ui);

}  // namespace torv
