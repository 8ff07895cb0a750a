// The declaration sheets of a generated declaration of several hundred agents printed to PDF by
// torv-cli imprimir, read back by poppler's pdfinfo and pdftotext: one page per sheet, the
// summary sheets carrying the subtotals, RUBRO D and the amounts in words that the report's own
// totals give, and an adjustment of 0.05 on the pension sheet moving its totals and words.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <set>

#include "Reportes.h"
#include "base/Regional.h"
#include "declaration/AjusteContribuciones.h"
#include "declaration/ImporteEnLetras.h"
#include "support/Fakes.h"

namespace torv::test {
namespace {

// The codes of blocks A, B and C of the summary sheets.
const std::array<std::set<int>, 3> kBloques = {{
    {1, 2, 3, 4, 5, 10, 11, 12, 19},
    {13, 14, 15, 16, 17, 22, 23, 24, 31},
    {6, 7, 8, 9},
}};

// Holds an agent count and three amounts in cents. usada marks a block that had at least one line,
// so a block with no lines is not looked for in the PDF.
struct Suma {
    std::int64_t agentes = 0, nominal = 0, personal = 0, patronal = 0;
    bool usada = false;
};

// Only ',' becomes '.', so a field is read as "1234,56" and gives 123456 cents. llround keeps a
// product like 123455.99999 from losing a cent.
std::int64_t Centavos(const std::string& campo) {
    std::string t = campo;
    for (char& c : t) {
        if (c == ',') c = '.';
    }
    return std::llround(std::stod(t) * 100);
}

// Splits on ';' and keeps empty fields: "a;;b" gives three fields.
std::vector<std::string> Campos(const std::string& linea) {
    std::vector<std::string> c;
    std::size_t inicio = 0;
    for (;;) {
        const auto fin = linea.find(';', inicio);
        c.push_back(linea.substr(inicio, fin - inicio));
        if (fin == std::string::npos) return c;
        inicio = fin + 1;
    }
}

// The three block subtotals and RUBRO D (index 3) of the totals block that starts after line
// `desde`; `desde` moves past its closing line.
std::array<Suma, 4> Totales(const std::vector<std::string>& lineas, std::size_t& desde) {
    std::array<Suma, 4> s{};
    // RUBRO D is always checked, even if no line matched a block.
    s[3].usada = true;
    for (; desde < lineas.size(); ++desde) {
        if (lineas[desde].starts_with("FIN DECTOTAL")) {
            ++desde;
            break;
        }
        // A line shorter than five fields makes at() throw and fails the test.
        const auto c = Campos(lineas[desde]);
        const int codigo = std::stoi(c.at(0));
        for (std::size_t b = 0; b < 3; ++b) {
            if (!kBloques[b].contains(codigo)) continue;
            // Each line adds to its own block and to RUBRO D, so D ends up as the sum of A, B and
            // C. A code found in no block adds to neither.
            for (Suma* suma : {&s[b], &s[3]}) {
                suma->agentes += std::stoll(c.at(1));
                suma->nominal += Centavos(c.at(2));
                suma->personal += Centavos(c.at(3));
                suma->patronal += Centavos(c.at(4));
                suma->usada = true;
            }
        }
    }
    return s;
}

std::string Importe(std::int64_t centavos) {
    // Formats cents the way the sheets print amounts, with grouping and two decimals.
    return Regional::Argentina().Agrupado(static_cast<double>(centavos) / 100.0, 2);
}

std::string Letras(std::int64_t centavos) {
    // Texto also passes through Compactar, so the words and the PDF text are compared in the same
    // form.
    return Compactar(ImporteEnLetras(static_cast<double>(centavos) / 100.0, 2));
}

int Paginas(const std::filesystem::path& pdf) {
    const auto r = RunCommand("pdfinfo " + ShellQuote(pdf.string()) + " 2>&1");
    const auto i = r.output.find("Pages:");
    // Gives -1 when pdfinfo prints no "Pages:" line, which fails the page-count check.
    return i == std::string::npos ? -1 : std::stoi(r.output.substr(i + 6));
}

std::string Texto(const std::filesystem::path& pdf, int pagina) {
    const std::string p = std::to_string(pagina);
    return Compactar(
        RunCommand("pdftotext -f " + p + " -l " + p + " " + ShellQuote(pdf.string()) + " - 2>&1")
            .output);
}

class HojasPdf : public ::testing::Test {
protected:
    // The suite generates one declaration for both tests. The second test restores its adjustment
    // afterwards, so the order of the tests does not matter.
    static void SetUpTestSuite() {
        dir_ = new TempDir;
        gen::Opciones opciones;
        opciones.agentes = 320;
        // 320 * 4 + 7 = 1287 input lines for 320 agents.
        opciones.lineas = 320 * 4 + 7;
        opciones.semilla = 11;
        dj_ = GenerarDeclaracion(dir_->path() / "APP", dir_->path() / "ENTRADA", opciones);
    }
    static void TearDownTestSuite() {
        delete dir_;
        dir_ = nullptr;
    }

