// The workbook writer checked through independent readers: python3-xlrd for the BIFF8
// content, xlrd's compound-file reader and 7-Zip for the container.

#include <gtest/gtest.h>

#include <random>

#include "core/xls/XlrdReader.h"
#include "support/Fakes.h"
#include "xls/CompoundFile.h"
#include "xls/PasswordHash.h"
#include "xls/Workbook.h"

namespace torv::test {
namespace {

using xls::Align;
using xls::CellFormat;
using xls::Font;
using xls::Ref;

// Each case pairs a password with the hash LegacyPasswordHash must return; the empty password
// gives zero, and the streamed password names the failing case.
TEST(XlsPasswordHash, MatchesTheLegacyExcelHash) {
    struct Case {
        const char* password;
        int hash;
    };
    // "password" and "abcdefghij" are the published examples of the algorithm; the others
    // were computed with an independent implementation over Windows-1252 codes.
    const Case cases[] = {
        {"", 0x0000},        {"password", 0x83AF}, {"abcdefghij", 0xFEF1},
        {"vemirta", 0xE90C}, {"ñandú", 0xD458},    {"ABCDEFGHIJKLMNO", 0xB943},
    };
    for (const Case& c : cases)
        EXPECT_EQ(xls::LegacyPasswordHash(c.password), c.hash) << c.password;
}

// Ref turns A1 notation into 0-based row and column: "E5" gives row 4, col 4, "AA100" gives col 26
// because AA comes right after the 26 single letters, and "IV65536" is the last cell accepted, col
// 255.
TEST(XlsCellRef, ParsesA1References) {
    EXPECT_EQ(Ref("A1").row, 0);
    EXPECT_EQ(Ref("A1").col, 0);
    EXPECT_EQ(Ref("E5").row, 4);
    EXPECT_EQ(Ref("E5").col, 4);
    EXPECT_EQ(Ref("G10").row, 9);
    EXPECT_EQ(Ref("AA100").col, 26);
    EXPECT_EQ(Ref("IV65536").col, 255);
    // Each of these throws: empty, digits first, no row, row 0, a lowercase column, a column past
    // IV and a row past 65536.
    for (const char* bad : {"", "5E", "E", "E0", "e5", "IW1", "A65537"})
        EXPECT_ANY_THROW(Ref(bad)) << bad;
}

// Unpacks the named stream with xlrd's compound-file reader and writes it to `out`.
CommandResult ExtractStream(const std::filesystem::path& file, const std::filesystem::path& out) {
    // CompDoc logs its complaints into the StringIO instead of raising, and the script prints them
    // after writing the Workbook stream to argv[2], so an empty output means the reader found
    // nothing wrong.
    const std::string code =
        "import io,sys,xlrd.compdoc as c\n"
        "log=io.StringIO()\n"
        "d=c.CompDoc(open(sys.argv[1],'rb').read(),logfile=log)\n"
        "s=d.get_named_stream('Workbook')\n"
        "open(sys.argv[2],'wb').write(s)\n"
        "print(log.getvalue(),end='')\n";
    // Merging stderr with 2>&1 puts a Python traceback into the output that the test prints when
    // the exit code is not 0.
    return RunCommand(std::string(TORV_PYTHON) + " -c " + ShellQuote(code) + " " +
                      ShellQuote(file.string()) + " " + ShellQuote(out.string()) + " 2>&1");
}

TEST(XlsCompoundFile, StreamsOfEverySizeComeBackIntact) {
    TempDir dir;
    // The fixed seed makes every run write the same random bytes, so a failing size fails again
    // the same way.
    std::mt19937 rng(7);
    // Small streams are padded to the mini-stream cutoff; large ones need several FAT sectors.
    for (std::size_t size : {0u, 100u, 4095u, 4096u, 4097u, 70000u, 300000u}) {
        // Size 0 checks an empty stream, and 4095, 4096 and 4097 sit on both sides of the
        // 4096-byte cutoff.
        std::string content(size, '\0');
        for (char& ch : content) ch = static_cast<char>(rng() & 0xFF);
        const auto bytes = xls::CompoundFileWithStream("Workbook", content);
        ASSERT_TRUE(bytes);
        // A compound file is made of whole 512-byte sectors, so any other length means a broken
        // container.
        EXPECT_EQ(bytes->size() % 512, 0u);
        WriteFile(dir / "f.xls", *bytes);
        const CommandResult r = ExtractStream(dir / "f.xls", dir / "stream.bin");
        ASSERT_EQ(r.exit_code, 0) << r.output;
        EXPECT_EQ(r.output, "") << "size " << size;
        std::string expected = content;
        // The reader returns the padded stream: for size 100 it is the 100 random bytes followed
        // by 3996 zeros, 4096 in all.
        if (expected.size() < 4096) expected.resize(4096, '\0');
        EXPECT_EQ(ReadFile(dir / "stream.bin"), expected) << "size " << size;
        // 7-Zip reads compound files too.
        std::filesystem::remove_all(dir / "7z");
        // Extracting into a freshly emptied directory keeps a Workbook left by the previous size
        // from passing this check.
        const CommandResult z = RunCommand("7z e -y -o" + ShellQuote((dir / "7z").string()) + " " +
                                           ShellQuote((dir / "f.xls").string()) + " 2>&1");
        ASSERT_EQ(z.exit_code, 0) << z.output;
        EXPECT_EQ(ReadFile(dir / "7z" / "Workbook"), expected) << "size " << size;
    }
}

TEST(XlsWorkbook, ReaderSeesCellsFontsAndLayout) {
    TempDir dir;
    xls::Workbook book;
    xls::Sheet& s = book.AddSheet("Hoja uno");
    const CellFormat big_bold{Font{"Arial", 16, true}, Align::General};
    const CellFormat right{Font{"Times New Roman", 9, false}, Align::Right};
    // A1 gets no format, so the reader should see the writer's default: Arial, 10 points, not
    // bold.
    s.SetText(Ref("A1"), "plain");
    s.SetText(Ref("B2"), "Bonificación por antigüedad", right);
    s.SetText(Ref("C3"), "Lugar …… de", big_bold);
    s.SetText(Ref("D3"), "plain");  // shared with A1
    s.SetNumber(Ref("E4"), -1234.5, big_bold);
    // An empty text with a format must come back as a blank cell that keeps that format, not as a
    // missing cell.
    s.SetText(Ref("F5"), "", big_bold);
    s.SetRowHeight(1, 19);
    s.SetRowHeight(40, 55);  // a height on an empty row
    s.SetColumnWidth(3, 45.5);
    s.Merge(Ref("B7"), Ref("G7"));
    xls::Sheet& s2 = book.AddSheet("Hoja dos");
    s2.SetText(Ref("A1"), "segunda");
    std::string error;
    ASSERT_TRUE(book.Save(dir / "libro.xls", error)) << error;

    const XlrdBook r = ReadWithXlrd(dir / "libro.xls");
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.log, "");
    ASSERT_EQ(r.sheets.size(), 2u);
    const XlrdSheet& h = r.sheets[0];
    EXPECT_EQ(h.name, "Hoja uno");
    EXPECT_FALSE(h.protect);

