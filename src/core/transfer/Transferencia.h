#pragma once
// Delivering one declaration package: by FTP to the institute's server (the only route that
// counts as a presentation, ending in the acknowledgment of receipt), or by copy to a folder
// for the user's own keeping. Every check stops the route at its first failure, after telling
// the user through Interaccion.

#include <filesystem>
#include <string>
#include <vector>

#include "base/Regional.h"
#include "base/Settings.h"

namespace torv {

class Interaccion;

enum class ResultadoEnvio {
    Enviado,    // uploaded, the server holds it under its name and size, receipt written
    Rechazado,  // a check refused the package, the user declined a question or cancelled
    Fallido,    // connecting, uploading or writing the receipt failed
};

// The four declaration files a package must hold besides the final tables, named from the
// package name ("P40101_AB12_122026_ON.ZIP" -> "P40101_NVAB12_1226_ON.DJ", ".DJ1", ".DJ2",
// ".XLS").
std::vector<std::string> ArchivosDeclaracion(const std::string& paquete);

// The FTP route for the package at `paquete`: version mark, contents, the size question, then
// connect with the [ftp] settings (a relative ca_archivo is taken in APP), server version,
// earlier submissions, upload into /TORVTRF through a temporary name, the check that the server
// holds it with its local size, the receipt in APP/RECIBOS (shown in the receipt viewer) and
// disconnect. Status lines and upload progress go through Interaccion.
ResultadoEnvio EnviarPorFtp(const std::filesystem::path& app, const std::filesystem::path& paquete,
                            const std::string& empleador, const Settings& settings,
                            const Regional& regional, Interaccion& ui);

enum class ResultadoCopia { Copiado, Rechazado, Fallido };

// The disk copy: asks, asks again before replacing a file of the same name in `carpeta`, and
// copies (through a temporary name, so a failed copy leaves any earlier file as it was).
ResultadoCopia CopiarADispositivo(const std::filesystem::path& paquete,
                                  const std::filesystem::path& carpeta, Interaccion& ui);

}  // namespace torv
