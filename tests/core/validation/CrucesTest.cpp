/*
 * Tests stage 2, the cross checks between AFILIADO, REVISTA and SALARIO. Each test writes the
 * tables into an input folder, generates the transient tables with CrearTablasTrans, then runs
 * EjecutarEtapa2 into a string stream. The report is split into 84-byte lines (80 characters of
 * text plus a 4-character code) and compared with a report assembled from the fixed header and the
 * five sections. Each section holds its own findings. A last test checks the contribution rate per
 * framework.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "base/Text.h"
#include "declaration/CrearTablasTrans.h"
#include "support/Fakes.h"
#include "support/Tablas.h"
#include "validation/ColecSAR.h"
#include "validation/Cruces.h"

namespace torv {
namespace {

using test::Fila;

Fila Afiliado(const std::string& cuil) {
    return {{"CUIL", cuil}};
}

Fila Cargo(const std::string& cuil, const std::string& encprev, const std::string& modrev,
           double ncargo) {
    return {{"CUIL", cuil}, {"ENCPREV", encprev}, {"MODREV", modrev}, {"NCARGO", ncargo}};
}

Fila Linea(const std::string& cuil, double ncargo, const std::string& encprev,
           const std::string& modrev, const std::string& tipconc, double importe) {
    return {{"CUIL", cuil},     {"NCARGO", ncargo},   {"ENCPREV", encprev},
            {"MODREV", modrev}, {"TIPCONC", tipconc}, {"IMPORTE", importe}};
}

// Pads the text to 80 columns and appends the code, so L("", "1000") is 80 blanks followed by
// "1000".
std::string L(const std::string& texto, const char* codigo) {
    return PadRight(texto, 80) + codigo;
}

// Each report line must end in CRLF and hold exactly 84 bytes before conversion. The line is
// converted from Windows-1252 to UTF-8 so it can be compared with literals such as "Nº".
std::vector<std::string> Lineas(const std::string& reporte) {
    std::vector<std::string> out;
    std::size_t inicio = 0;
    while (inicio < reporte.size()) {
        const auto fin = reporte.find("\r\n", inicio);
        EXPECT_NE(fin, std::string::npos);
        out.push_back(Cp1252ToUtf8(reporte.substr(inicio, fin - inicio)));
        EXPECT_EQ(fin - inicio, 84u) << out.back();
        inicio = fin + 2;
    }
    return out;
}

class Etapa2 : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(app());
        std::filesystem::create_directories(entrada());
        form.directorio = entrada().string() + "/";
    }
    std::filesystem::path app() const { return dir / "APP"; }
    // The input folder name holds a blank and an apostrophe, so every stage 2 run here goes
    // through such a path.
    std::filesystem::path entrada() const { return dir / "it's input"; }

    // Builds the transient tables and runs stage 2; returns the report lines.
    std::vector<std::string> Ejecutar(bool& ok) {
        // The transient tables must exist before stage 2 runs, so their generation is expected to
        // succeed first; `ok` receives the stage's own result.
        EXPECT_TRUE(CrearTablasTrans(app(), ui).Generar(form));
        std::ostringstream reporte;
        ok = EjecutarEtapa2(app(), reporte, Regional::Argentina(), form, ui);
        return Lineas(reporte.str());
    }

    test::TempDir dir;
    test::RecordingInteraccion ui;
    test::FakeFormulario form;
};

// The four lines that open every stage 2 report, before any section.
std::vector<std::string> Cabecera() {
    return {L("", "1000"), L(std::string(63, '_'), "1000"), L("", "1000"),
            L("   ETAPA 2) CONTROL DE INCONSISTENCIAS (AGENTES - DOCUMENTOS - OTROS)", "1001")};
}

// The five sections in report order: CUILs missing from AFILIADO, positions missing from REVISTA,
// repeated CUILs, repeated positions, and contribution or net-pay differences. The hallazgos
// passed to Esperado are indexed in this same order.
std::vector<std::vector<std::string>> Secciones() {
    return {
        {L("", "1000"), L("CUILES existentes en SALARIO y no en AFILIADO", "1001"),
         L(std::string(49, '~'), "1001")},
        {L("", "1000"), L("Cargos existentes en SALARIO y no en REVISTA", "1001"),
         L(std::string(44, '~'), "1001"),
         L(" Nº de CUIL  Enc. Prev.   Mod. Rev.   Nº de Cargo   ", "1000")},
        {L("", "1000"), L("CUILES repetidos en AFILIADO", "1001"), L(std::string(49, '~'), "1000"),
         L("Nº de CUIL                Cantidad", "1000")},
        {L("", "1000"), L("Cargos repetidos en REVISTA", "1001"), L(std::string(49, '~'), "1001"),
         L(" Nº de CUIL  Enc. Prev.   Mod. Rev.   Nº de Cargo Cantidad", "1000")},
        {L("", "1000"),
         L("Diferencias - Aportes Personales y/o calidad del Tipo de Concepto LIQ informado",
           "1001"),
         L(std::string(80, '~'), "1000"),
         L(" Nº de CUIL  Nº Cargo      Declarado       Calculado       Diferencia  Novedad",
           "1000")},
    };
}

// `hallazgos` needs one entry per section. After a section's findings come a blank line and a
// summary: the "no inconsistencies" line when it is empty, otherwise the count, so two findings
// give "Se han detectado 2 errores.".
std::vector<std::string> Esperado(const std::vector<std::vector<std::string>>& hallazgos) {
    auto out = Cabecera();
    const auto secciones = Secciones();
    for (std::size_t i = 0; i < secciones.size(); ++i) {
        out.insert(out.end(), secciones[i].begin(), secciones[i].end());
        for (const auto& h : hallazgos[i]) out.push_back(L(h, "1000"));
        out.push_back(L("", "1000"));
        out.push_back(
            hallazgos[i].empty()
                ? L("    -No se han hallado inconsistencias-", "1001")
                : L("Se han detectado " + std::to_string(hallazgos[i].size()) + " errores.",
                    "1001"));
    }
    return out;
}

// Framework 05 uses rate 0.18. That makes 180 the expected contribution on 1000 and 1000 - 180 =
// 820 the expected net pay, so every section stays empty.
TEST_F(Etapa2, CleanTablesPassEveryCheck) {
    test::EscribirTabla(entrada(), LayoutAfiliado(), {Afiliado("20000000001")});
    test::EscribirTabla(entrada(), LayoutRevista(), {Cargo("20000000001", "05", "T", 1)});
    test::EscribirTabla(entrada(), LayoutSalario(),
                        {Linea("20000000001", 1, "05", "T", "RCA", 1000),
                         Linea("20000000001", 1, "05", "T", "DPS", 180),
                         Linea("20000000001", 1, "05", "T", "LIQ", 820)});
    bool ok = false;
    EXPECT_EQ(Ejecutar(ok), Esperado({{}, {}, {}, {}, {}}));
    EXPECT_TRUE(ok);
    EXPECT_TRUE(ui.mensajes.empty());
}

// b's SALARIO position (01, P, 1) has no match in REVISTA, which holds modality T. b still raises
// no contribution finding: 14% of 100 is 14 and 100 - 14 is 86, which shows the lower-case concept
// types are read. e appears three times in AFILIADO and its position (03, T, 7) twice in REVISTA.
TEST_F(Etapa2, EveryCheckReportsItsFindings) {
    const std::string a = "20000000001", b = "20000000002", c = "20000000003", d = "20000000004",
                      e = "20000000005", f = "20000000006";
    test::EscribirTabla(
        entrada(), LayoutAfiliado(),
        {Afiliado(a), Afiliado(b), Afiliado(e), Afiliado(e), Afiliado(e), Afiliado(f)});
    test::EscribirTabla(entrada(), LayoutRevista(),
                        {Cargo(a, "05", "T", 1), Cargo(a, "05", "T", 2), Cargo(b, "01", "T", 1),
                         Cargo(d, "01", "T", 1), Cargo(e, "03", "T", 7), Cargo(e, "03", "T", 7),
                         Cargo(f, "15", "T", 1)});
    test::EscribirTabla(
        entrada(), LayoutSalario(),
        {
            // a, position 1: personal contribution 0.60 above 18% of 1000.
            Linea(a, 1, "05", "T", "RCA", 1000),
            Linea(a, 1, "05", "T", "DPS", 180.60),
            Linea(a, 1, "05", "T", "LIQ", 819.40),
            // a, position 2: 0.40 below the rate, net pay in two LIQ lines: no finding.
            Linea(a, 2, "05", "T", "RCA", 1000),
            Linea(a, 2, "05", "T", "DPS", 180.40),
            Linea(a, 2, "05", "T", "LIQ", 400),
            Linea(a, 2, "05", "T", "LIQ", 419.60),
            // b: paid as modality P while REVISTA holds T; types typed in lower case.
            Linea(b, 1, "01", "P", "rca", 100),
            Linea(b, 1, "01", "P", "dps", 14),
            Linea(b, 1, "01", "P", "liq", 86),
            // c: framework 12 and not in AFILIADO nor REVISTA: never looked at.
            Linea(c, 1, "12", "T", "RCA", 500),
            // d: not in AFILIADO, no net-pay line.
            Linea(d, 1, "01", "T", "RCA", 100),
            Linea(d, 1, "01", "T", "DPS", 14),
            // f: framework 15 is never checked for contributions.
            Linea(f, 1, "15", "T", "RCA", 100),
            Linea(f, 1, "15", "T", "DPS", 99),
        });
    bool ok = true;
    const auto lineas = Ejecutar(ok);
    EXPECT_FALSE(ok);
    // Fills the 4 remaining columns of the position number plus the three 16-column amount
    // columns, which stay empty for a "Sin LIQ" finding.
    const std::string blancos52(52, ' ');
    EXPECT_EQ(lineas, Esperado({
                          {d},
                          {b + "     01           P            0001"},
                          {e + std::string(18, ' ') + "     3"},
                          {e + "     03           T            0007" + "     " + "     2"},
                          {a + "       1    " + "        180,60  " + "        180,00  " +
                               "          0,60  Dif. Ap",
                           d + "       1" + blancos52 + "Sin LIQ"},
                      }));
}

// The contribution base here is RCA alone. Framework 01 gives 0.14 × 123456.78 = 17283.9492, which
// matches the declared 17283.95, so no "Dif. Ap" appears. RSA does enter the calculated net pay.
// Amounts are printed with Argentine separators.
TEST_F(Etapa2, NetPayDifferenceIsReported) {
    test::EscribirTabla(entrada(), LayoutAfiliado(), {Afiliado("20000000001")});
    test::EscribirTabla(entrada(), LayoutRevista(), {Cargo("20000000001", "01", "T", 12)});
    test::EscribirTabla(entrada(), LayoutSalario(),
                        {Linea("20000000001", 12, "01", "T", "RCA", 123456.78),
                         Linea("20000000001", 12, "01", "T", "RSA", 1000),
                         Linea("20000000001", 12, "01", "T", "DPS", 17283.95),
                         Linea("20000000001", 12, "01", "T", "LIQ", 100000)});
    bool ok = true;
    const auto lineas = Ejecutar(ok);
    EXPECT_FALSE(ok);
    // Net pay 123456.78 + 1000 - 17283.95 = 107172.83; difference 7172.83.
    EXPECT_EQ(lineas, Esperado({{},
                                {},
                                {},
                                {},
                                {"20000000001      12    " + std::string("    100.000,00  ") +
                                 "    107.172,83  " + "      7.172,83  Dif. Lq"}}));
}

// Without REVISTA, generating the transient tables fails with an opening-error message whose title
// starts with a blank. Stage 2 run on the same folder afterwards also fails.
TEST_F(Etapa2, AMissingTransientTableFailsTheStage) {
    test::EscribirTabla(entrada(), LayoutAfiliado(), {Afiliado("20000000001")});
    test::EscribirTabla(entrada(), LayoutSalario(), {Linea("20000000001", 1, "01", "T", "LIQ", 0)});
    EXPECT_FALSE(CrearTablasTrans(app(), ui).Generar(form)) << "REVISTA is missing";
    ASSERT_FALSE(ui.mensajes.empty());
    EXPECT_EQ(ui.mensajes.front().titulo, " Error de Apertura");
    std::ostringstream reporte;
    EXPECT_FALSE(EjecutarEtapa2(app(), reporte, Regional::Argentina(), form, ui));
}

// Frameworks not in the rate table (0, 12, 99) give rate 0.
TEST(ValidarAportesPers, RatesByFramework) {
    const std::pair<double, double> casos[] = {{1, 0.14},  {2, 0.16}, {5, 0.18}, {8, 0.15},
                                               {11, 0.18}, {0, 0.0},  {12, 0.0}, {99, 0.0}};
    for (const auto& [ecprev, tasa] : casos) {
        EXPECT_DOUBLE_EQ(ValidarAportesPers::Tasa(ecprev), tasa) << ecprev;
    }
}

}  // namespace
}  // namespace torv
