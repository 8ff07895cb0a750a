#pragma once
// What every order goes through: the check of TORV.INI (an error refuses the order, a file
// others can read is warned of), the lock on APP for the orders that write into it (a second one
// is refused at once), and the file-system failures of a run told in Spanish (exit 1).

#include <iosfwd>
#include <string_view>

#include "cli/Cli.h"

namespace torv::cli {

using FuncionOrden = int (*)(const Orden&, std::ostream&, std::ostream&);

// True for the orders that write into APP and so run alone on it.
bool EscribeEnApp(std::string_view nombre);

// Runs `funcion` for `orden` under those rules.
int EjecutarOrden(const Orden& orden, FuncionOrden funcion, std::ostream& out, std::ostream& err);

}  // namespace torv::cli
