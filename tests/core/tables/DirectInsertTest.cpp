#include "tables/DirectInsert.h"

#include <gtest/gtest.h>

#include "TableFixtures.h"
#include "tables/EngineError.h"
#include "tables/SqlConnection.h"
#include "tables/SqlEngine.h"

namespace torv::test {
namespace {

namespace fs = std::filesystem;

const std::vector<DbfField> kOrigen = {
    {"T", 'C', 10, 0}, {"N", 'N', 10, 3}, {"I", 'N', 4, 0}, {"F", 'D', 8, 0}};
// Narrower text and numbers, fewer decimals, a field for a constant and one left unlisted.
const std::vector<DbfField> kDestino = {{"Z", 'C', 4, 0}, {"T", 'C', 6, 0}, {"N", 'N', 8, 2},
                                        {"I", 'N', 4, 0}, {"F", 'D', 8, 0}, {"K", 'N', 3, 0}};

// A source with every kind of value the copy meets: accents, nulls, negative numbers that round,
// a negative zero, a deleted record, a byte Windows-1252 leaves undefined, a number field
// holding "nan" and a date field holding no date.
void MakeOrigen(const fs::path& path) {
    MakeTable(path, kOrigen,
              {{std::string("abc"), 12.5, 7.0, Date{2024, 2, 9}},
               {std::string("Peñalón Ñu"), -12.345, -3.0, Date{1999, 12, 31}},
               {Value{}, Value{}, Value{}, Value{}},
               {std::string("  lead"), -0.0004, 0.0, Date{1, 1, 1}},
               {std::string("borrado"), 1.0, 1.0, Date{2000, 1, 1}}});
    DbfFile t(path, true);
    t.MarkDeleted(4);
    t.AppendRaw(std::string(" x\x81y\0z    ", 11) + "       nan   12024XX01");
    t.AppendRaw(" " + std::string(10, '\0') + "    -0.125   9        ");
    t.Commit();
}

class DirectInsertTest : public ::testing::Test {
protected:
    void SetUp() override { MakeOrigen(dir_ / "ORIGEN.DBF"); }

    // Runs the statement twice: as given (the direct copy) and with a WHERE that keeps every
    // row (through SQLite); both must write the same bytes or fail with the same error.
    std::int64_t ExpectSameAsSqlite(const std::vector<DbfField>& destino,
                                    const std::string& select) {
        DbfFile::Create(dir_ / "DIRECTO.DBF", destino);
        DbfFile::Create(dir_ / "SQLITE.DBF", destino);
        SqlEngine engine(dir_.path());
        std::optional<EngineError> directo, sqlite;
        std::int64_t filas_directo = -1, filas_sqlite = -1;
        try {
            filas_directo = engine.Execute("INSERT INTO [DIRECTO.DBF] " + select);
        } catch (const EngineError& e) {
            directo = e;
        }
        try {
            filas_sqlite = engine.Execute("INSERT INTO [SQLITE.DBF] " + select + " WHERE 1=1");
        } catch (const EngineError& e) {
            sqlite = e;
        }
        EXPECT_EQ(directo.has_value(), sqlite.has_value()) << select;
        if (directo && sqlite) {
            EXPECT_EQ(directo->numero(), sqlite->numero());
            std::string a = directo->what();
            a.replace(a.find("DIRECTO"), 7, "SQLITE");
            EXPECT_EQ(a, sqlite->what());
        }
        EXPECT_EQ(filas_directo, filas_sqlite);
        EXPECT_EQ(ReadFile(dir_ / "DIRECTO.DBF"), ReadFile(dir_ / "SQLITE.DBF")) << select;
        fs::remove(dir_ / "DIRECTO.DBF");
        fs::remove(dir_ / "SQLITE.DBF");
        return filas_directo;
    }