    // at() takes 0-based (row, col), so A1 is (0, 0), B2 is (1, 1) and D3, checked through text(2,
    // 3), is (2, 3).
    ASSERT_TRUE(h.at(0, 0));
    EXPECT_EQ(h.at(0, 0)->text, "plain");
    EXPECT_EQ(h.at(0, 0)->font, "Arial");
    EXPECT_EQ(h.at(0, 0)->points, 10);
    EXPECT_FALSE(h.at(0, 0)->bold);
    EXPECT_EQ(h.text(2, 3), "plain");

    ASSERT_TRUE(h.at(1, 1));
    EXPECT_EQ(h.at(1, 1)->text, "Bonificación por antigüedad");
    EXPECT_EQ(h.at(1, 1)->font, "Times New Roman");
    EXPECT_EQ(h.at(1, 1)->points, 9);
    // In the reader's alignment codes, 3 is right, which Align::Right must produce.
    EXPECT_EQ(h.at(1, 1)->align, 3);

    ASSERT_TRUE(h.at(2, 2));
    EXPECT_EQ(h.at(2, 2)->text, "Lugar …… de");
    EXPECT_EQ(h.at(2, 2)->points, 16);
    EXPECT_TRUE(h.at(2, 2)->bold);

    ASSERT_TRUE(h.at(3, 4));
    EXPECT_EQ(h.at(3, 4)->kind, "number");
    EXPECT_EQ(h.at(3, 4)->text, "-1234.5");
    EXPECT_TRUE(h.at(3, 4)->bold);
    ASSERT_TRUE(h.at(4, 5));  // empty text: a blank cell that keeps its format
    EXPECT_EQ(h.at(4, 5)->kind, "blank");
    EXPECT_EQ(h.at(4, 5)->points, 16);

    EXPECT_EQ(h.row_points.at(1), 19);
    EXPECT_EQ(h.row_points.at(40), 55);
    // Row 0 was never given a height, and 12.75 is what the reader reports for it.
    EXPECT_EQ(h.row_points.at(0), 12.75);
    EXPECT_EQ(h.col_chars.at(3), 45.5);
    ASSERT_EQ(h.merges.size(), 1u);
    // B7:G7 comes back inclusive as row1 6, row2 6, col1 1, col2 6.
    EXPECT_EQ(h.merges[0], (std::vector<int>{6, 6, 1, 6}));

