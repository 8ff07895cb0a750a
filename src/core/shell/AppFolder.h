#pragma once
// The application folder APP: where it is, the companion files that must stand in it, the
// working folder tree under it, and the clean-up at exit.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace torv {

// What the choice of APP looks at: the running program file, the folder given with --app, and
// the environment variables XDG_DATA_HOME and HOME ("" when unset).
struct EntornoApp {
    std::filesystem::path programa;
    std::optional<std::filesystem::path> elegida;
    std::string xdg_data_home;
    std::string home;
};

// The entorno of this process for the program file `programa` and the folder of --app.
EntornoApp EntornoDelProceso(const std::filesystem::path& programa,
                             const std::optional<std::filesystem::path>& elegida);

// The per-user data folder: $XDG_DATA_HOME/torv when that variable holds an absolute path,
// else $HOME/.local/share/torv; nullopt when neither can be used.
std::optional<std::filesystem::path> CarpetaDeUsuario(const EntornoApp& entorno);

// APP, absolute: the folder given with --app, as given; else the program's folder when it
// holds the required companion files and can be written (the portable form); else the per-user
// data folder. With `llenar` that folder is created and filled with the companion files when
// one is missing or another program version filled it (EMPLEADOR.TXT, TORV.INI and the working
// folders are left alone); without it nothing is written, for what only reads APP's settings.
// False with `error` set when the per-user folder cannot be placed or filled.
bool UbicarApp(const EntornoApp& entorno, bool llenar, std::filesystem::path& app,
               std::string& error);

// The eight working folders, in the order they are created.
extern const std::vector<std::string> kCarpetasTrabajo;

// The required companion files, in the order they are checked.
extern const std::vector<std::string> kArchivosCompanion;

// The names of the required companion files missing from APP, in check order.
std::vector<std::string> ArchivosFaltantes(const std::filesystem::path& app);

// "No se encuentran los sig. Archivos : " + CR CR + each missing name followed by CR.
std::string MensajeFaltantes(const std::vector<std::string>& faltantes);

// Creates each working folder that does not exist, in order.
void CrearCarpetasTrabajo(const std::filesystem::path& app);

// Exit clean-up: deletes ENVIOS\Ctrl_Addins_New and the four final tables in ENVIOS, each only
// if it exists.
void LimpiezaSalida(const std::filesystem::path& app);

}  // namespace torv
