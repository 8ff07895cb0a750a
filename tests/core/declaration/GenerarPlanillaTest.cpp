// The concept workbook template and the filled workbook of a declaration, read back with
// python3-xlrd; LibreOffice, when present, converts a filled workbook.

#include <gtest/gtest.h>

#include "core/xls/XlrdReader.h"
#include "declaration/GenerarPlanilla.h"
#include "declaration/ModeloA1.h"
#include "support/Fakes.h"
#include "xls/PasswordHash.h"

namespace torv::test {
namespace {

constexpr int kVemirtaHash = 0xE90C;  // the legacy Excel hash of "vemirta"

// Padding runs used to build the expected closing-block texts.
std::string Blanks(int n) {
    return std::string(static_cast<std::size_t>(n), ' ');
}
std::string Dots(int n) {
    return std::string(static_cast<std::size_t>(n), '.');
}
// Ellipses repeats a single multibyte character, so its byte length is a multiple of n rather than
// n itself.
std::string Ellipses(int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += "…";
    return out;
}

// Eleven title values, read by position. FillsTitles shows T0 and T1 joined into E5 and T10 placed
// in E6. It also shows T7 split at its double blank into date and time, with the trailing blank
// dropped.
const std::vector<std::string> kTitulos = {
    "P40101",                  // T0 employer code
    "MUNICIPALIDAD DE ÑANDÚ",  // T1 name
    "0007",                    // T2 declaration number
    "1",                       // T3 number within the month
    "2026/11",                 // T4 period
    "Original",                // T5 declaration type
    "Normal",                  // T6 liquidation type
    "13/12/2026  10:30:15 ",   // T7 process date and time
    "x",                       // T8 (not shown)
    "3",                       // T9 liquidation number
    "30-99999999-7",           // T10 CUIT
};

class GenerarPlanillaTest : public ::testing::Test {
protected:
    // Only REPORTES_REMUN is created. ReportsWhatItCannotWrite removes it to force a write
    // failure.
    void SetUp() override { std::filesystem::create_directory(app_ / "REPORTES_REMUN"); }

    // Runs GenerarPlanilla with the fixed report name and titles, then reads the target back. Both
    // xlrd's error and its log must be empty.
    XlrdSheet Generate(const std::vector<ConceptoPlanilla>& rca,
                       const std::vector<ConceptoPlanilla>& rsa) {
        std::string error;
        EXPECT_TRUE(GenerarPlanilla(app_.path(), kReporte, kTitulos, rca, rsa, settings_, error))
            << error;
        const XlrdBook book = ReadWithXlrd(Target());
        EXPECT_EQ(book.error, "");
        EXPECT_EQ(book.log, "");
        // A workbook without sheets yields an empty XlrdSheet, so the caller's checks fail instead
        // of indexing past the end.
        return book.sheets.empty() ? XlrdSheet{} : book.sheets[0];
    }

    // The workbook name follows kReporte: NV0007_2026_11_ON with .XLS instead of .DJ, in
    // REPORTES_REMUN.
    std::filesystem::path Target() const {
        return app_ / "REPORTES_REMUN" / "P40101_NV0007_2026_11_ON.XLS";
    }