    EXPECT_EQ(r.sheets[1].name, "Hoja dos");
    EXPECT_EQ(r.sheets[1].text(0, 0), "segunda");
}

TEST(XlsWorkbook, ProtectionCarriesThePasswordHash) {
    TempDir dir;
    xls::Workbook book;
    book.AddSheet("Libre").SetText(Ref("A1"), "x");
    xls::Sheet& locked = book.AddSheet("Protegida");
    locked.SetText(Ref("A1"), "y");
    locked.Protect("vemirta");
    std::string error;
    ASSERT_TRUE(book.Save(dir / "p.xls", error)) << error;

    const XlrdBook r = ReadWithXlrd(dir / "p.xls");
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.log, "");
    ASSERT_EQ(r.sheets.size(), 2u);
    EXPECT_FALSE(r.sheets[0].protect);
    EXPECT_TRUE(r.sheets[1].protect);
    // This is the same hash the hash test expects for "vemirta"; only the sheet that called
    // Protect reports protection.
    EXPECT_EQ(r.sheets[1].password_hash, 0xE90C);
}

// Many strings, some long and some outside Latin-1, overflow the shared string table into
// CONTINUE records, splitting strings across them.
TEST(XlsWorkbook, LargeSharedStringTableSurvivesContinueRecords) {
    TempDir dir;
    xls::Workbook book;
    xls::Sheet& s = book.AddSheet("Muchas");
    std::vector<std::string> expected;
    // Rows 0, 97, 194 and so on get 3000 extra letters, multiples of 89 get 2500 ellipses outside
    // Latin-1, and multiples of 13 get "señor ñandú". Row 0 gets all three. Column 1 repeats one
    // string in every row.
    for (int i = 0; i < 1500; ++i) {
        std::string t = "concepto " + std::to_string(i);
        if (i % 97 == 0) t += std::string(3000, 'x');
        if (i % 89 == 0)
            for (int j = 0; j < 2500; ++j) t += "…";
        if (i % 13 == 0) t += " señor ñandú";
        expected.push_back(t);
        s.SetText({i, 0}, t);
        s.SetText({i, 1}, "repetido");
    }
    s.SetText({1500, 0}, std::string(40000, 'z'));  // more than a cell holds
    std::string error;
    ASSERT_TRUE(book.Save(dir / "m.xls", error)) << error;
    const XlrdBook r = ReadWithXlrd(dir / "m.xls");
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.log, "");
    ASSERT_EQ(r.sheets.size(), 1u);
    for (int i = 0; i < 1500; ++i) {
        // ASSERT stops at the first bad row, so a broken table reports one failure rather than
        // thousands.
        ASSERT_EQ(r.sheets[0].text(i, 0), expected[i]) << "row " << i;
        ASSERT_EQ(r.sheets[0].text(i, 1), "repetido") << "row " << i;
    }
    // The 40000 letters come back as exactly 32767, so the writer cuts the text to that length and
    // still saves.
    EXPECT_EQ(r.sheets[0].text(1500, 0), std::string(32767, 'z'));
}

// "conceptos" is refused only because "Conceptos" already exists, so names are compared without
// regard to case. The other bad names are empty, contain ':', '/', brackets or '?', or run past 31
// characters.
TEST(XlsWorkbook, RefusesSheetNamesExcelRefuses) {
    xls::Workbook book;
    book.AddSheet("Conceptos");
    for (const char* bad :
         {"", "conceptos", "a:b", "a/b", "a[1]", "¿qué?", "un nombre de hoja de más de 31 letras"})
        EXPECT_THROW(book.AddSheet(bad), std::invalid_argument) << bad;
    EXPECT_NO_THROW(book.AddSheet("Año 2026 ñandú"));
    // Refused names add no sheet: only "Conceptos" and "Año 2026 ñandú" remain.
    EXPECT_EQ(book.sheets().size(), 2u);
}

TEST(XlsWorkbook, SaveReplacesAnExistingFileAndLeavesNoTemporary) {
    TempDir dir;
    WriteFile(dir / "libro.xls", "not a workbook");
    xls::Workbook book;
    book.AddSheet("A").SetText(Ref("A1"), "nuevo");
    std::string error;
    ASSERT_TRUE(book.Save(dir / "libro.xls", error)) << error;
    EXPECT_EQ(ReadWithXlrd(dir / "libro.xls").sheets.at(0).text(0, 0), "nuevo");
    // Exactly one entry remains, the replaced libro.xls, with nothing written beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                            std::filesystem::directory_iterator()),
              1);

    // Saving into a folder that does not exist must fail and explain why in error.
    EXPECT_FALSE(book.Save(dir / "no-such-folder" / "libro.xls", error));
    EXPECT_NE(error, "");
}

}  // namespace
}  // namespace torv::test
