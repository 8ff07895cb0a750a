/*
 * Checks the declaration report that DecJur::GrabarDJT writes into REPORTES_OK and the workbook
 * call that comes after it. The fixture feeds twelve fixed salary lines for four agents through
 * AcumularTotales and then AcumularDetalle, sets the title and installs a generator that records
 * its arguments. Tests then decode the written file with LeerReporte and compare it with the lines
 * built by ReporteEsperado and Rubro. Further tests block the folder, the report name or its .tmp
 * sibling to check that a failure leaves no stray file and skips the workbook. A second group
 * checks that amounts are summed exactly through ImporteExacto.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "base/Text.h"
#include "declaration/DecJur.h"
#include "declaration/ImporteExacto.h"
#include "support/Fakes.h"

namespace torv {
namespace {

// Report file name given to GrabarDJT; the report lands in REPORTES_OK under exactly this name,
// and the real workbook test expects the same stem with .XLS.
const char* const kReporte = "P40101_NV8135_0324_ON.DJ";

// Our own reading of the report encoding: three digits per character, code plus one, CR LF
// after each line; the text is Windows-1252.
std::vector<std::string> LeerReporte(const std::filesystem::path& archivo) {
    // Reads the whole file as raw bytes so the CR LF pairs and the digit groups are seen
    // unaltered.
    const std::string bytes = test::ReadFile(archivo);
    std::vector<std::string> lineas;
    std::size_t inicio = 0;
    while (inicio < bytes.size()) {
        const std::size_t fin = bytes.find("\r\n", inicio);
        // A last line without CR LF fails the test and stops decoding, so its digits are never
        // returned as a line.
        EXPECT_NE(fin, std::string::npos) << "last line without CR LF";
        if (fin == std::string::npos) break;
        const std::string grupos = bytes.substr(inicio, fin - inicio);
        // Every character takes exactly three digits, so a line length not divisible by three
        // means a broken group.
        EXPECT_EQ(grupos.size() % 3, 0u);
        std::string cp1252;
        EXPECT_EQ(grupos.find_first_not_of("0123456789"), std::string::npos);
        for (std::size_t i = 0; i + 3 <= grupos.size(); i += 3) {
            // Undoes the code-plus-one shift: the group 071 gives 71 - 1 = 70, the letter F;
            // groups such as 244 give the Windows-1252 byte 243, ó.
            cp1252 += static_cast<char>(std::stoi(grupos.substr(i, 3)) - 1);
        }
        // Converted to UTF-8 so the lines compare directly with the UTF-8 literals of
        // ReporteEsperado, such as PEÑA and Código.
        lineas.push_back(Cp1252ToUtf8(cp1252));
        // Skips both bytes of CR LF so the next search starts on the following line.
        inicio = fin + 2;
    }
    return lineas;
}

// Builds one salary line from its seven fields, in the order they are written in kLineas.
LineaSalario Linea(const std::string& cuil, const std::string& encprev, const std::string& modrev,
                   const std::string& tipconc, const std::string& codcemp,
                   const std::string& descri, double importe) {
    LineaSalario l;
    l.CUIL = cuil;
    l.ENCPREV = encprev;
    l.MODREV = modrev;
    l.TIPCONC = tipconc;
    l.CODCEMP = codcemp;
    l.DESCRI = descri;
    l.IMPORTE = importe;
    return l;
}

// Eleven title fields passed to DecJur::titulo; the report's first line is these fields joined by
// ';', and the workbook generator must receive them unchanged.
const std::vector<std::string> kTitulo = {
    "P40101", "MUNICIPALIDAD DE PEÑA", "1",    "1", "2024/03",      "ORIGINAL",
    "NORMAL", "15/04/2024 10:20:30",   "8135", "1", "30-99999999-7"};

// Four agents: two of code 1 (one through ENCPREV 16), one of code 8, one under contract
// (code 2, modality C -> 14). No RSA lines.
const std::vector<LineaSalario> kLineas = {
    Linea("20111111112", "01", "P", "RCA", "0001", "SUELDO BASICO  ", 1000.25),
    Linea("20111111112", "01", "P", "DPS", "0500", "APORTE JUBILATORIO", 140.04),
    Linea("20111111112", "01", "P", "DAS", "0600", "IOMA", 48.01),
    Linea("20111111112", "01", "P", "LIQ", "0999", "LIQUIDO", 860),
    Linea("20222222223", "16", "p", "RCA", "0001", "SUELDO", 2000),
    Linea("20222222223", "16", "p", "AFA", "0300", "HIJO", 50),
    Linea("20222222223", "16", "p", "DES", "0700", "CUOTA SINDICAL", 20.5),
    Linea("27333333334", "08", "P", "RCA", "0001", "SUELDO", 3000),
    Linea("27333333334", "08", "P", "DPS", "0500", "APORTE", 450),
    Linea("27333333334", "08", "P", "DAS", "0600", "IOMA", 144),
    Linea("27444444445", "02", "C", "RCA", "0002", "BASICO DOCENTE", 1500.5),
    Linea("27444444445", "02", "C", "DIP", "0501", "APORTE DIF", 240.08),
};

// Expected lines of one rubro block: its heading, the column titles, a separator of dashes 29, 77,
// 15 and 17 wide, one line per concept, the rubro total and a closing blank line.
std::vector<std::string> Rubro(const std::string& encabezado, const std::vector<std::string>& filas,
                               const std::string& total) {
    std::vector<std::string> r = {
        encabezado, "Código;Descripción de Concepto Del Empleador;Nº Agentes;Importe;1",
        std::string(29, '-') + ";" + std::string(77, '-') + ";" + std::string(15, '-') + ";" +
            std::string(17, '-') + ";0"};
    r.insert(r.end(), filas.begin(), filas.end());
    r.push_back(total);
    r.push_back(" ; ; ; ;0;7");
    return r;
}

// Expected decoded report for kLineas with ',' as the decimal. The first totals block gives, per
// code, agents, taxable pay, health discounts and a 4.8% employer health share; the second gives
// pension discounts and a 12% employer pension share. Code 1: 1000.25 + 2000 = 3000,25, 0.048 x
// 3000.25 = 144.012 -> 144,01, 0.12 x 3000.25 = 360,03. Code 14 is ENCPREV 02 under modality C.
// Code 8 comes after the other codes and takes its shares from its discounts: 450 / 0.15 x 0.12 =
// 360.
std::vector<std::string> ReporteEsperado() {
    std::vector<std::string> e = {
        "P40101;MUNICIPALIDAD DE PEÑA;1;1;2024/03;ORIGINAL;NORMAL;15/04/2024 10:20:30;8135;1;"
        "30-99999999-7",
        "FIN TITULOTORV DDJJ v 150",
        "1;2;3000,25;48,01;144,01",
        "14;1;1500,5;0;72,02",
        "8;1;3000;144;144",
        "FIN DECTOTAL;4;2",
        "1;2;3000,25;140,04;360,03",
        "14;1;1500,5;240,08;180,06",
        "8;1;3000;450;360",
        "FIN DECTOTAL;4;3",
    };
    // Prefix shared by every TOTAL RUBRO line, blanks included, so any spacing difference fails
    // the comparison.
    const std::string sangria = " ;                           TOTAL RUBRO ";
    // Concept rows keep first-appearance order (0501 after 0600) and the first description,
    // trimmed. 0001 sums 1000.25 + 2000 + 3000 = 6000,25 over three agents; rubro IV is 140.04 +
    // 450 = 590,04, then 48.01 + 144 = 192,01, then 240,08; the LIQ line appears in no rubro.
    const std::vector<std::vector<std::string>> rubros = {
        Rubro("RUBRO I);REMUNERACIONES CON APORTES Y CONTRIBUCIONES; ; ;1;8",
              {"0001;SUELDO BASICO;3;6000,25;0;7", "0002;BASICO DOCENTE;1;1500,5;0;7"},
              sangria + "I); ;7500,75;1;8"),
        Rubro("RUBRO II);REMUNERACIONES SIN APORTES Y CONTRIBUCIONES; ; ;1;8", {},
              sangria + "II); ;0;1;8"),
        Rubro("RUBRO III);ASIGNACIONES FAMILIARES; ; ;1", {"0300;HIJO;1;50;0;7"},
              sangria + "III); ;50;1;8"),
        Rubro("RUBRO IV);DESCUENTOS PREVISIONALES Y ASISTENCIALES; ; ;1;8",
              {"0500;APORTE JUBILATORIO;2;590,04;0;7", "0600;IOMA;2;192,01;0;7",
               "0501;APORTE DIF;1;240,08;0;7"},
              sangria + "IV); ;1022,13;1;8"),
        Rubro("RUBRO V);OTROS DESCUENTOS; ; ;1", {"0700;CUOTA SINDICAL;1;20,5;0;7"},
              sangria + "V); ;20,5;1;8"),
    };
    for (const auto& r : rubros) e.insert(e.end(), r.begin(), r.end());
    // General total I + II + III - IV - V = 7500.75 + 0 + 50 - 1022.13 - 20.5 = 6508.12, then
    // written in words, followed by the summary by rubro with the four distinct CUILs as agents.
    const std::vector<std::string> cierre = {
        " ;TOTAL GENERAL DE RUBROS (I+II+III-IV-V); ;6508,12;1;8",
        " ; ; ; ;0;7",
        "Son Pesos : Seis mil quinientos ocho con 12/100; ; ; ;0;7",
        " ; ; ; ;0;7",
        " ;RESUMEN POR TOTALES  (Agentes : 4); ; ;1;8",
        " ; ; ; ;0;7",
        "Rubro I);Remuneraciones con Aportes y Contribuciones; ;7500,75;1;8",
        "Rubro II);Remuneraciones sin Aportes y Contribuciones; ;0;1;8",
        "Rubro III);Asignaciones Familiares; ;50;1;8",
        "Rubro IV);Descuentos Previsionales y Asistenciales; ;1022,13;1;8",
        "Rubro V);Otros Descuentos; ;20,5;1;8",
    };
    e.insert(e.end(), cierre.begin(), cierre.end());
    return e;
}

// What the recording generator received on its last call, together with a call count.
struct LlamadaPlanilla {
    int veces = 0;
    std::filesystem::path app;
    std::string reporte;
    std::vector<std::string> titulos;
    std::vector<ConceptoPlanilla> rca, rsa;
    // Whether the report file already existed when the generator ran, which shows the report is
    // written before the workbook.
    bool existia_reporte = false;
};

class DecJurReporte : public ::testing::Test {
protected:
    // GrabarDJT needs REPORTES_OK to exist; SinCarpetaNoQuedaArchivo removes it to check the
    // failure.
    void SetUp() override { std::filesystem::create_directories(app_.path() / "REPORTES_OK"); }

    // Builds a declaration with the health flag on and the given decimal separator, and installs
    // the recording generator. It then runs all lines through AcumularTotales before any goes
    // through AcumularDetalle, and sets the title last.
    DecJur Declaracion(char decimal, bool planilla_ok = true) {
        Regional regional = Regional::Argentina();
        regional.decimal = decimal;
        DecJur dj(app_.path(), true, regional, Settings{});
        dj.UsarGeneradorPlanilla(
            [this, planilla_ok](
                const std::filesystem::path& app, const std::string& reporte,
                const std::vector<std::string>& titulos, const std::vector<ConceptoPlanilla>& rca,
                const std::vector<ConceptoPlanilla>& rsa, const Settings&, std::string& error) {
                ++planilla_.veces;
                planilla_.app = app;
                planilla_.reporte = reporte;
                planilla_.titulos = titulos;
                planilla_.rca = rca;
                planilla_.rsa = rsa;
                planilla_.existia_reporte = std::filesystem::exists(Destino());
                // With planilla_ok false the generator fails with the text PLANILLA, which
                // GrabarDJT is expected to pass through to its caller.
                if (!planilla_ok) error = "PLANILLA";
                return planilla_ok;
            });
        for (const auto& l : kLineas) dj.AcumularTotales(l);
        for (const auto& l : kLineas) dj.AcumularDetalle(l);
        dj.titulo(kTitulo);
        return dj;
    }

    std::filesystem::path Destino() const { return app_.path() / "REPORTES_OK" / kReporte; }

    // Names of every entry in REPORTES_OK, used to prove that no temporary file remains beside the
    // report.
    std::vector<std::string> ArchivosEnReportes() const {
        std::vector<std::string> nombres;
        for (const auto& e : std::filesystem::directory_iterator(app_.path() / "REPORTES_OK")) {
            nombres.push_back(e.path().filename().string());
        }
        return nombres;
    }

    test::TempDir app_;
    LlamadaPlanilla planilla_;
};

// Compares the whole decoded report line by line and checks that the report is the only file left
// in the folder.
TEST_F(DecJurReporte, LineasDelReporteDecodificadas) {
    DecJur dj = Declaracion(',');
    std::string error;
    ASSERT_TRUE(dj.GrabarDJT(kReporte, error)) << error;
    const std::vector<std::string> leidas = LeerReporte(Destino());
    const std::vector<std::string> esperadas = ReporteEsperado();
    ASSERT_EQ(leidas.size(), esperadas.size());
    for (std::size_t i = 0; i < esperadas.size(); ++i) {
        EXPECT_EQ(leidas[i], esperadas[i]) << "line " << i + 1;
    }
    EXPECT_EQ(ArchivosEnReportes(), std::vector<std::string>{kReporte});
}

TEST_F(DecJurReporte, CodificaCadaCaracterComoSuCodigoMasUno) {
    DecJur dj = Declaracion(',');
    std::string error;
    ASSERT_TRUE(dj.GrabarDJT(kReporte, error)) << error;
    const std::string bytes = test::ReadFile(Destino());
    // "FIN TITULO": F = 70 -> 071, I = 73 -> 074, N = 78 -> 079, blank = 32 -> 033.
    const std::size_t segunda = bytes.find("\r\n") + 2;
    // The second line starts after the first CR LF; its first twelve digits encode F, I, N and a
    // blank.
    EXPECT_EQ(bytes.substr(segunda, 12), "071074079033");
    // "Código" in Windows-1252: ó = 243 -> 244.
    EXPECT_NE(bytes.find("068244101106104112"), std::string::npos);
    // The last line also ends with CR LF.
    EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
}

// With '.' as the decimal, every amount changes separator, from the first totals row to the last
// summary line.
TEST_F(DecJurReporte, SeparadorDecimalRegional) {
    DecJur dj = Declaracion('.');
    std::string error;
    ASSERT_TRUE(dj.GrabarDJT(kReporte, error)) << error;
    const std::vector<std::string> leidas = LeerReporte(Destino());
    ASSERT_GT(leidas.size(), 3u);
    EXPECT_EQ(leidas[2], "1;2;3000.25;48.01;144.01");
    EXPECT_EQ(leidas.back(), "Rubro V);Otros Descuentos; ;20.5;1;8");
}

TEST_F(DecJurReporte, PlanillaRecibeTitulosYConceptosDeLosRubrosIyII) {
    DecJur dj = Declaracion(',');
    std::string error;
    ASSERT_TRUE(dj.GrabarDJT(kReporte, error)) << error;
    EXPECT_EQ(planilla_.veces, 1);
    EXPECT_TRUE(planilla_.existia_reporte);
    EXPECT_EQ(planilla_.app, app_.path());
    EXPECT_EQ(planilla_.reporte, kReporte);
    EXPECT_EQ(planilla_.titulos, kTitulo);
    ASSERT_EQ(planilla_.rca.size(), 2u);
    EXPECT_EQ(planilla_.rca[0].codigo, "0001");
    EXPECT_EQ(planilla_.rca[0].descripcion, "SUELDO BASICO");
    EXPECT_EQ(planilla_.rca[1].codigo, "0002");
    EXPECT_TRUE(planilla_.rsa.empty());
}

TEST_F(DecJurReporte, PlanillaRealEnReportesRemun) {
    std::filesystem::create_directories(app_.path() / "REPORTES_REMUN");
    DecJur dj = Declaracion(',');
    dj.UsarGeneradorPlanilla(GenerarPlanilla);
    std::string error;
    ASSERT_TRUE(dj.GrabarDJT(kReporte, error)) << error;
    const std::filesystem::path libro =
        app_.path() / "REPORTES_REMUN" / "P40101_NV8135_0324_ON.XLS";
    ASSERT_TRUE(std::filesystem::exists(libro));
    const test::CommandResult r = test::RunCommand(
        std::string(TORV_PYTHON) +
        " -c \"import sys,xlrd; h=xlrd.open_workbook(sys.argv[1]).sheet_by_index(0); "
        "print('|'.join(str(h.cell_value(f,c)) for f in (18,19) for c in (1,2,3)))\" " +
        test::ShellQuote(libro.string()));
    ASSERT_EQ(r.exit_code, 0) << r.output;
    EXPECT_EQ(r.output, "RCA|0001|SUELDO BASICO|RCA|0002|BASICO DOCENTE\n");
}

// A failing workbook makes GrabarDJT fail with the generator's error text, yet the report written
// before it stays.
TEST_F(DecJurReporte, FallaDeLaPlanillaSeInforma) {
    DecJur dj = Declaracion(',', false);
    std::string error;
    EXPECT_FALSE(dj.GrabarDJT(kReporte, error));
    EXPECT_EQ(error, "PLANILLA");
    EXPECT_TRUE(std::filesystem::exists(Destino()));
}

// Without REPORTES_OK the write fails with a message, the folder is not created again and the
// generator is never reached.
TEST_F(DecJurReporte, SinCarpetaNoQuedaArchivo) {
    std::filesystem::remove_all(app_.path() / "REPORTES_OK");
    DecJur dj = Declaracion(',');
    std::string error;
    EXPECT_FALSE(dj.GrabarDJT(kReporte, error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(std::filesystem::exists(app_.path() / "REPORTES_OK"));
    EXPECT_EQ(planilla_.veces, 0);
}

// A folder under the report's name blocks the final file: GrabarDJT fails, that folder is the only
// entry left and the generator is not called.
TEST_F(DecJurReporte, ReporteQueNoSePuedeReemplazarNoDejaArchivoTemporal) {
    std::filesystem::create_directories(Destino());  // a folder holds the report's name
    DecJur dj = Declaracion(',');
    std::string error;
    EXPECT_FALSE(dj.GrabarDJT(kReporte, error));
    EXPECT_EQ(ArchivosEnReportes(), std::vector<std::string>{kReporte});
    EXPECT_TRUE(std::filesystem::is_directory(Destino()));
    EXPECT_EQ(planilla_.veces, 0);
}

// A folder under the report name plus .tmp makes the write fail; the earlier report keeps its
// bytes and the generator is not called.
TEST_F(DecJurReporte, FallaAlEscribirDejaIntactoElReporteAnterior) {
    test::WriteFile(Destino(), "ANTERIOR");
    std::filesystem::create_directories(app_.path() / "REPORTES_OK" /
                                        (std::string(kReporte) + ".tmp"));
    DecJur dj = Declaracion(',');
    std::string error;
    EXPECT_FALSE(dj.GrabarDJT(kReporte, error));
    EXPECT_EQ(test::ReadFile(Destino()), "ANTERIOR");
    EXPECT_EQ(planilla_.veces, 0);
}

}  // namespace
}  // namespace torv

namespace torv {
namespace {

// A hundred thousand lines of 89.17 and one of 0.15: summed as doubles the heading would read
// 8917000,14999364; amounts are summed exactly, so every total is written in whole cents.
TEST(DecJurDinero, SumasDeImportesSinRuidoDeComaFlotante) {
    test::TempDir app;
    std::filesystem::create_directories(app.path() / "REPORTES_OK");
    DecJur dj(app.path(), true, Regional::Argentina(), Settings{});
    // A generator that accepts any arguments and succeeds, so this test writes no workbook.
    dj.UsarGeneradorPlanilla([](auto&&...) { return true; });
    std::vector<LineaSalario> lineas;
    // 100000 distinct CUILs, each with one RCA line and one AFA line of 89.17.
    for (int i = 0; i < 100000; ++i) {
        const std::string cuil = "20" + std::to_string(100000000 + i);
        lineas.push_back(Linea(cuil, "01", "P", "RCA", "0001", "SUELDO", 89.17));
        lineas.push_back(Linea(cuil, "01", "P", "AFA", "0300", "HIJO", 89.17));
    }
    // One more agent with only 0.15 of AFA, so code 1 counts 100001 agents while RCA stays at
    // 8917000.
    lineas.push_back(Linea("20999999999", "01", "P", "AFA", "0300", "HIJO", 0.15));
    for (const auto& l : lineas) dj.AcumularTotales(l);
    for (const auto& l : lineas) dj.AcumularDetalle(l);
    dj.titulo(kTitulo);
    std::string error;
    ASSERT_TRUE(dj.GrabarDJT(kReporte, error)) << error;
    const std::vector<std::string> leidas = LeerReporte(app.path() / "REPORTES_OK" / kReporte);
    const auto tiene = [&](const std::string& linea) {
        return std::find(leidas.begin(), leidas.end(), linea) != leidas.end();
    };
    // Code 1: 100001 agents, 8917000 of RCA, R(89.17 x 0.048) = 4.28 and R(89.17 x 0.12) = 10.70
    // per line.
    EXPECT_TRUE(tiene("1;100001;8917000;0;428000")) << leidas[2];
    // Rounding per line gives 100000 x 10.70 = 1070000 and 100000 x 4.28 = 428000; rounding the
    // summed pay would give 1070040 and 428016 instead.
    EXPECT_TRUE(tiene("1;100001;8917000;0;1070000")) << leidas[5];
    EXPECT_TRUE(tiene("0300;HIJO;100001;8917000,15;0;7"));
    EXPECT_TRUE(tiene(" ;                           TOTAL RUBRO III); ;8917000,15;1;8"));
    EXPECT_TRUE(tiene("Rubro III);Asignaciones Familiares; ;8917000,15;1;8"));
    // I + III = 8917000 + 8917000.15; there are no rubro IV or V lines here.
    EXPECT_TRUE(tiene(" ;TOTAL GENERAL DE RUBROS (I+II+III-IV-V); ;17834000,15;1;8"));
}

TEST(DecJurDinero, ImporteExactoLeeElDecimalCortoYSumaSinError) {
    ImporteExacto suma;
    // Ten additions of 0.1 give exactly 1, and the text drops the decimal part of a whole value.
    for (int i = 0; i < 10; ++i) suma += 0.1;
    EXPECT_EQ(suma.Texto(','), "1");
    EXPECT_EQ(ImporteExacto(0.1) + ImporteExacto(0.2), ImporteExacto(0.3));
    EXPECT_EQ(ImporteExacto(-1234.5).Texto(','), "-1234,5");
    EXPECT_EQ(ImporteExacto(1e15).Texto('.'), "1000000000000000");
    EXPECT_EQ(ImporteExacto(1e-7).Texto(','), "0,0000001");
    EXPECT_EQ(ImporteExacto(2.5e-10).Texto(','), "0");           // half to even at 9 decimals
    EXPECT_EQ(ImporteExacto(1.5e-9).Texto(','), "0,000000002");  // half to even at 9 decimals
    // Infinity is written as 0.
    EXPECT_EQ(ImporteExacto(std::numeric_limits<double>::infinity()).Texto(','), "0");
    // Converting back to double returns the same value.
    EXPECT_EQ(static_cast<double>(ImporteExacto(8917371.15)), 8917371.15);
    // -0.01 orders below a default-constructed amount.
    EXPECT_LT(ImporteExacto(-0.01), ImporteExacto());
}

}  // namespace
}  // namespace torv
