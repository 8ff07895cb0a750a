#pragma once
// Declaration reports for the viewer tests: hand-made ones (title, two totals blocks, rubro
// lines) written encoded, and real ones made by torv-cli from a generated folder.

#include <filesystem>
#include <string>
#include <vector>

#include "gen/Generador.h"
#include "support/ReporteDJ.h"

namespace torv::test {

inline constexpr const char* kNombreReporte = "P40101_NV8135_0324_ON.DJ";

// Writes `lineas` encoded, one a line, into `ruta`.
void EscribirReporte(const std::filesystem::path& ruta, const std::vector<std::string>& lineas);

// The decoded lines of an encoded file.
std::vector<std::string> LeerReporte(const std::filesystem::path& ruta);

// Installs an application folder at `app` (employer of `opciones`, no internet date), generates
// the input tables under `carpeta` and verifies them with torv-cli; returns the report (.DJ).
std::filesystem::path GenerarDeclaracion(const std::filesystem::path& app,
                                         const std::filesystem::path& carpeta,
                                         const gen::Opciones& opciones);

// The analytic sheets the rubro lines of a report fill: 61 rows a sheet, the seven-line summary
// block never starting past row 53.
int HojasAnaliticasEsperadas(const std::vector<std::string>& rubros);

// A text with every run of blanks and line ends made one space.
std::string Compactar(const std::string& texto);

}  // namespace torv::test
