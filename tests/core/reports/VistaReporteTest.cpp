// The report viewer's position: paging, line moves, growing and shrinking, searching again.
#include <gtest/gtest.h>

#include <sstream>

#include "base/ReporteErr.h"
#include "reports/VistaReporte.h"

namespace torv {
namespace {

// A report of `n` lines "linea 0" ... with `marcas` lines holding "MARCA".
ReporteFijo Reporte(int n, std::initializer_list<int> marcas = {}) {
    // Each line goes through LineaErr as an error-report record, and the whole text is read back
    // with the error-record length kLongitudRegistroErr, so the view works on the same kind of
    // report the program writes.
    std::ostringstream out;
    for (int i = 0; i < n; ++i) {
        bool marca = false;
        // A line is marked when any entry of `marcas` equals its index, so repeated or
        // out-of-range entries are harmless.
        for (int m : marcas) marca = marca || m == i;
        LineaErr(out, "linea " + std::to_string(i) + (marca ? " MARCA" : ""));
    }
    return ReporteFijo::DesdeBytes(out.str(), kLongitudRegistroErr);
}

// Takes the first 9 characters of the top visible line, or "" when nothing is visible. The later
// expectation "linea 1  " shows that the text after "linea 1" is padded with spaces.
std::string Primera(const VistaReporte& v) {
    return v.Visibles().empty() ? "" : v.Visibles().front().texto.substr(0, 9);
}

TEST(VistaReporte, AReportShorterThanThePageShowsAllAndOffersNoMovement) {
    const ReporteFijo r = Reporte(10);
    VistaReporte v(r);
    // 10 lines fit in the default 29-line page, so every line shows, nothing can move or grow, and
    // the percentage is already 100.
    EXPECT_EQ(v.Visibles().size(), 10u);
    EXPECT_FALSE(v.MovimientoHabilitado());
    EXPECT_EQ(v.Porcentaje(), 100);
    EXPECT_FALSE(v.PuedeAgrandar());
}

TEST(VistaReporte, MovesByLineAndByPage) {
    const ReporteFijo r = Reporte(100);
    VistaReporte v(r);
    EXPECT_TRUE(v.MovimientoHabilitado());
    // SiguienteLinea is the line just below the page, 0 + 29 = 29. Showing 29 of 100 lines gives
    // 29 percent.
    EXPECT_EQ(v.SiguienteLinea(), 29);
    EXPECT_EQ(v.Porcentaje(), 29);
    v.RetrocederLinea();  // already at the top
    EXPECT_EQ(v.PrimeraVisible(), 0);
    v.AvanzarLinea();
    EXPECT_EQ(v.PrimeraVisible(), 1);
    EXPECT_EQ(Primera(v), "linea 1  ");
    v.RetrocederLinea();
    EXPECT_EQ(v.PrimeraVisible(), 0);
    v.AvanzarPagina();
    EXPECT_EQ(v.PrimeraVisible(), 29);
    v.RetrocederPagina();  // from the second page back to line 0
    EXPECT_EQ(v.PrimeraVisible(), 0);
    v.AvanzarPagina();
    v.AvanzarPagina();
    // The pages start at 29 and then 58. A start of 87 would leave only 13 lines, so the position
    // is clamped to 100 - 29 = 71.
    v.AvanzarPagina();  // 87 > 100 - 29: the last page is always full
    EXPECT_EQ(v.PrimeraVisible(), 71);
    EXPECT_EQ(v.Visibles().size(), 29u);
    EXPECT_EQ(v.Porcentaje(), 100);
    v.AvanzarLinea();  // at the end
    EXPECT_EQ(v.PrimeraVisible(), 71);
    // Going to the first page and then the last lands on the same clamped start, 71.
    v.PaginaInicial();
    v.PaginaFinal();
    EXPECT_EQ(v.PrimeraVisible(), 71);
    EXPECT_EQ(v.Visibles().back().texto.substr(0, 8), "linea 99");
}

TEST(VistaReporte, ThePageGrowsAndShrinksButNotBelowElevenLines) {
    const ReporteFijo r = Reporte(40);
    VistaReporte v(r);
    v.AvanzarLinea();
    // The page grows to 30 lines while the top line stays at 1.
    v.AgregarLinea();
    EXPECT_EQ(v.LineasPagina(), 30);
    EXPECT_EQ(v.PrimeraVisible(), 1);
    EXPECT_EQ(v.Visibles().size(), 30u);
    // QuitarLinea returns false once the page is at kLineasMinimas (11 here), which ends the empty
    // loop.
    while (v.QuitarLinea()) {
    }
    EXPECT_EQ(v.LineasPagina(), VistaReporte::kLineasMinimas);
    EXPECT_FALSE(v.QuitarLinea());
    EXPECT_EQ(v.PrimeraVisible(), 1);
    EXPECT_EQ(v.Visibles().size(), 11u);
}

TEST(VistaReporte, SearchingAgainFromThePositionFindsTheNextHitAlsoOnTheNextLine) {
    // Hits in the middle and on consecutive lines near the end of the report.
    const ReporteFijo r = Reporte(100, {40, 41, 95, 96});
    VistaReporte v(r);
    // A fresh search (true) starts from the top and matches "MARCA" in any case. The hit becomes
    // the top line.
    EXPECT_EQ(v.Buscar("marca", true), 40);
    EXPECT_EQ(v.PrimeraVisible(), 40);
    // A repeated search (false) starts just after the current top line, so the adjacent hit 41 is
    // found.
    EXPECT_EQ(v.Buscar("marca", false), 41);
    EXPECT_EQ(v.Buscar("marca", false), 95);
    EXPECT_EQ(v.Buscar("marca", false), 96);
    EXPECT_EQ(v.PrimeraVisible(), 96);
    EXPECT_EQ(v.Buscar("marca", false), std::nullopt);  // no more: the view stays
    EXPECT_EQ(v.PrimeraVisible(), 96);
    EXPECT_EQ(v.Buscar("marca", true), 40);
    EXPECT_EQ(v.Buscar("no esta", true), std::nullopt);
    EXPECT_EQ(v.PrimeraVisible(), 40);
}

TEST(VistaReporte, PrintRangesAreTheReportFromThePositionOrThePage) {
    const ReporteFijo r = Reporte(100);
    VistaReporte v(r);
    v.MostrarDesde(30);
    const auto completo = v.LineasImpresion(RangoImpresion::Completo);
    EXPECT_EQ(completo.size(), 100u);
    const auto desde = v.LineasImpresion(RangoImpresion::DesdePosicion);
    ASSERT_EQ(desde.size(), 70u);
    EXPECT_EQ(desde.front().texto.substr(0, 8), "linea 30");
    const auto pagina = v.LineasImpresion(RangoImpresion::PaginaVisible);
    ASSERT_EQ(pagina.size(), 29u);
    EXPECT_EQ(pagina.back().texto.substr(0, 8), "linea 58");
}

}  // namespace
}  // namespace torv