    TempDir dir_;
};

TEST_F(DirectInsertTest, CopiesTheSameBytesAsSqlite) {
    EXPECT_EQ(ExpectSameAsSqlite(kDestino, "SELECT T, N, I AS I, ORIGEN.F, 7 AS K FROM ORIGEN"), 6);
    EXPECT_EQ(ExpectSameAsSqlite(kDestino, "SELECT O.*, -2 AS K FROM [ORIGEN.DBF] AS O"), 6);
    // Text into a date, a number into text: left to SQLite, same result.
    EXPECT_EQ(ExpectSameAsSqlite(kDestino, "SELECT T AS Z, N AS T FROM ORIGEN"), 6);
}

// Numbers between fields of the same size, stored in every shape another program may use.
TEST_F(DirectInsertTest, NumbersOfTheSameSizeKeepTheirStoredForm) {
    MakeTable(dir_ / "NUMEROS.DBF", {{"N", 'N', 10, 3}, {"G", 'N', 20, 2}, {"E", 'N', 3, 0}}, {});
    DbfFile t(dir_ / "NUMEROS.DBF", true);
    struct Fila {
        const char *n, *g, *e;
    };
    // Each text is right-aligned in its field; a shorter text keeps blanks to its left.
    for (const Fila& f :
         {Fila{"12.500", "123456789012345.67", "7"}, Fila{"+12.500", "12345678901234567.8", "-7"},
          Fila{"012.500", "12345678901234.567", "-12"}, Fila{"12.50 ", "-0.00", "-0"},
          Fila{"-0.000", "0.00", "0"}, Fila{"12,500", ".50", "07"}, Fila{"1", "-1.00", "0 "},
          Fila{"-999.999", "9999999999999999.99", "1"}, Fila{"12345.6789", "1234567.891", "00"},
          Fila{"1.5e2", "1e2", "- "}, Fila{"-1.000 ", "-0.01", "-1"}, Fila{"nan", "inf", "1 2"}}) {
        const auto cell = [](const char* text, std::size_t width) {
            const std::string v(text);
            return std::string(width - v.size(), ' ') + v;
        };
        t.AppendRaw(" " + cell(f.n, 10) + cell(f.g, 20) + cell(f.e, 3));
    }
    t.Commit();
    const std::vector<DbfField> mismo = {{"N", 'N', 10, 3}, {"G", 'N', 20, 2}, {"E", 'N', 3, 0}};
    EXPECT_EQ(ExpectSameAsSqlite(mismo, "SELECT * FROM NUMEROS"), 12);
}

// A number field whose text is not a plain number ("inf", "nan", "1,5", "46197.30xyz") has no
// value: the copy, direct or through SQLite, leaves the target field blank and never carries
// the text, while plain numbers in any stored form arrive as numbers.
TEST_F(DirectInsertTest, TextThatIsNotANumberIsNotCopied) {
    MakeTable(dir_ / "RARO.DBF", {{"N", 'N', 12, 2}}, {});
    {
        DbfFile t(dir_ / "RARO.DBF", true);
        for (const char* texto : {"         inf", "         nan", "         1,5", " 46197.30xyz",
                                  "       1.5e3", "    +1000.5", "     1000.25"}) {
            t.AppendRaw(std::string(" ") + texto);
        }
        t.Commit();
    }
    const std::vector<DbfField> destino = {{"N", 'N', 12, 2}};
    EXPECT_EQ(ExpectSameAsSqlite(destino, "SELECT N FROM RARO"), 7);
    DbfFile::Create(dir_ / "COPIA.DBF", destino);
    SqlEngine(dir_.path()).Execute("INSERT INTO [COPIA.DBF] SELECT N FROM RARO");
    DbfFile copia(dir_ / "COPIA.DBF");
    ASSERT_EQ(copia.RecordCount(), 7);
    const char* esperado[] = {"            ", "            ", "            ", "            ",
                              "            ", "     1000.50", "     1000.25"};
    for (std::int64_t r = 0; r < 7; ++r) {
        EXPECT_EQ(std::string(copia.RawText(r, 0)), esperado[r]) << r;
    }
    const std::string leido = DbfreadDump(dir_, dir_ / "COPIA.DBF");
    EXPECT_EQ(leido, "None\nNone\nNone\nNone\nNone\n1000.5\n1000.25\n");
}

TEST_F(DirectInsertTest, AValueTooWideFailsAsInSqliteAndWritesNothing) {
    EXPECT_EQ(ExpectSameAsSqlite({{"N", 'N', 4, 2}}, "SELECT N FROM ORIGEN"), -1);
    EXPECT_EQ(ExpectSameAsSqlite({{"I", 'N', 1, 0}}, "SELECT I FROM ORIGEN"), -1);
    EXPECT_EQ(
        ExpectSameAsSqlite({{"K", 'N', 2, 0}, {"T", 'C', 3, 0}}, "SELECT 123 AS K, T FROM ORIGEN"),
        -1);
}

TEST_F(DirectInsertTest, TakesOnlyPlainCopiesOfOneTable) {
    SqlConnection c(dir_.path());
    auto origen = std::make_shared<DbfFile>(dir_ / "ORIGEN.DBF");
    DbfFile::Create(dir_ / "D.DBF", kDestino);
    auto destino = std::make_shared<DbfFile>(dir_ / "D.DBF", true);
    const std::string from = c.Attach(origen);
    const std::string tail = " FROM \"" + from + "\" AS \"O\"";
    EXPECT_EQ(TryDirectInsert(c, "SELECT T, 5 AS K" + tail + " ;", *destino, {"T", "K"}), 6);
    for (const std::string& select :
         {"SELECT T, 5 AS K" + tail + " WHERE I > 0", "SELECT T, 5.5 AS K" + tail,
          "SELECT T, 'a' AS K" + tail, "SELECT DISTINCT T, 5 AS K" + tail,
          "SELECT T, I + 1 AS K" + tail, "SELECT T, 5 AS K" + tail + " ORDER BY T",
          "SELECT T, 5 AS K" + tail + " LEFT JOIN \"" + from + "\" AS \"P\" ON O.T = P.T",
          "SELECT P.T, 5 AS K" + tail, std::string("SELECT T, 5 AS K FROM \"nada\"")}) {
        EXPECT_EQ(TryDirectInsert(c, select, *destino, {"T", "K"}), std::nullopt) << select;
    }
    EXPECT_EQ(TryDirectInsert(c, "SELECT T, F" + tail, *destino, {"T", "K"}), std::nullopt);
    EXPECT_EQ(destino->RecordCount(), 6);
    destino->Rollback();
    c.Detach({from});
}

}  // namespace
}  // namespace torv::test
