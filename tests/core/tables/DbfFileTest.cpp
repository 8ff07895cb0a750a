/*
 * Tests DbfFile, which reads and writes a dBASE table file: Get, Text, Number and IsNull read one
 * field by record and field index. A file opened with true as its second argument takes Append,
 * AppendRaw and UpdateField, then writes them with Commit or drops them with Rollback. Tables come
 * from MakeTable or DbfFile::Create and are checked through raw record bytes from RecordData, or
 * through the Python packages dbf and dbfread via RunPython, so the bytes must match what other
 * dBASE readers expect. ParseDbfDate, ParseDbfNumber, ReadDbfNumber, the EngineError numbers and
 * SqlEngine reading such tables are covered too.
 */
#include "tables/DbfFile.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "TableFixtures.h"
#include "tables/DbfFormat.h"
#include "tables/EngineError.h"
#include "tables/SqlEngine.h"

namespace torv::test {
namespace {

// One field of each kind in use: text, numbers with and without decimals, and a date. A record
// takes 1+11+20+12+4+8 = 56 bytes, counting the deletion flag.
const std::vector<DbfField> kCampos = {{"CUIL", 'C', 11, 0},
                                       {"APENOM", 'C', 20, 0},
                                       {"IMPORTE", 'N', 12, 2},
                                       {"NCARGO", 'N', 4, 0},
                                       {"FECNAC", 'D', 8, 0}};

TEST(DbfFile, WritesAndReadsBackEveryKindIncludingNullsAndAccents) {
    TempDir dir;
    const auto path = dir / "T.DBF";
    MakeTable(
        path, kCampos,
        {{std::string("20123456789"), std::string("Peña Ñandú"), 1234.56, 3.0, Date{1980, 2, 29}},
         {std::string("  x"), Value{}, 0.05, Value{}, Value{}}});
    DbfFile t(path);
    ASSERT_EQ(t.RecordCount(), 2);
    EXPECT_EQ(AsText(t.Get(0, 1)), "Peña Ñandú");
    EXPECT_EQ(AsNumber(t.Get(0, 2)), 1234.56);
    EXPECT_EQ(AsNumber(t.Get(0, 3)), 3.0);
    EXPECT_EQ(std::get<Date>(t.Get(0, 4)), (Date{1980, 2, 29}));
    EXPECT_EQ(AsText(t.Get(1, 0)), "  x");  // leading blanks stay, trailing go
    EXPECT_TRUE(IsNull(t.Get(1, 1)));
    EXPECT_EQ(AsNumber(t.Get(1, 2)), 0.05);
    EXPECT_TRUE(IsNull(t.Get(1, 3)));
    EXPECT_TRUE(IsNull(t.Get(1, 4)));
    // Text takes a scratch string and must return the same trimmed text as Get.
    std::string scratch;
    EXPECT_EQ(t.Text(0, 1, scratch), "Peña Ñandú");
    EXPECT_EQ(t.Number(0, 2), 1234.56);
}

TEST(DbfFile, DbfreadReadsWhatWeWrite) {
    TempDir dir;
    const auto path = dir / "T.DBF";
    MakeTable(path, kCampos,
              {{std::string("20123456789"), std::string("Peña"), 1234.56, 3.0, Date{1980, 2, 29}},
               {std::string("27000000001"), Value{}, -0.5, Value{}, Value{}}});
    // With true the file accepts changes, which reach the disk at Commit; dbfread shows nulls as
    // None and numbers without trailing zeros.
    DbfFile t(path, true);
    t.UpdateField(1, 1, std::string("Álvarez"));
    t.Append({std::string("3"), std::string("Último"), 99999999.99, 9999.0, Date{2024, 12, 31}});
    t.Commit();
    EXPECT_EQ(DbfreadDump(dir, path),
              "20123456789|Peña|1234.56|3|1980-02-29\n"
              "27000000001|Álvarez|-0.5|None|None\n"
              "3|Último|99999999.99|9999|2024-12-31\n");
}

TEST(DbfFile, ReadsTablesOfPythonDbfWithDeletedRecords) {
    TempDir dir;
    const auto path = dir / "P.DBF";
    // The dbf package deletes the second record; RecordCount still counts it, and IsDeleted
    // reports its flag.
    RunPython(dir, R"(import sys, dbf, datetime
t = dbf.Table(sys.argv[1], 'NOMBRE C(10); MONTO N(10,2); FECHA D', dbf_type='db3',
              codepage='cp1252')
t.open(dbf.READ_WRITE)
for n, m, f in [('uno', 1.5, datetime.date(2020, 1, 2)), ('dos', 2.25, None),
                ('tres', -3, datetime.date(1999, 12, 31))]:
    t.append((n, m, f))
dbf.delete(t[1])
t.close()
)",
              ShellQuote(path.string()));
    DbfFile t(path);
    ASSERT_EQ(t.RecordCount(), 3);
    EXPECT_FALSE(t.IsDeleted(0));
    EXPECT_TRUE(t.IsDeleted(1));
    EXPECT_EQ(AsText(t.Get(2, 0)), "tres");
    EXPECT_EQ(AsNumber(t.Get(2, 1)), -3.0);
    EXPECT_EQ(std::get<Date>(t.Get(0, 2)), (Date{2020, 1, 2}));
}

TEST(DbfFile, DecodesTheCodePageOfTheLanguageDriver) {
    TempDir dir;
    const auto path = dir / "T.DBF";
    MakeTable(path, {{"A", 'C', 3, 0}}, {{std::string("abc")}});
    std::string bytes = ReadFile(path);
    const std::size_t record = bytes.size() - 1 - 4;  // the record before the end mark
    struct Caso {
        char driver;
        char byte;
        const char* text;
    };
    for (const Caso& c :
         {Caso{'\x01', '\xA4', "ñ"}, Caso{'\x02', '\xB5', "Á"}, Caso{'\x57', '\xF1', "ñ"},
          Caso{'\x00', '\xD1', "Ñ"}, Caso{'\x7E', '\xE1', "á"}}) {
        // Header offset 29 holds the language driver byte. record+1 skips the deletion flag to
        // reach the field's first character, and each case gives the text that byte must decode to
        // under that driver.
        bytes[29] = c.driver;
        bytes[record + 1] = c.byte;
        WriteFile(path, bytes);
        DbfFile t(path);
        EXPECT_EQ(AsText(t.Get(0, 0)), std::string(c.text) + "bc") << int(c.driver);
    }
}

TEST(DbfFile, UnknownFieldTypesReadAsNullAndLogicalsAsBool) {
    TempDir dir;
    const auto path = dir / "T.DBF";
    MakeTable(path, {{"A", 'C', 1, 0}, {"B", 'C', 10, 0}, {"L", 'C', 1, 0}},
              {{std::string("x"), std::string("0000000001"), std::string("T")}});
    std::string bytes = ReadFile(path);
    bytes[32 + 32 + 11] = 'M';  // second field becomes a memo
    bytes[32 + 64 + 11] = 'L';
    WriteFile(path, bytes);
    DbfFile t(path);
    // A memo field has no reader here, so it reads as null, while a logical field holding "T"
    // reads as true.
    EXPECT_TRUE(IsNull(t.Get(0, 1)));
    EXPECT_TRUE(t.IsNull(0, 1));
    EXPECT_EQ(std::get<bool>(t.Get(0, 2)), true);
}

TEST(DbfFile, NumberTooWideForItsFieldIsAnErrorAndLeavesTheTableSound) {
    TempDir dir;
    const auto path = dir / "T.DBF";
    MakeTable(path, {{"N", 'N', 4, 1}}, {{12.5}});
    DbfFile t(path, true);
    try {
        // Width 4 with one decimal cannot hold 12345.0. The failed Append adds nothing, so Commit
        // writes only the original 12.5.
        t.Append({12345.0});
        FAIL() << "no error";
    } catch (const EngineError& e) {
        EXPECT_EQ(e.numero(), engine_error::kDesbordeNumerico);
        EXPECT_NE(std::string(e.what()).find("T.DBF"), std::string::npos);
    }
    t.Commit();
    EXPECT_EQ(DbfreadDump(dir, path), "12.5\n");
}

TEST(DbfFile, CreateRefusesAnExistingTableAndBadFields) {
    TempDir dir;
    MakeTable(dir / "T.DBF", {{"A", 'C', 1, 0}}, {});
    try {
        DbfFile::Create(dir / "T.DBF", {{"A", 'C', 1, 0}});
        FAIL();
    } catch (const EngineError& e) {
        EXPECT_EQ(e.numero(), engine_error::kTablaExistente);
    }
    // The rejected fields are an empty name, an 11-character name, width 0 and type X; none of
    // them may leave a file behind.
    for (const DbfField& bad : {DbfField{"", 'C', 1, 0}, DbfField{"ABCDEFGHIJK", 'C', 1, 0},
                                DbfField{"A", 'C', 0, 0}, DbfField{"A", 'X', 1, 0}}) {
        EXPECT_THROW(DbfFile::Create(dir / "U.DBF", {bad}), EngineError);
        EXPECT_FALSE(std::filesystem::exists(dir / "U.DBF"));
    }
}

// The stored bytes of numbers, dates and text: right-aligned numbers rounded as printf does,
// no sign on a zero, the record untouched by a value that does not fit.
TEST(DbfFile, StoresTheExactBytesOfEachValue) {
    struct Caso {
        Value value;
        int width;
        int decimals;
        const char* stored;  // nullptr: does not fit
    };
    // Several cases check rounding. 0.125 is an exact tie and rounds to even, giving 0.12, and
    // 2.675 is stored slightly below its decimal value, giving 2.67. -0.0 and -0.001 round to zero
    // without a sign, while -0.005 is stored slightly beyond the half and gives -0.01.
    // 9007199254740993 has no double, so 2^53 is stored. Text " 42 " is read as 42.0, and true is
    // stored as -1.
    for (const Caso& c :
         {Caso{5.0, 6, 2, "  5.00"}, Caso{-5.0, 6, 2, " -5.00"}, Caso{-0.0, 5, 2, " 0.00"},
          Caso{-0.001, 6, 2, "  0.00"}, Caso{-0.005, 6, 2, " -0.01"}, Caso{0.125, 5, 2, " 0.12"},
          Caso{2.675, 5, 2, " 2.67"}, Caso{1234567.891, 12, 2, "  1234567.89"},
          Caso{123456.0, 5, 0, nullptr}, Caso{-1234.0, 5, 0, "-1234"},
          Caso{-12345.0, 5, 0, nullptr}, Caso{1e16, 20, 2, "10000000000000000.00"},
          Caso{9007199254740993.0, 20, 0, "    9007199254740992"},
          Caso{std::string(" 42 "), 6, 1, "  42.0"}, Caso{true, 4, 0, "  -1"}}) {
        TempDir dir;
        const auto path = dir / "N.DBF";
        DbfFile::Create(path, {{"N", 'N', c.width, c.decimals}, {"M", 'C', 3, 0}});
        DbfFile t(path, true);
        // The throw leaves no record, so the next Append becomes record 0: a blank flag, a blank
        // number field and "y" padded to 3.
        if (c.stored == nullptr) {
            EXPECT_THROW(t.Append({c.value, std::string("x")}), EngineError);
            t.Append({Value{}, std::string("y")});
            EXPECT_EQ(std::string_view(t.RecordData(0), 1u + 3u + static_cast<unsigned>(c.width)),
                      " " + std::string(static_cast<std::size_t>(c.width), ' ') + "y  ");
            continue;
        }
        t.Append({c.value, std::string("x")});
        EXPECT_EQ(std::string_view(t.RecordData(0) + 1, static_cast<std::size_t>(c.width)),
                  c.stored);
    }
    TempDir dir;
    const auto path = dir / "D.DBF";
    DbfFile::Create(path, {{"F", 'D', 8, 0}, {"T", 'C', 4, 0}});
    DbfFile t(path, true);
    // A date is stored as YYYYMMDD. The text is cut to 4 bytes, with ñ taking one byte. The text
    // "1999-12-31" in the next row is read as a date, and 3.5 goes into the text field as "3.5 ".
    t.Append({Date{2024, 2, 9}, std::string("Peñaló")});
    t.Append({std::string("1999-12-31"), 3.5});
    EXPECT_EQ(std::string_view(t.RecordData(0), 13),
              " 20240209Pe\xF1"
              "a");
    EXPECT_EQ(std::string_view(t.RecordData(1), 13), " 199912313.5 ");
    const auto fechas = dir / "F.DBF";
    DbfFile::Create(fechas, {{"C", 'C', 15, 0}, {"F", 'D', 8, 0}});
    DbfFile f(fechas, true);
    // A date going into a text field is written as YYYYMMDD, with the year padded to four digits
    // (7 gives 0007). Out-of-range parts are written as their numbers: Date{-1,100,-3} gives
    // "-001100-3". A date field takes 9999-12-31 but rejects year 10000.
    f.Append({Date{2024, 2, 9}, Date{7, 1, 2}});
    f.Append({Date{-1, 100, -3}, Date{9999, 12, 31}});
    f.Append({Date{-2147483647, 1, 1}, Value{}});
    EXPECT_EQ(std::string_view(f.RecordData(0), 24), " 20240209       00070102");
    EXPECT_EQ(std::string_view(f.RecordData(1), 24), " -001100-3      99991231");
    EXPECT_EQ(std::string_view(f.RecordData(2), 24), " -21474836470101        ");
    EXPECT_THROW(f.Append({Value{}, Date{10000, 1, 1}}), EngineError);
    // Slashes are accepted as separators, while nine digits and month 13 are rejected.
    EXPECT_EQ(ParseDbfDate("2024/02/09"), (Date{2024, 2, 9}));
    EXPECT_EQ(ParseDbfDate("202402091"), std::nullopt);
    EXPECT_EQ(ParseDbfDate("20241309"), std::nullopt);
}

TEST(DbfFile, ParsesNumbersOfEveryShape) {
    struct Caso {
        const char* text;
        double value;
    };
    // ParseDbfNumber gives 0.0 for anything that is not a plain number, including exponent form
    // and empty text.
    for (const Caso& c : {Caso{"   12.50", 12.5}, Caso{"-0.05", -0.05},
                          Caso{"1234567890.12", 1234567890.12}, Caso{"  7", 7.0},
                          Caso{"1.5e3", 0.0}, Caso{"abc", 0.0}, Caso{"", 0.0}, Caso{"0.1", 0.1}}) {
        EXPECT_EQ(ParseDbfNumber(c.text), c.value) << c.text;
    }
}

// Only a plain dBASE number is a number: blanks around, an optional sign, digits with an
// optional point and digits. Anything else is no value, never a number read from part of it.
TEST(DbfFile, OnlyPlainNumbersAreNumbers) {
    struct Caso {
        std::string text;
        std::optional<double> value;
    };
    // ReadDbfNumber gives nullopt where ParseDbfNumber gives 0.0. It accepts trailing NUL bytes
    // like blanks ("3\0\0" gives 3), a leading plus, "5.", ".25" and twenty digits.
    const std::vector<Caso> casos = {{"   46197.30", 46197.3},
                                     {"-12.5 ", -12.5},
                                     {"+7", 7.0},
                                     {"5.", 5.0},
                                     {".25", 0.25},
                                     {std::string("3\0\0", 3), 3.0},
                                     {"12345678901234567890", 12345678901234567890.0},
                                     {"0.1234567890123456789", 0.1234567890123456789},
                                     {"inf", std::nullopt},
                                     {"-inf", std::nullopt},
                                     {"nan", std::nullopt},
                                     {"1,5", std::nullopt},
                                     {"46197.30xyz", std::nullopt},
                                     {"1.5e3", std::nullopt},
                                     {"1 2", std::nullopt},
                                     {"- 5", std::nullopt},
                                     {"-", std::nullopt},
                                     {".", std::nullopt},
                                     {"1.2.3", std::nullopt},
                                     {"0x1A", std::nullopt},
                                     {"", std::nullopt},
                                     {"     ", std::nullopt},
                                     {"++1", std::nullopt}};
    for (const Caso& c : casos) EXPECT_EQ(ReadDbfNumber(c.text), c.value) << c.text;
}

// A numeric field holding text that is not a number reads as no value everywhere: by field, as
// a number, and through SQL (where SUM and COUNT pass over it).
TEST(DbfFile, ANumericFieldThatIsNotANumberHasNoValue) {
    TempDir dir;
    MakeTable(dir / "S.DBF", {{"IMPORTE", 'N', 12, 2}}, {});
    {
        DbfFile t(dir / "S.DBF", true);
        for (const char* texto : {"     1000.25", "         inf", "         nan", "         1,5",
                                  " 46197.30xyz", "        2.50"}) {
            // AppendRaw takes the record bytes: a blank deletion flag, then the 12 characters of
            // the field as stored.
            t.AppendRaw(std::string(" ") + texto);
        }
        t.Commit();
    }
    DbfFile t(dir / "S.DBF");
    // Only rows 0 and 5 hold plain numbers, so SUM is 1000.25 + 2.50 = 1002.75 and COUNT is 2.
    const bool numero[] = {true, false, false, false, false, true};
    for (std::int64_t r = 0; r < 6; ++r) {
        EXPECT_EQ(t.IsNull(r, 0), !numero[r]) << r;
        EXPECT_EQ(IsNull(t.Get(r, 0)), !numero[r]) << r;
        if (!numero[r]) {
            EXPECT_EQ(t.Number(r, 0), 0.0) << r;
        }
    }
    SqlEngine engine(dir.path());
    auto rs = engine.OpenQuery("SELECT SUM(IMPORTE) AS S, COUNT(IMPORTE) AS C FROM [S.DBF]");
    EXPECT_EQ(AsNumber(rs->Get("S")), 1002.75);
    EXPECT_EQ(AsNumber(rs->Get("C")), 2.0);
}

}  // namespace
}  // namespace torv::test

