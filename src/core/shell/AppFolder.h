#pragma once
// The application folder APP: the companion files that must stand in it, the working folder
// tree under it, and the clean-up at exit.

#include <filesystem>
#include <string>
#include <vector>

namespace torv {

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