    const std::string kReporte = "P40101_NV0007_2026_11_ON.DJ";
    TempDir app_;
    Settings settings_;
};

TEST_F(GenerarPlanillaTest, TemplateHasCaptionsHeadingsAndAProtectedSheet) {
    std::string error;
    ASSERT_TRUE(EscribirModeloA1(app_ / "MODELOA1.XLS", settings_, error)) << error;
    const XlrdBook book = ReadWithXlrd(app_ / "MODELOA1.XLS");
    ASSERT_EQ(book.error, "");
    EXPECT_EQ(book.log, "");
    ASSERT_EQ(book.sheets.size(), 1u);
    const XlrdSheet& s = book.sheets[0];
    EXPECT_TRUE(s.protect);
    EXPECT_EQ(s.password_hash, kVemirtaHash);

    // A caption beside every title cell (D for column E, F for column G), right-aligned;
    // the title cells themselves stay empty.
    const std::pair<int, int> captions[] = {{4, 3}, {5, 3}, {6, 3}, {7, 3}, {8, 3},
                                            {9, 3}, {6, 5}, {7, 5}, {8, 5}, {9, 5}};
    // Indices are zero-based, so {4, 3} is D5 and its title cell is E5.
    for (const auto& [row, col] : captions) {
        const XlrdCell* c = s.at(row, col);
        ASSERT_TRUE(c) << row << "," << col;
        EXPECT_NE(c->text, "");
        EXPECT_EQ(c->align, 3) << c->text;
        EXPECT_EQ(s.at(row, col + 1), nullptr) << c->text;
    }
    EXPECT_EQ(s.text(4, 3), "Empleador :");
    EXPECT_EQ(s.text(6, 5), "Tipo de declaración :");
    EXPECT_EQ(s.text(9, 5), "Hora de proceso :");
    EXPECT_EQ(s.text(0, 1), "KOR");
    EXPECT_EQ(s.text(1, 1), settings_.domicilio);
    EXPECT_EQ(s.text(2, 1), "DECLARACIÓN JURADA DE APORTES Y CONTRIBUCIONES");

    // Column headings right above row 19; nothing from row 19 on.
    EXPECT_EQ(s.text(17, 1), "Tipo");
    EXPECT_EQ(s.text(17, 2), "Código");
    EXPECT_EQ(s.text(17, 3), "Descripción");
    // pos.first is the zero-based row, so every template cell sits above index 18, where the
    // filled rows begin.
    for (const auto& [pos, cell] : s.cells) EXPECT_LT(pos.first, 18) << cell.text;
}

TEST_F(GenerarPlanillaTest, TemplateUsesTheConfiguredSheetPassword) {
    settings_.clave_hoja = "otra";
    std::string error;
    ASSERT_TRUE(EscribirModeloA1(app_ / "MODELOA1.XLS", settings_, error)) << error;
    const XlrdBook book = ReadWithXlrd(app_ / "MODELOA1.XLS");
    ASSERT_EQ(book.sheets.size(), 1u);
    EXPECT_TRUE(book.sheets[0].protect);
    EXPECT_EQ(book.sheets[0].password_hash, xls::LegacyPasswordHash("otra"));
    EXPECT_NE(book.sheets[0].password_hash, kVemirtaHash);
}

TEST_F(GenerarPlanillaTest, FillsTitlesConceptRowsAndClosingBlock) {
    const XlrdSheet s = Generate(
        {{"101", "Sueldo básico"}, {"102", "Bonificación por antigüedad"}, {"103", "Horas extra"}},
        {{"201", "Asignación familiar"}, {"202", "Viáticos"}});
    // The template's sheet is unprotected to be filled and saved so: the clerk's workbook opens
    // editable (the template itself stays protected, see above).
    EXPECT_FALSE(s.protect);

    EXPECT_EQ(s.text(4, 4), "P40101 - MUNICIPALIDAD DE ÑANDÚ");  // E5
    EXPECT_EQ(s.text(5, 4), "30-99999999-7");                    // E6
    EXPECT_EQ(s.text(6, 4), "0007");                             // E7
    EXPECT_EQ(s.text(7, 4), "1");                                // E8
    EXPECT_EQ(s.text(8, 4), "2026/11");                          // E9
    EXPECT_EQ(s.text(9, 4), "3");                                // E10
    EXPECT_EQ(s.text(6, 6), "Original");                         // G7
    EXPECT_EQ(s.text(7, 6), "Normal");                           // G8
    // T7's date and time are separated by two blanks; each part goes to its own cell, and the
    // trailing blank of T7 is dropped.
    EXPECT_EQ(s.text(8, 6), "13/12/2026");                       // G9
    EXPECT_EQ(s.text(9, 6), "10:30:15");                         // G10

    // Rows 19 to 23: three RCA then two RSA, font size 12, height 19.
    const std::vector<std::vector<std::string>> rows = {
        {"RCA", "101", "Sueldo básico"}, {"RCA", "102", "Bonificación por antigüedad"},
        {"RCA", "103", "Horas extra"},   {"RSA", "201", "Asignación familiar"},
        {"RSA", "202", "Viáticos"},
    };
    for (int i = 0; i < 5; ++i) {
        // Zero-based row 18 is sheet row 19. row_points holds the row height in points.
        const int row = 18 + i;
        EXPECT_EQ(s.row_points.at(row), 19) << "row " << row + 1;
        for (int col = 1; col <= 3; ++col) {
            const XlrdCell* c = s.at(row, col);
            ASSERT_TRUE(c) << "row " << row + 1 << " col " << col;
            EXPECT_EQ(c->text, rows[i][col - 1]);
            EXPECT_EQ(c->points, 12);
            EXPECT_FALSE(c->bold);
        }
    }

    // Row 24: place and date; row 25: blank, height 19; row 26: signature lines.
    const XlrdCell* lugar = s.at(23, 4);
    ASSERT_TRUE(lugar);
    EXPECT_EQ(lugar->text, "Lugar y Fecha de Emisión : " + Ellipses(15) + Dots(72) + "de" +
                               Dots(18) + "de" + Dots(21));
    EXPECT_EQ(lugar->points, 16);
    EXPECT_TRUE(lugar->bold);
    EXPECT_EQ(s.row_points.at(23), 55);
    // Index 24 holds no cell in columns 0 to 7; only its height is set.
    for (int col = 0; col < 8; ++col) EXPECT_EQ(s.at(24, col), nullptr);
    EXPECT_EQ(s.row_points.at(24), 19);
    const XlrdCell* firmas = s.at(25, 4);
    ASSERT_TRUE(firmas);
    EXPECT_EQ(firmas->text, Dots(43) + Blanks(32) + Dots(45) + Blanks(33) + Dots(41));
    EXPECT_EQ(firmas->points, 16);
    EXPECT_TRUE(firmas->bold);
    EXPECT_EQ(s.row_points.at(25), 50);

    // Rows 27 to 30: the captions in column F, size 9, height 14.
    const std::string captions[] = {
        Blanks(44) + "Firma y sello aclaratorio" + Blanks(107) + "Firma y sello aclaratorio",
        Blanks(48) + "Contador Municipal" + Blanks(106) + "Intendente Municipalidad o",
        Blanks(29) + "Director de Contabilidad y Servicios Auxiliares o" + Blanks(66) +
            "Secretario de Gobierno y/o Hacienda",
        Blanks(50) + "Cargo Equivalente" + Blanks(84) +
            "Director General de Administración o Titular del Organismo",
    };
    for (int i = 0; i < 4; ++i) {
        const XlrdCell* c = s.at(26 + i, 5);
        ASSERT_TRUE(c) << "row " << 27 + i;
        EXPECT_EQ(c->text, captions[i]);
        EXPECT_EQ(c->points, 9);
        EXPECT_FALSE(c->bold);
        EXPECT_EQ(s.row_points.at(26 + i), 14);
    }
    // Nothing lies past index 29 (row 30), so the captions close the sheet.
    for (const auto& [pos, cell] : s.cells) EXPECT_LT(pos.first, 30) << cell.text;
}

// With no concepts the place and date sit at index 18 and the signature lines at 20, while the
// headings at index 17 stay.
TEST_F(GenerarPlanillaTest, WithoutConceptsTheClosingBlockStartsAtRow19) {
    const XlrdSheet s = Generate({}, {});
    EXPECT_EQ(s.text(18, 4).rfind("Lugar y Fecha de Emisión : ", 0), 0u);
    EXPECT_EQ(s.row_points.at(18), 55);
    EXPECT_EQ(s.text(20, 4), Dots(43) + Blanks(32) + Dots(45) + Blanks(33) + Dots(41));
    EXPECT_EQ(s.text(17, 1), "Tipo");
}

// An older file at the target is replaced. REPORTES_REMUN then holds exactly one entry, so no
// temporary file remains beside it.
TEST_F(GenerarPlanillaTest, ReplacesAnEarlierWorkbookAndLeavesNoTemporary) {
    WriteFile(Target(), "an older workbook");
    const XlrdSheet s = Generate({{"101", "Sueldo"}}, {});
    EXPECT_EQ(s.text(18, 1), "RCA");
    EXPECT_EQ(s.text(19, 4).rfind("Lugar", 0), 0u);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(app_ / "REPORTES_REMUN"),
                            std::filesystem::directory_iterator()),
              1);
}

