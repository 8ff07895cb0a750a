#pragma once
// Ctrl-C on the command line: the first SIGINT asks the running order to cancel at its next
// record boundary, as the desktop program's "Cancelar" does.

namespace torv::cli {

// Installs the SIGINT handler.
void AtenderInterrupcion();

// True once the user pressed Ctrl-C.
bool InterrupcionPedida();

}  // namespace torv::cli
