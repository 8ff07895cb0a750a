#pragma once
// Completing a declaration's package: the report, its two adjustment files and its concept
// workbook are added to the package built at generation time (same password), the package's
// content is checked and the version mark is written once. Every step is told through
// Interaccion with the system's own messages.

#include <filesystem>
#include <string>
#include <string_view>

#include "base/Settings.h"

namespace torv {

class Interaccion;

// The names derived from a declaration report name such as "000123_NV0456_0726_OL.DJ".
struct NombresDeclaracion {
    std::string paquete;      // "000123_0456_072026_OL.ZIP" (the year gains "20")
    std::string verificador;  // "0456"
    std::string base;         // "000123_NV0456_0726_OL", the report name without ".DJ"
};
NombresDeclaracion DerivarNombres(std::string_view reporte);

// Creates each missing adjustment file of the report's two summary sheets,
// APP/REPORTES_OK/<reporte>1 and <reporte>2, holding one line: the encoded "0".
void CrearArchivosAjuste(const std::filesystem::path& app, const std::string& reporte);

// Adds APP/REPORTES_OK/<reporte> (.DJ, .DJ1, .DJ2) and APP/REPORTES_REMUN/<base>.XLS to the
// package APP/ENVIOS/<paquete>, checks its eight members and marks it with the program version
// unless it carries the mark already. `reporte` is the report's file name (a path is reduced to
// its name). True when the package holds the eight members and the mark.
bool AdicionarZip(const std::filesystem::path& app, const std::string& reporte,
                  const Settings& settings, Interaccion& ui);

}  // namespace torv
