/*
 * Checks the SQL engine behind Apertura against small tables built by MakeTable: CREATE TABLE and
 * CREATE INDEX, INSERT ... SELECT between folders named in an IN clause, grouping, a left join,
 * UPDATE, read-only snapshots, Jet-style functions and error codes. Each TEST_F gets a fresh
 * fixture whose input folder holds SALARIO, REVISTA and AFILIADO. Statements run through Ejecutar,
 * which asserts success and prints the SQL with the engine's error. Query results come back
 * through Filas, which turns each row into one '|'-joined string. Some written files are also read
 * by dbfread through DbfreadDump, which confirms the bytes on disk as well as the engine's own
 * view.
 */
#include "tables/SqlEngine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "TableFixtures.h"
#include "base/ValorNumerico.h"
#include "tables/Apertura.h"
#include "tables/EngineError.h"
#include "tables/SqlConnection.h"

namespace torv::test {
namespace {

using namespace engine_error;
namespace fs = std::filesystem;

// Each entry gives name, type letter, width and a last value that is 2 only for IMPORTE, the one
// amount with cents. The SALFINAL test builds its CREATE TABLE from this list in this order, so
// the order here also fixes SALFINAL's columns.
const std::vector<DbfField> kSalario = {
    {"CODEMP", 'C', 6, 0},  {"PERLIQ", 'C', 7, 0},   {"NUMLIQ", 'N', 2, 0},
    {"TIPOLIQ", 'C', 1, 0}, {"TIPDJUR", 'C', 1, 0},  {"CUIL", 'C', 11, 0},
    {"NCARGO", 'N', 4, 0},  {"CODCKOR", 'C', 6, 0},  {"CODCEMP", 'C', 8, 0},
    {"TIPCONC", 'C', 3, 0}, {"DESCRI", 'C', 25, 0},  {"IMPORTE", 'N', 12, 2},
    {"AN_KOR", 'N', 2, 0},  {"ME_KOR", 'N', 2, 0},   {"AN_OTSC", 'N', 2, 0},
    {"ME_OTSC", 'N', 2, 0}, {"AN_ADOC", 'N', 2, 0},  {"ME_ADOC", 'N', 2, 0},
    {"FORPAGO", 'C', 1, 0}, {"DI_IN_CD", 'N', 2, 0}, {"DI_LI_SGH", 'N', 2, 0},
    {"ENCPREV", 'C', 2, 0}, {"MODREV", 'C', 1, 0}};

// One SALARIO line in kSalario's field order. Only CUIL, NCARGO, TIPCONC, IMPORTE, ENCPREV and
// MODREV vary, so every line belongs to the same employer and period. Numeric fields are passed as
// double and character fields as std::string.
std::vector<Value> Linea(const char* cuil, double ncargo, const char* tipconc, double importe,
                         const char* encprev, const char* modrev) {
    // The 23 values must stay in step with kSalario's 23 fields. "Descripción" has an accented
    // letter, and the SALFINAL dump check later looks for it next to DPS and 1.25.
    return {std::string("P40105"),
            std::string("2024/05"),
            1.0,
            std::string("N"),
            std::string("O"),
            std::string(cuil),
            ncargo,
            std::string("K1"),
            std::string("E1"),
            std::string(tipconc),
            std::string("Descripción"),
            importe,
            1.0,
            2.0,
            3.0,
            4.0,
            5.0,
            6.0,
            std::string("1"),
            0.0,
            0.0,
            std::string(encprev),
            std::string(modrev)};
}

// Two CUILs: kA has lines on cargos 1 and 2 under regime "01", and kB has lines only under regime
// "12" with a lower-case MODREV.
const char* const kA = "20111111112";
const char* const kB = "20222222223";

// An input folder whose name holds a quote, with the four input tables, and an application
// folder with ENVIOS.
class SqlEngineTest : public ::testing::Test {
protected:
    // The input folder's name holds a quote, so every IN '...' built from it must pass through
    // SqlTexto.
    void SetUp() override {
        fs::create_directories(entrada);
        fs::create_directories(app / "ENVIOS");
        // kA cargo 1 has RCA 100.10 and rca 50.05 (150.15 together) plus LIQ 150.15, and kA cargo
        // 2 has DIP 10. kB has RSA 5.50 and dip 1.25 under regime "12". The mixed case tests
        // case-insensitive comparison.
        MakeTable(entrada / "SALARIO.DBF", kSalario,
                  {Linea(kA, 1, "RCA", 100.10, "01", "P"), Linea(kA, 1, "rca", 50.05, "01", "P"),
                   Linea(kA, 1, "LIQ", 150.15, "01", "P"), Linea(kA, 2, "DIP", 10.00, "01", "P"),
                   Linea(kB, 1, "RSA", 5.50, "12", "p"), Linea(kB, 1, "dip", 1.25, "12", "p")});
        // kA cargo 1 appears twice, differing only in MODREV case and FINGEMP. Cargo 2 has ENCPREV
        // " 1", which VAL must still read as 1.
        MakeTable(
            entrada / "REVISTA.DBF",
            {{"CUIL", 'C', 11, 0},
             {"NCARGO", 'N', 4, 0},
             {"ENCPREV", 'C', 2, 0},
             {"MODREV", 'C', 1, 0},
             {"NDIPREGEP", 'N', 11, 0},
             {"FINGEMP", 'D', 8, 0}},
            {{std::string(kA), 1.0, std::string("01"), std::string("P"), 555.0, Date{2001, 3, 1}},
             {std::string(kA), 1.0, std::string("01"), std::string("p"), 555.0, Value{}},
             {std::string(kA), 2.0, std::string(" 1"), std::string("P"), 777.0, Value{}}});
        // kA appears twice, so grouping by CUIL yields 2 for kA and 1 for kB. Value{} writes a
        // null FECNAC.
        MakeTable(
            entrada / "AFILIADO.DBF",
            {{"CODEMP", 'C', 6, 0},
             {"CUIL", 'C', 11, 0},
             {"APENOM", 'C', 35, 0},
             {"FECNAC", 'D', 8, 0}},
            {{std::string("P40105"), std::string(kA), std::string("Núñez"), Date{1970, 1, 31}},
             {std::string("P40105"), std::string(kB), std::string("Ávila"), Value{}},
             {std::string("P40105"), std::string(kA), std::string("Núñez"), Value{}}});
    }

