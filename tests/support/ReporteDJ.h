#pragma once
// Hand-made declaration reports for the tests of the sheets and the viewer: a title, the two
// totals blocks and the rubro lines given, written with the report's line encoding.

#include <filesystem>
#include <string>
#include <vector>

namespace torv::test {

// The title line of the hand-made reports.
extern const char* const kTituloReporte;

// The decoded lines of a report: title, "FIN TITULO" + `version`, the totals block twice, then
// `rubros`.
std::vector<std::string> Reporte(
    const std::vector<std::string>& rubros,
    const std::vector<std::string>& totales = {"1;3;1000,5;40,02;48,02", "13;2;2000;80;96"},
    const std::string& version = "TORV DDJJ v 150");

// `n` concept lines, then the summary block of seven lines when `resumen`.
std::vector<std::string> Rubros(int n, bool resumen);

// The lines encoded, each followed by CR LF.
std::string Codificado(const std::vector<std::string>& lineas);

}  // namespace torv::test