    static std::filesystem::path Imprimir(const std::string& nombre) {
        const auto pdf = dir_->path() / nombre;
        const auto r =
            RunCommand(ShellQuote(TORV_CLI_PATH) + " --app " +
                       ShellQuote((dir_->path() / "APP").string()) + " imprimir " +
                       ShellQuote(dj_.string()) + " --pdf " + ShellQuote(pdf.string()) + " 2>&1");
        EXPECT_EQ(r.exit_code, 0) << r.output;
        EXPECT_NE(r.output.find("IMPRESION ENVIADA A ARCHIVO PDF"), std::string::npos) << r.output;
        return pdf;
    }

    static TempDir* dir_;
    static std::filesystem::path dj_;
};

TempDir* HojasPdf::dir_ = nullptr;
std::filesystem::path HojasPdf::dj_;

TEST_F(HojasPdf, OnePagePerSheetAndTheSummariesCarryTheReportsTotals) {
    const auto lineas = LeerReporte(dj_);
    std::size_t i = 0;
    while (i < lineas.size() && lineas[i].find("FIN TITULO") == std::string::npos) ++i;
    // The first totals block after FIN TITULO belongs to sheet 1 and the second to sheet 2.
    // Everything after them is the rubro lines used to count the analytic sheets.
    ++i;
    const auto salud = Totales(lineas, i);
    const auto prevision = Totales(lineas, i);
    const std::vector<std::string> rubros(lineas.begin() + static_cast<std::ptrdiff_t>(i),
                                          lineas.end());
    ASSERT_GT(rubros.size(), 20u);

    const auto pdf = Imprimir("completo.pdf");
    // The page count is two summary pages plus the analytic sheets the rubros call for.
    EXPECT_EQ(Paginas(pdf), 2 + HojasAnaliticasEsperadas(rubros));

    const std::pair<int, const std::array<Suma, 4>*> hojas[] = {{1, &salud}, {2, &prevision}};
    for (const auto& [pagina, s] : hojas) {
        SCOPED_TRACE("hoja " + std::to_string(pagina));
        const std::string texto = Texto(pdf, pagina);
        EXPECT_NE(texto.find("RUBRO D: Subtotales de Aportes Personales"), std::string::npos);
        for (const Suma& suma : *s) {
            if (!suma.usada) continue;
            for (const std::int64_t v : {suma.nominal, suma.personal, suma.patronal}) {
                EXPECT_NE(texto.find(Importe(v)), std::string::npos) << Importe(v);
            }
        }
        // Index 3 is RUBRO D. Its personal and patronal amounts and their sum must also appear in
        // words.
        const Suma& d = (*s)[3];
        EXPECT_NE(texto.find(Letras(d.personal)), std::string::npos) << Letras(d.personal);
        EXPECT_NE(texto.find(Letras(d.patronal)), std::string::npos) << Letras(d.patronal);
        EXPECT_NE(texto.find(Letras(d.personal + d.patronal)), std::string::npos);
        EXPECT_NE(texto.find("TORV DDJJ VERSION 1.5.2"), std::string::npos);
    }
    EXPECT_NE(Texto(pdf, 3).find("DECLARACIÓN JURADA MENSUAL ANALITICA"), std::string::npos);
}

TEST_F(HojasPdf, AnAdjustmentOfFiveCentsOnThePensionSheetMovesItsTotalAndWords) {
    const auto lineas = LeerReporte(dj_);
    std::size_t i = 0;
    while (i < lineas.size() && lineas[i].find("FIN TITULO") == std::string::npos) ++i;
    ++i;
    // This call only moves i past the sheet 1 block.
    Totales(lineas, i);
    const Suma d = Totales(lineas, i)[3];

    std::string error;
    // Adding 0,05 to sheet 2 adds 5 cents to its patronal total. The adjustment is set back to
    // 0,00 right after printing so the shared declaration stays as generated.
    ASSERT_TRUE(GrabarAjuste(dj_, 2, "0,05", error)) << error;
    const auto pdf = Imprimir("ajustado.pdf");
    ASSERT_TRUE(GrabarAjuste(dj_, 2, "0,00", error)) << error;

    const std::string pension = Texto(pdf, 2);
    const std::int64_t patronal = d.patronal + 5;
    EXPECT_NE(pension.find(Importe(patronal)), std::string::npos) << Importe(patronal);
    EXPECT_NE(pension.find(Letras(patronal)), std::string::npos) << Letras(patronal);
    EXPECT_NE(pension.find(Importe(d.personal + patronal)), std::string::npos);
    EXPECT_NE(pension.find(Letras(d.personal + patronal)), std::string::npos);
    // The words for the unadjusted total must no longer appear on the pension sheet.
    EXPECT_EQ(pension.find(Letras(d.personal + d.patronal)), std::string::npos);
    // The health sheet keeps its own totals.
    EXPECT_EQ(Texto(pdf, 1).find(Letras(patronal)), std::string::npos);
}

}  // namespace
}  // namespace torv::test