    // Rows of a query, each as its values joined by '|' (numbers in shortest form).
    std::vector<std::string> Filas(Apertura& a, const std::string& sql) {
        // EXPECT rather than ASSERT, so a failing query still returns the rows it produced,
        // possibly none.
        a.ConsultaDBF(sql);
        EXPECT_EQ(a.ErrorNumero(), 0) << a.ErrorDescripcion();
        std::vector<std::string> filas;
        // A null recordset pointer is read as no rows.
        for (RecordSet* r = a.Registros(); r && !r->AtEnd(); r->MoveNext()) {
            std::string fila;
            for (int i = 0; i < r->FieldCount(); ++i) {
                if (i > 0) fila += '|';
                const Value v = r->Get(i);
                if (IsNull(v)) {
                    fila += "null";
                } else if (const auto* d = std::get_if<double>(&v)) {
                    char buf[32];
                    // %.15g prints 150.15 as written, with no binary tail, and prints 2.0 as 2.
                    std::snprintf(buf, sizeof buf, "%.15g", *d);
                    fila += buf;
                } else if (const auto* f = std::get_if<Date>(&v)) {
                    // Dates are written without zero padding, e.g. 1970-1-31.
                    fila += std::to_string(f->year) + "-" + std::to_string(f->month) + "-" +
                            std::to_string(f->day);
                } else {
                    fila += AsText(v);
                }
            }
            filas.push_back(fila);
        }
        return filas;
    }

    void Ejecutar(Apertura& a, const std::string& sql) {
        a.Ejecutar(sql);
        ASSERT_EQ(a.ErrorNumero(), 0) << sql << "\n" << a.ErrorDescripcion();
    }

