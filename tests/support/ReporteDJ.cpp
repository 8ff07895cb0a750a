/*
 * Builds the lines of a test report: a fixed title, a FIN TITULO line carrying the version, the
 * totals block twice with each copy closed by FIN DECTOTAL;5;4, then the rubric lines. Rubros
 * makes numbered concept lines with an optional summary, and Codificado encodes lines with CRLF
 * endings.
 */
#include "support/ReporteDJ.h"

#include "base/CodificacionLineas.h"

namespace torv::test {

const char* const kTituloReporte =
    "P40101;MUNICIPALIDAD DE PEÑA;1;1;2024/03;Original;Normal;02/04/2024 09:30:00;8135;1;"
    "30-12345678-1";

std::vector<std::string> Reporte(const std::vector<std::string>& rubros,
                                 const std::vector<std::string>& totales,
                                 const std::string& version) {
    std::vector<std::string> l = {kTituloReporte, "FIN TITULO" + version};
    // The totals block and its closing line are added twice, both copies before the rubros.
    for (int b = 0; b < 2; ++b) {
        l.insert(l.end(), totales.begin(), totales.end());
        l.push_back("FIN DECTOTAL;5;4");
    }
    l.insert(l.end(), rubros.begin(), rubros.end());
    return l;
}

std::vector<std::string> Rubros(int n, bool resumen) {
    std::vector<std::string> r;
    for (int i = 0; i < n; ++i) r.push_back("C" + std::to_string(i) + ";Concepto;1;10;0;7");
    // With resumen, the n concept lines are followed by 7 more: a summary heading, a line of blank
    // fields and five "Rubro i" lines.
    if (resumen) {
        r.push_back(" ;RESUMEN POR TOTALES  (Agentes : 5); ; ;1;8");
        r.push_back(" ; ; ; ;0;7");
        for (int i = 0; i < 5; ++i) r.push_back("Rubro " + std::to_string(i) + ";S; ;10;1;8");
    }
    return r;
}

std::string Codificado(const std::vector<std::string>& lineas) {
    std::string out;
    // Each line is encoded on its own and ended with CRLF, so two lines give two CRLF-ended
    // records.
    for (const auto& l : lineas) out += CodificarTexto(l) + "\r\n";
    return out;
}

}  // namespace torv::test