namespace torv::test {
namespace {

// A large statement writes its records before the end; a failure takes them all back.
TEST(DbfFile, LargeAppendsRollBackCompletelyAndCommitWhole) {
    TempDir dir;
    const auto path = dir / "G.DBF";
    // Record 0 holds "primero", so record 10 holds "fila 9". Rollback restores the count, and the
    // file stays byte for byte as it was before.
    MakeTable(path, {{"A", 'C', 100, 0}}, {{std::string("primero")}});
    const std::string before = ReadFile(path);
    {
        DbfFile t(path, true);
        for (int i = 0; i < 60000; ++i) t.Append({std::string("fila ") + std::to_string(i)});
        EXPECT_EQ(t.RecordCount(), 60001);
        EXPECT_EQ(AsText(t.Get(10, 0)), "fila 9");
        EXPECT_EQ(AsText(t.Get(60000, 0)), "fila 59999");
        t.Rollback();
        EXPECT_EQ(t.RecordCount(), 1);
    }
    EXPECT_EQ(ReadFile(path), before);
    {
        DbfFile t(path, true);
        for (int i = 0; i < 60000; ++i) t.AppendRaw(" fila " + std::to_string(i));
        // Record 5 was appended in this same session and is changed before Commit, and the change
        // still reaches the file.
        t.UpdateField(5, 0, std::string("cambiada"));
        t.Commit();
    }
    DbfFile t(path);
    ASSERT_EQ(t.RecordCount(), 60001);
    EXPECT_EQ(AsText(t.Get(5, 0)), "cambiada");
    EXPECT_EQ(AsText(t.Get(60000, 0)), "fila 59999");
    // 0x1A is the dBASE end-of-file mark, which must follow the last record after Commit.
    EXPECT_EQ(ReadFile(path).back(), '\x1A');
    EXPECT_EQ(RunPython(dir, "import sys, dbfread\nprint(len(list(dbfread.DBF(sys.argv[1]))))",
                        ShellQuote(path.string())),
              "60001\n");
}

// A table that another program cuts while it is read: the reader stops with a clear error at
// the next record, never with a crash (SIGBUS).
TEST(TablaQueCambia, CortadaDuranteLaLecturaDaUnErrorClaro) {
    // With a 193-byte header and 56-byte records, cutting the file to 4096 bytes leaves 69 whole
    // records. The loop must stop shortly after that with an EngineError naming the file.
    TempDir dir;
    const auto path = dir / "SALARIO.DBF";
    std::vector<std::vector<Value>> filas;
    for (int i = 0; i < 20000; ++i) {
        filas.push_back(
            {std::string("20123456789"), std::string("LINEA"), i * 1.0, 1.0, Date{2024, 3, 1}});
    }
    MakeTable(path, kCampos, filas);
    DbfFile t(path);
    ASSERT_EQ(t.RecordCount(), 20000);
    EXPECT_EQ(AsNumber(t.Get(5, 2)), 5.0);
    // Another program rewrites the table with a few records only.
    std::filesystem::resize_file(path, 4096);
    try {
        for (std::int64_t r = 0; r < t.RecordCount(); ++r) (void)t.Get(r, 2);
        FAIL() << "the cut table was read to its end";
    } catch (const EngineError& e) {
        EXPECT_NE(std::string(e.what()).find("cambió durante la lectura"), std::string::npos)
            << e.what();
        EXPECT_NE(std::string(e.what()).find("SALARIO.DBF"), std::string::npos) << e.what();
    }
}

}  // namespace
}  // namespace torv::test