// Three failing inputs: a report name without the .DJ extension, a title list of one value, and a
// missing REPORTES_REMUN. Each must return false and set a message.
TEST_F(GenerarPlanillaTest, ReportsWhatItCannotWrite) {
    std::string error;
    EXPECT_FALSE(GenerarPlanilla(app_.path(), "P40101_NV0007_2026_11_ON.TXT", kTitulos, {}, {},
                                 settings_, error));
    EXPECT_NE(error, "");
    error.clear();
    EXPECT_FALSE(GenerarPlanilla(app_.path(), kReporte, {"P40101"}, {}, {}, settings_, error));
    EXPECT_NE(error, "");
    error.clear();
    std::filesystem::remove(app_ / "REPORTES_REMUN");
    EXPECT_FALSE(GenerarPlanilla(app_.path(), kReporte, kTitulos, {}, {}, settings_, error));
    EXPECT_NE(error, "");
    // The failed write must not create the missing folder.
    EXPECT_FALSE(std::filesystem::exists(app_ / "REPORTES_REMUN"));
}

TEST_F(GenerarPlanillaTest, LibreOfficeConvertsAFilledWorkbook) {
    // The test is skipped when soffice is not on PATH.
    const CommandResult which = RunCommand("command -v soffice");
    if (which.exit_code != 0 || which.output.empty())
        GTEST_SKIP() << "soffice (LibreOffice) is not on PATH; the conversion check needs it";
    Generate({{"102", "Bonificación por antigüedad"}}, {{"201", "Viáticos"}});
    TempDir out;
    TempDir profile;
    // A throwaway profile through -env:UserInstallation keeps the conversion apart from any user
    // profile. Every path is shell-quoted.
    const CommandResult r = RunCommand(
        "soffice -env:UserInstallation=file://" + ShellQuote(profile.path().string()) +
        " --headless --convert-to csv:\"Text - txt - csv (StarCalc)\":44,34,76 --outdir " +
        ShellQuote(out.path().string()) + " " + ShellQuote(Target().string()) + " 2>&1");
    ASSERT_EQ(r.exit_code, 0) << r.output;
    // The converter keeps the input's base name and writes it with a .csv extension into the out
    // folder.
    const std::string csv = ReadFile(out / "P40101_NV0007_2026_11_ON.csv");
    EXPECT_NE(csv.find("MUNICIPALIDAD DE ÑANDÚ"), std::string::npos) << csv;
    EXPECT_NE(csv.find("RCA,102,Bonificación por antigüedad"), std::string::npos) << csv;
    EXPECT_NE(csv.find("RSA,201,Viáticos"), std::string::npos) << csv;
    EXPECT_NE(csv.find("Lugar y Fecha de Emisión"), std::string::npos) << csv;
}

}  // namespace
}  // namespace torv::test