    TempDir dir;
    fs::path entrada = dir / "it's";
    fs::path app = dir / "APP";
    RecordingInteraccion ui;
};

TEST_F(SqlEngineTest, TransferTablesFromAnotherFolder) {
    // Escaped input folder with a trailing slash, ready to go inside IN '...'.
    const std::string DIR = SqlTexto(entrada.string()) + "/";
    Apertura a(ui);
    // Tables created without an IN clause go to the app folder, and unqualified table names
    // resolve there.
    a.BaseDBF(app);
    Ejecutar(a, "CREATE TABLE [AFITRANS.DBF] (CUIL TEXT(11), CANTIDAD DOUBLE);");
    Ejecutar(a,
             "CREATE TABLE [REVTRANS.DBF] (CUIL TEXT(11), ECPREV DOUBLE, MODREV TEXT(1), "
             "NCARGO DOUBLE, CANTIDAD DOUBLE);");
    Ejecutar(a,
             "CREATE TABLE [SALTRANS.DBF] (CUIL TEXT(11), ECPREV DOUBLE, MODREV "
             "TEXT(1),NCARGO DOUBLE);");
    Ejecutar(a,
             "CREATE TABLE [APPTRANS.DBF] (CUIL TEXT(11), NCARGO DOUBLE, ECPREV DOUBLE, "
             "TRCA DOUBLE, TRSA DOUBLE, TAFA DOUBLE, TDPSI DOUBLE, TDIP DOUBLE, TDAS DOUBLE, "
             "TDES DOUBLE, CLIQ DOUBLE,TLIQ DOUBLE);");
    // Two CUIL groups from AFILIADO, so two rows are affected.
    Ejecutar(a,
             "INSERT INTO [AFITRANS.DBF] SELECT CUIL,COUNT(*) AS CANTIDAD FROM [AFILIADO.DBF] "
             "IN '" +
                 DIR + "' 'DBASE IV;' GROUP BY CUIL;");
    EXPECT_EQ(a.Registros_Afectados(), 2);
    // VAL maps both "01" and " 1" to 1. The expectations below show that MODREV "P" and "p" group
    // together, giving kA cargo 1 a count of 2 and cargo 2 a count of 1.
    Ejecutar(a,
             "INSERT INTO [REVTRANS.DBF] SELECT CUIL, VAL(ENCPREV) AS ECPREV, MODREV, "
             "NCARGO, COUNT(*) AS CANTIDAD FROM [REVISTA.DBF] IN '" +
                 DIR + "' 'DBASE IV;' GROUP BY CUIL, VAL(ENCPREV), MODREV, NCARGO;");
    // The WHERE drops kB, whose lines are all under regime 12. kA's three cargo-1 lines collapse
    // into one row and its cargo-2 line makes another.
    Ejecutar(a,
             "INSERT INTO [SALTRANS.DBF] SELECT CUIL, VAL(ENCPREV) AS ECPREV, MODREV, NCARGO "
             "FROM [SALARIO.DBF] IN '" +
                 DIR +
                 "' 'DBASE IV;' WHERE VAL(ENCPREV)<>12 GROUP BY "
                 "CUIL, VAL(ENCPREV), MODREV, NCARGO;");
    // CINT of a true comparison is -1 and of a false one is 0, and ABS turns that into a 1/0
    // selector. SUM(IMPORTE*selector) therefore totals the matching lines, e.g. RCA 100.10 + rca
    // 50.05 = 150.15 for kA cargo 1. CLIQ sums only the selector, so it counts the LIQ lines.
    Ejecutar(a,
             "INSERT INTO [APPTRANS.DBF] SELECT CUIL, NCARGO, VAL(ENCPREV) AS ECPREV, "
             "SUM(IMPORTE*ABS(CINT(TIPCONC='RCA'))) AS TRCA, "
             "SUM(IMPORTE*ABS(CINT(TIPCONC='RSA'))) AS TRSA, "
             "SUM(IMPORTE*ABS(CINT(TIPCONC='AFA'))) AS TAFA, "
             "SUM(IMPORTE*ABS(CINT(TIPCONC='DPS'))) AS TDPSI, "
             "SUM(IMPORTE*ABS(CINT(TIPCONC='DIP'))) AS TDIP, "
             "SUM(IMPORTE*ABS(CINT(TIPCONC='DAS'))) AS TDAS, "
             "SUM(IMPORTE*ABS(CINT(TIPCONC='DES'))) AS TDES, "
             "SUM(ABS(CINT(TIPCONC='LIQ'))) AS CLIQ, "
             "SUM(IMPORTE*ABS(CINT(TIPCONC='LIQ'))) AS TLIQ FROM [SALARIO.DBF] IN '" +
                 DIR + "' 'DBASE IV;' GROUP BY CUIL, NCARGO, VAL(ENCPREV);");
    // REV's key order (CUIL, ECPREV, MODREV, NCARGO) is the order Seek expects below.
    Ejecutar(a, "CREATE INDEX AFI ON [AFITRANS.DBF](CUIL);");
    Ejecutar(a, "CREATE INDEX REV ON [REVTRANS.DBF](CUIL, [ECPREV], [MODREV], [NCARGO]);");
    Ejecutar(a, "CREATE INDEX SAL ON [SALTRANS.DBF](CUIL, [ECPREV], [MODREV], [NCARGO]);");

    // AFITRANS without brackets or extension resolves to AFITRANS.DBF in the base folder.
    EXPECT_EQ(Filas(a, "SELECT * FROM AFITRANS ORDER BY CUIL"),
              (std::vector<std::string>{std::string(kA) + "|2", std::string(kB) + "|1"}));
    // "p" and "P" fall in one group; " 1" and "01" are both regime 1.
    EXPECT_EQ(Filas(a,
                    "SELECT CUIL, ECPREV, UCASE_FREE.NCARGO, CANTIDAD FROM [REVTRANS.DBF] AS "
                    "UCASE_FREE ORDER BY NCARGO"),
              (std::vector<std::string>{std::string(kA) + "|1|1|2", std::string(kA) + "|1|2|1"}));
    // Regime 12 stays out of SALTRANS.
    EXPECT_EQ(Filas(a, "SELECT CUIL, ECPREV, NCARGO FROM SALTRANS ORDER BY NCARGO"),
              (std::vector<std::string>{std::string(kA) + "|1|1", std::string(kA) + "|1|2"}));
    // "rca" counts as RCA; regime 12 lines are in APPTRANS.
    EXPECT_EQ(Filas(a, "SELECT * FROM APPTRANS ORDER BY CUIL, NCARGO"),
              (std::vector<std::string>{std::string(kA) + "|1|1|150.15|0|0|0|0|0|0|1|150.15",
                                        std::string(kA) + "|2|1|0|0|0|0|10|0|0|0|0",
                                        std::string(kB) + "|1|12|0|5.5|0|0|1.25|0|0|0|0"}));
    // dbfread prints numeric fields as Python floats, hence the ".0" endings. This confirms the
    // written file, not only the engine's reading of it.
    EXPECT_EQ(DbfreadDump(dir, app / "APPTRANS.DBF"),
              std::string(kA) + "|1.0|1.0|150.15|0.0|0.0|0.0|0.0|0.0|0.0|1.0|150.15\n" + kA +
                  "|2.0|1.0|0.0|0.0|0.0|0.0|10.0|0.0|0.0|0.0|0.0\n" + kB +
                  "|1.0|12.0|0.0|5.5|0.0|0.0|1.25|0.0|0.0|0.0|0.0\n");

    // Opens REVTRANS as a table with the REV index, so Seek can find a row by its full key.
    a.TablaDBF("REVTRANS.DBF");
    a.Indice("REV");
    ASSERT_TRUE(a.Apertura_Ok());
    // The key values follow REV's column order. kA, regime 1, "P", cargo 2 is the group built from
    // the " 1" REVISTA row, whose count is 1.
    a.Registros()->Seek({std::string(kA), 1.0, std::string("P"), 2.0});
    ASSERT_FALSE(a.Registros()->NoMatch());
    EXPECT_EQ(AsNumber(a.Registros()->Get("CANTIDAD")), 1.0);
    // None of the statements sent a message to the user interface.
    EXPECT_TRUE(ui.mensajes.empty());
}

TEST_F(SqlEngineTest, FinalTablesInAnotherFolderWithLeftJoinAndCorrection) {
    // Target paths below join this with "\\ENVIOS", a backslash separator that the engine must
    // accept inside an IN clause.
    const std::string APP = SqlTexto(app.string());
    // The targets are created through a connection based in ENVIOS. A second connection, based in
    // the input folder, later writes into them with INSERT INTO ... IN.
    Apertura envios(ui);
    envios.BaseDBF(app / "ENVIOS");
    Ejecutar(envios,
             "CREATE TABLE [AFIFINAL.DBF] (CODEMP TEXT(6), CUIL TEXT(11), APENOM "
             "TEXT(35), FECNAC DATE, XARKOR DOUBLE, XAROTS DOUBLE)");
    // Turns each 'C' field into TEXT(width) and every other field into DOUBLE, then NDIPREGEP is
    // appended last.
    std::string campos;
    for (const DbfField& f : kSalario) {
        campos += f.name + (f.type == 'C' ? " TEXT(" + std::to_string(f.width) + "), "
                                          : std::string(" DOUBLE, "));
    }
    Ejecutar(envios, "CREATE TABLE [SALFINAL.DBF] (" + campos + "NDIPREGEP DOUBLE)");

    Ejecutar(envios, "CREATE TABLE [DEMFINAL.DBF] (CODEMP TEXT(6), NOMEMP TEXT(40))");
    // DATOSEMP lists NOMEMP before CODEMP, the reverse of DEMFINAL. The dump below shows CODEMP
    // first, so SELECT * was matched to DEMFINAL by field name.
    MakeTable(entrada / "DATOSEMP.DBF", {{"NOMEMP", 'C', 40, 0}, {"CODEMP", 'C', 6, 0}},
              {{std::string("Escuela Nº 1 «Güemes»"), std::string("P40105")}});

    Apertura a(ui);
    a.BaseDBF(entrada);
    Ejecutar(a, "INSERT INTO [DEMFINAL.DBF] IN '" + APP +
                    "\\ENVIOS' 'DBASE IV;' SELECT * FROM "
                    "[DATOSEMP.DBF];");
    EXPECT_EQ(DbfreadDump(dir, app / "ENVIOS" / "DEMFINAL.DBF"), "P40105|Escuela Nº 1 «Güemes»\n");
    Ejecutar(a,
             "INSERT INTO [AFIFINAL.DBF] IN '" + APP +
                 "\\ENVIOS' 'DBASE IV;' SELECT "
                 "AFILIADO.CODEMP, AFILIADO.CUIL, AFILIADO.APENOM, AFILIADO.FECNAC, 0 AS XARKOR, "
                 "0 AS XAROTS FROM AFILIADO");
    // All three AFILIADO rows are copied, kA's duplicate included.
    EXPECT_EQ(a.Registros_Afectados(), 3);
    Ejecutar(a, "INSERT INTO [SALFINAL.DBF] IN '" + APP +
                    "\\ENVIOS' 'DBASE IV;' SELECT "
                    "SALARIO.*, REVISTA.NDIPREGEP FROM SALARIO LEFT JOIN REVISTA ON "
                    "SALARIO.CUIL=REVISTA.CUIL AND SALARIO.NCARGO=REVISTA.NCARGO");
    // kA's three cargo-1 lines each match two REVISTA rows (6), and kA's cargo-2 line matches one
    // (1). kB's two lines match none and keep a null NDIPREGEP (2), for 9 in all.
    EXPECT_EQ(a.Registros_Afectados(), 9);

    EXPECT_EQ(Filas(envios, "SELECT CUIL, APENOM, FECNAC, XARKOR FROM AFIFINAL"),
              (std::vector<std::string>{std::string(kA) + "|Núñez|1970-1-31|0",
                                        std::string(kB) + "|Ávila|null|0",
                                        std::string(kA) + "|Núñez|null|0"}));
    // RCA and rca form one group, and each of those two lines is doubled by the join, giving 4.
    // dip and DIP stay apart because their NCARGO and NDIPREGEP differ. The expected order puts
    // dip (null) before DIP (777).
    EXPECT_EQ(Filas(envios,
                    "SELECT TIPCONC, NCARGO, NDIPREGEP, COUNT(*) FROM SALFINAL GROUP BY "
                    "TIPCONC, NCARGO, NDIPREGEP ORDER BY TIPCONC, NDIPREGEP"),
              (std::vector<std::string>{"dip|1|null|1", "DIP|2|777|1", "LIQ|1|555|2", "RCA|1|555|4",
                                        "RSA|1|null|1"}));

    // The WHERE ignores case, so both the DIP line and the dip line change, giving 2 affected
    // rows.
    envios.Ejecutar("UPDATE [SALFINAL.DBF] SET TIPCONC='DPS' WHERE TIPCONC='DIP';");
    ASSERT_TRUE(envios.Apertura_Ok());
    EXPECT_EQ(envios.Registros_Afectados(), 2);
    EXPECT_EQ(Filas(envios, "SELECT COUNT(*) FROM [SALFINAL.DBF] WHERE TIPCONC = 'DPS'"),
              (std::vector<std::string>{"2"}));
    const std::string volcado = DbfreadDump(dir, app / "ENVIOS" / "SALFINAL.DBF");
    // The file still holds 9 records, and kB's 1.25 line now reads DPS on disk.
    EXPECT_EQ(std::count(volcado.begin(), volcado.end(), '\n'), 9);
    EXPECT_NE(volcado.find("|DPS|Descripción|1.25|"), std::string::npos);
}

TEST_F(SqlEngineTest, InsertMatchesFieldsByNameAndRefusesUnknownNames) {
    Apertura a(ui);
    a.BaseDBF(app);
    // B comes before A, so a positional insert would put the values in the wrong columns.
    Ejecutar(a, "CREATE TABLE [T.DBF] (B DOUBLE, A TEXT(3))");
    const std::string dir_sql = SqlTexto(entrada.string());
    // Values go to the columns named by the aliases. CUIL is cut to A's three characters, so kA
    // becomes "201".
    Ejecutar(a, "INSERT INTO T SELECT CUIL AS A, NCARGO AS B FROM [REVISTA.DBF] IN '" + dir_sql +
                    "' 'DBASE IV;' WHERE NCARGO = 2");
    EXPECT_EQ(Filas(a, "SELECT A, B FROM T"), (std::vector<std::string>{"201|2"}));
    // NOHAY is not a column of T, so the whole statement fails with kCampoInexistente. The count
    // check after it shows that no row went in.
    a.Ejecutar("INSERT INTO T SELECT CUIL AS A, NCARGO AS NOHAY FROM [REVISTA.DBF] IN '" + dir_sql +
               "' 'DBASE IV;'");
    EXPECT_EQ(a.ErrorNumero(), kCampoInexistente);
    EXPECT_NE(a.ErrorDescripcion().find("NOHAY"), std::string::npos);
    EXPECT_EQ(Filas(a, "SELECT COUNT(*) FROM T"), (std::vector<std::string>{"1"}));
}

TEST_F(SqlEngineTest, DoubleColumnsKeepAmountsInCents) {
    Apertura a(ui);
    a.BaseDBF(app);
    Ejecutar(a, "CREATE TABLE [M.DBF] (N DOUBLE)");
    // 0.1 + 0.2 is not exactly 0.3 as a double. Each value must read back as its value rounded to
    // cents.
    const std::vector<double> montos = {0.01, 0.1 + 0.2, 1234567.89, -99999999.99, 12345678901.23};
    a.TablaDBF("M.DBF");
    for (double m : montos) {
        a.Registros()->AddNew();
        a.Registros()->Set("N", m);
        a.Registros()->Update();
    }
    // The recordset is closed before INSERT reads and appends to M, then reopened to read all six
    // rows.
    a.CerrarTabla();
    Ejecutar(a, "INSERT INTO M SELECT SUM(N) AS N FROM M");
    a.TablaDBF("M.DBF");
    std::vector<double> leidos;
    for (RecordSet* r = a.Registros(); !r->AtEnd(); r->MoveNext()) leidos.push_back(r->NumberAt(0));
    ASSERT_EQ(leidos.size(), montos.size() + 1);
    for (std::size_t i = 0; i < montos.size(); ++i) {
        EXPECT_EQ(leidos[i], std::round(montos[i] * 100) / 100) << i;
    }
    // 0.01 + 0.3 + 1234567.89 − 99999999.99 + 12345678901.23 = 12246913469.44.
    EXPECT_NEAR(leidos.back(), 12246913469.44, 1e-5);
}

// ValorNumerico reads the leading number, skipping blanks even between digits (" 1 2 " gives 12).
// It stops at the first other character ("12abc" gives 12), gives 0 when no digit leads, and takes
// 'd' as well as 'e' for an exponent ("1d2" gives 100). 9007199254740993 cannot be held exactly in
// a double and comes back as 9007199254740992.
TEST(ValorNumericoTest, ReadsTheLeadingNumberSkippingBlanks) {
    struct Caso {
        const char* text;
        double value;
    };
    for (const Caso& c :
         {Caso{"12", 12}, Caso{" 1 2 ", 12}, Caso{"\t7\r\n", 7}, Caso{"", 0}, Caso{"   ", 0},
          Caso{"007", 7}, Caso{"123456789012345", 123456789012345.0},
          Caso{"1234567890123456", 1234567890123456.0}, Caso{"0000000000000000123", 123},
          Caso{"12abc", 12}, Caso{"-5", -5}, Caso{"+5", 5}, Caso{"1.5", 1.5}, Caso{"1 e3", 1000},
          Caso{"1d2", 100}, Caso{"abc", 0}, Caso{"9007199254740993", 9007199254740992.0}}) {
        EXPECT_EQ(ValorNumerico(c.text), c.value) << c.text;
    }
}

TEST_F(SqlEngineTest, JetFunctionsAndComparisons) {
    Apertura a(ui);
    a.BaseDBF(app);
    MakeTable(app / "UNO.DBF", {{"A", 'C', 5, 0}}, {{std::string("x")}});
    // VAL skips blanks, and CINT rounds halves to the even neighbour (2.5 → 2, 3.5 → 4, −2.5 →
    // −2). A='X' ignores case and is true, so CINT gives −1.
    EXPECT_EQ(Filas(a,
                    "SELECT VAL(' 1 2x'), VAL('abc'), VAL('-3.5e2'), VAL(A), CINT(2.5), "
                    "CINT(3.5), CINT(-2.5), CINT(A='X'), ABS(CINT(A<>'X')) FROM [UNO.DBF]"),
              (std::vector<std::string>{"12|0|-350|0|2|4|-2|-1|0"}));
    // A scalar subquery with no matching rows counts 0. A<>'x' is false, shown as 0.
    EXPECT_EQ(Filas(a,
                    "SELECT A='X' AS F, A<>'x', (SELECT COUNT(*) FROM UNO WHERE A='y') AS N, A "
                    "FROM UNO"),
              (std::vector<std::string>{"-1|0|0|x"}));
    EXPECT_EQ(Filas(a, "SELECT COUNT(*) FROM UNO WHERE A = 'X' AND A IS NOT NULL"),
              (std::vector<std::string>{"1"}));
    // 40000 is beyond the range CINT accepts, so the query fails with kDesbordeNumerico.
    a.ConsultaDBF("SELECT CINT(40000) FROM UNO");
    EXPECT_EQ(a.ErrorNumero(), kDesbordeNumerico);
}

TEST_F(SqlEngineTest, SnapshotsCountAndMoveAndStayReadOnly) {
    Apertura a(ui);
    a.BaseDBF(entrada);
    a.ConsultaDBF("SELECT CUIL, SUM(IMPORTE) AS T FROM [SALARIO.DBF] GROUP BY CUIL");
    ASSERT_TRUE(a.Apertura_Ok());
    RecordSet& r = *a.Registros();
    // Column metadata comes from the query: CUIL keeps its width of 11, and the SUM column is
    // numeric.
    EXPECT_EQ(r.Field(0).type, kTipoTexto);
    EXPECT_EQ(r.Field(0).size, 11);
    EXPECT_EQ(r.Field(1).type, kTipoNumero);
    // The count is checked after moving to the last row. kB is last because of the group order.
    r.MoveLast();
    EXPECT_EQ(r.RecordCount(), 2);
    // Field lookup by name ignores case.
    EXPECT_EQ(AsText(r.Get("cuil")), kB);
    r.MoveNext();
    EXPECT_TRUE(r.AtEnd());
    r.MoveFirst();
    EXPECT_EQ(AsText(r.Get("CUIL")), kA);
    // A query result is read-only, so AddNew throws.
    EXPECT_THROW(r.AddNew(), EngineError);
    // A statement may run while the snapshot is open.
    a.Ejecutar("UPDATE REVISTA SET NDIPREGEP = 1 WHERE NCARGO = 2");
    EXPECT_EQ(a.Registros_Afectados(), 1);
    EXPECT_EQ(AsText(r.Get("CUIL")), kA);
}

TEST_F(SqlEngineTest, BadStatementsAndMissingTablesAreErrors) {
    Apertura a(ui);
    a.BaseDBF(entrada);
    // Each statement is empty, cut short, multi-statement, an unsupported command or type, or an
    // IN clause without a type string. Both entry points must fail on it and describe the failure.
    for (const char* sql :
         {"", "SELECT", "SELECT * FROM", "SELECT * FROM [SALARIO.DBF", "SELECT 'abc FROM SALARIO",
          "SELECT * FROM SALARIO; DELETE FROM SALARIO", "SELECT ((1 FROM SALARIO",
          "DROP TABLE SALARIO", "CREATE TABLE [X.DBF] (A BLOB)", "CREATE INDEX I ON SALARIO ()",
          "SELECT * FROM SALARIO WHERE", "INSERT INTO SALARIO VALUES (1)",
          "SELECT CUIL FROM SALARIO IN 'x'"}) {
        a.ConsultaDBF(sql);
        EXPECT_NE(a.ErrorNumero(), 0) << sql;
        a.Ejecutar(sql);
        EXPECT_NE(a.ErrorNumero(), 0) << sql;
        EXPECT_FALSE(a.ErrorDescripcion().empty());
    }
    // Both the table and its folder are missing. The error is still kTablaInexistente and names
    // the table.
    a.ConsultaDBF("SELECT * FROM [NADA.DBF] IN '" + SqlTexto((dir / "otra").string()) +
                  "' 'DBASE IV;'");
    EXPECT_EQ(a.ErrorNumero(), kTablaInexistente);
    EXPECT_NE(a.ErrorDescripcion().find("NADA.DBF"), std::string::npos);
    a.Ejecutar("CREATE TABLE [SALARIO.DBF] (A TEXT(1))");
    EXPECT_EQ(a.ErrorNumero(), kTablaExistente);
    a.Ejecutar("CREATE TABLE [X.DBF] IN '" + SqlTexto((dir / "no hay").string()) +
               "' 'DBASE IV;' (A TEXT(1))");
    // Creating in a missing folder fails and names that folder.
    EXPECT_EQ(a.ErrorNumero(), kCarpetaInexistente);
    EXPECT_NE(a.ErrorDescripcion().find("no hay"), std::string::npos);
    // SALARIO still has its 6 lines, so none of the failing statements, including the one carrying
    // a DELETE, changed it.
    EXPECT_EQ(Filas(a, "SELECT COUNT(*) FROM SALARIO"), (std::vector<std::string>{"6"}));
}

}  // namespace
}  // namespace torv::test
