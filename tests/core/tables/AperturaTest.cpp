/*
 * Tests Apertura, which opens a DBF folder, a table, a query or an index and keeps the last error
 * until Apertura_Ok shows it through the interaction object passed to its constructor. Each test
 * builds tables in a TempDir and calls BaseDBF first. It then calls TablaDBF, ConsultaDBF,
 * Ejecutar or Indice, and checks ErrorNumero, CantidadRegistros and the RecordSet returned by
 * Registros. RecordingInteraccion collects the messages shown, so a test can check that success
 * shows nothing and a failure shows exactly one message.
 */
#include "tables/Apertura.h"

#include <gtest/gtest.h>

#include "TableFixtures.h"
#include "tables/EngineError.h"

namespace torv::test {
namespace {

using namespace engine_error;

class AperturaTest : public ::testing::Test {
protected:
    void SetUp() override {
        // SALARIO has CUIL 10 twice, CODCEMP in mixed case and NCARGO 1, 2 or 5, so that ordering,
        // case-insensitive matching and partial seeks each have a row to show.
        MakeTable(dir / "SALARIO.DBF",
                  {{"CUIL", 'C', 11, 0}, {"NCARGO", 'N', 4, 0}, {"CODCEMP", 'C', 8, 0}},
                  {{std::string("30"), 2.0, std::string("b")},
                   {std::string("10"), 1.0, std::string("Z")},
                   {std::string("20"), 5.0, std::string("x")},
                   {std::string("10"), 1.0, std::string("a")}});
        MakeTable(dir / "VACIA.DBF", {{"A", 'C', 1, 0}}, {});
    }

    // Reads from wherever the cursor stands until AtEnd, so callers use it right after opening or
    // setting an index, when the cursor is on the first row in that order.
    std::vector<std::string> Walk(Apertura& a, const char* field) {
        std::vector<std::string> out;
        for (RecordSet* r = a.Registros(); !r->AtEnd(); r->MoveNext()) {
            out.push_back(AsText(r->Get(field)));
        }
        return out;
    }

    TempDir dir;
    RecordingInteraccion ui;
};

TEST_F(AperturaTest, SuccessShowsNothingAndCountsLeaveTheCursorOnTheFirstRow) {
    Apertura a(ui);
    a.BaseDBF(dir.path());
    ASSERT_TRUE(a.Apertura_Ok());
    a.TablaDBF("SALARIO.DBF");
    ASSERT_TRUE(a.Apertura_Ok());
    ASSERT_TRUE(a.Tabla_Ok());
    // Counting the rows still leaves the cursor on the first row, and field names match ignoring
    // case.
    EXPECT_EQ(a.CantidadRegistros(), 4);
    EXPECT_EQ(AsText(a.Registros()->Get("cuil")), "30");
    // NCARGO 2, 1 and 1 pass the filter, giving three rows in table order, the first with CUIL 30.
    a.ConsultaDBF("SELECT CUIL FROM SALARIO WHERE NCARGO < 3");
    ASSERT_TRUE(a.Apertura_Ok());
    EXPECT_EQ(a.CantidadRegistros(), 3);
    EXPECT_EQ(AsText(a.Registros()->Get("CUIL")), "30");
    EXPECT_TRUE(ui.mensajes.empty());
}

TEST_F(AperturaTest, FailuresAreKeptAndShownOnlyByAperturaOk) {
    Apertura a(ui);
    // A failure is only stored: nothing is shown until Apertura_Ok, which shows the stored
    // description once, with a critical icon.
    a.BaseDBF(dir / "NO_EXISTE");
    EXPECT_EQ(a.ErrorNumero(), kCarpetaInexistente);
    EXPECT_FALSE(a.Tabla_Ok());
    EXPECT_EQ(a.Mensaje, a.ErrorDescripcion());
    EXPECT_TRUE(ui.mensajes.empty());
    EXPECT_FALSE(a.Apertura_Ok());
    ASSERT_EQ(ui.mensajes.size(), 1u);
    EXPECT_EQ(ui.mensajes[0].titulo, " Error de Apertura");
    EXPECT_EQ(ui.mensajes[0].icono, Icono::Critico);
    EXPECT_EQ(ui.mensajes[0].texto, a.ErrorDescripcion());
    EXPECT_NE(ui.mensajes[0].texto.find("NO_EXISTE"), std::string::npos);
    EXPECT_EQ(a.CantidadRegistros(), 0);

    a.BaseDBF(dir.path());
    // The missing table is reported with the .DBF extension added to the bare name.
    a.TablaDBF("FALTA");
    EXPECT_EQ(a.ErrorNumero(), kTablaInexistente);
    EXPECT_NE(a.ErrorDescripcion().find("FALTA.DBF"), std::string::npos);
    // A misspelled keyword gives kSintaxis, and an unknown column in UPDATE gives
    // kCampoInexistente.
    a.Ejecutar("SELEC * FROM SALARIO");
    EXPECT_EQ(a.ErrorNumero(), kSintaxis);
    a.Ejecutar("UPDATE SALARIO SET NOHAY = 1");
    EXPECT_EQ(a.ErrorNumero(), kCampoInexistente);
}

TEST_F(AperturaTest, EmptyTableIsNotOk) {
    Apertura a(ui);
    a.BaseDBF(dir.path());
    // A lower-case name without an extension opens VACIA.DBF; the open succeeds, but an empty
    // table fails Tabla_Ok.
    a.TablaDBF("vacia");
    EXPECT_TRUE(a.Apertura_Ok());
    EXPECT_FALSE(a.Tabla_Ok());
    EXPECT_EQ(a.Mensaje, "   No hay Datos en dicha Tabla");
    EXPECT_EQ(a.CantidadRegistros(), 0);
}

TEST_F(AperturaTest, IndexOrdersIgnoringCaseAndSeeks) {
    Apertura a(ui);
    a.BaseDBF(dir.path());
    a.Ejecutar("CREATE INDEX INDSALA ON [SALARIO.DBF] ([CUIL],[CODCEMP])");
    ASSERT_TRUE(a.Apertura_Ok());
    a.TablaDBF("SALARIO.DBF");
    a.Indice("INDSALA");
    ASSERT_TRUE(a.Apertura_Ok());
    // Ordering by CUIL then CODCEMP while ignoring case puts (10,a) before (10,Z), then (20,x) and
    // (30,b).
    EXPECT_EQ(Walk(a, "CODCEMP"), (std::vector<std::string>{"a", "Z", "x", "b"}));

    RecordSet& r = *a.Registros();
    r.Seek({std::string("20"), std::string("X")});
    ASSERT_FALSE(r.NoMatch());
    EXPECT_EQ(AsNumber(r.Get("NCARGO")), 5.0);
    const auto mark = r.GetBookmark();
    // A one-value seek matches on the leading key column only and lands on the first such row in
    // index order, "a".
    r.Seek({std::string("10")});
    ASSERT_FALSE(r.NoMatch());
    EXPECT_EQ(AsText(r.Get("CODCEMP")), "a");
    r.Seek({std::string("15")});
    EXPECT_TRUE(r.NoMatch());
    // The bookmark returns to the "x" row, and MoveNext continues in index order to "b".
    r.GoToBookmark(mark);
    EXPECT_EQ(AsText(r.Get("CODCEMP")), "x");
    r.MoveNext();
    EXPECT_EQ(AsText(r.Get("CODCEMP")), "b");

    a.Indice("NOHAY");
    EXPECT_EQ(a.ErrorNumero(), kIndiceInexistente);
}

TEST_F(AperturaTest, ForeignIndexFileIsIgnored) {
    // A SALARIO.MDX that is not an index this engine made does not stop the table from opening.
    // INDSALA is then just not found, and an index created afterwards is found by a lower-case
    // name.
    WriteFile(dir / "SALARIO.MDX", std::string("\x02\x00\x01garbage\x00\xff", 12));
    Apertura a(ui);
    a.BaseDBF(dir.path());
    a.TablaDBF("SALARIO.DBF");
    a.Indice("INDSALA");
    EXPECT_EQ(a.ErrorNumero(), kIndiceInexistente);
    a.Ejecutar("CREATE INDEX INDCCARGO ON [SALARIO.DBF] ([CUIL],[NCARGO])");
    ASSERT_TRUE(a.Apertura_Ok());
    a.TablaDBF("SALARIO.DBF");
    a.Indice("indccargo");
    ASSERT_TRUE(a.Apertura_Ok());
    EXPECT_EQ(Walk(a, "CUIL"), (std::vector<std::string>{"10", "10", "20", "30"}));
}

TEST_F(AperturaTest, AddNewAppendsAndEditUpdatesInPlace) {
    Apertura a(ui);
    a.BaseDBF(dir.path());
    a.TablaDBF("SALARIO.DBF");
    RecordSet& r = *a.Registros();
    r.AddNew();
    r.Set("CUIL", std::string("40"));
    r.Set("NCARGO", 7.0);
    r.Update();
    // The dump shows that Edit changed the first row, so after the Update that follows AddNew the
    // cursor is back on the row it stood on. The new row gets an empty CODCEMP, and CerrarTabla
    // writes the changes before the dump.
    r.Edit();
    r.Set("codcemp", std::string("ñ"));
    r.Update();
    EXPECT_EQ(r.RecordCount(), 5);
    a.CerrarTabla();
    EXPECT_EQ(DbfreadDump(dir, dir / "SALARIO.DBF"), "30|2|ñ\n10|1|Z\n20|5|x\n10|1|a\n40|7|\n");
}

TEST_F(AperturaTest, CountIncludesDeletedRecordsButTheWalkSkipsThem) {
    Apertura a(ui);
    a.BaseDBF(dir.path());
    // 'z' matches the stored 'Z', so exactly one row is deleted. CantidadRegistros still counts it
    // as 4, while the walk skips it.
    a.Ejecutar("DELETE FROM SALARIO WHERE CODCEMP = 'z'");
    ASSERT_TRUE(a.Apertura_Ok());
    EXPECT_EQ(a.Registros_Afectados(), 1);
    a.TablaDBF("SALARIO.DBF");
    EXPECT_EQ(a.CantidadRegistros(), 4);
    EXPECT_EQ(Walk(a, "CODCEMP"), (std::vector<std::string>{"b", "x", "a"}));
}

// Each damaged file gives a clear error naming the file, through a table and through a query.
TEST_F(AperturaTest, DamagedFilesGiveErrorsNeverCrashes) {
    // Each case changes one place of a sound file laid out as a dBASE header. Bytes 8–9 hold the
    // header length and 10–11 the record length. Byte 4 is the low byte of the record count, set
    // to 9 while only two records exist. 32+64 is the terminator after two 32-byte field
    // descriptors, and 32+16 is the first field's width, set to 0 or 64 against a 10-byte record.
    MakeTable(dir / "BASE.DBF", {{"A", 'C', 4, 0}, {"B", 'N', 5, 0}},
              {{std::string("uno"), 1.0}, {std::string("dos"), 2.0}});
    const std::string sano = ReadFile(dir / "BASE.DBF");
    struct Caso {
        const char* nombre;
        std::string bytes;
    };
    std::vector<Caso> casos = {{"vacio", ""}, {"corto", sano.substr(0, 20)}};
    std::string b = sano;
    b[8] = '\xFF', b[9] = '\x7F';
    casos.push_back({"cabecera larga", b});
    b = sano;
    b[10] = '\xFF', b[11] = '\x7F';
    casos.push_back({"registro largo", b});
    b = sano;
    b[32 + 64] = ' ';
    casos.push_back({"sin terminador", b});
    b = sano;
    b[4] = '\x09';
    casos.push_back({"cuenta excesiva", b});
    b = sano;
    b[32 + 16] = '\0';
    casos.push_back({"ancho cero", b});
    b = sano;
    b[32 + 16] = '\x40';
    casos.push_back({"campo fuera del registro", b});
    for (const Caso& c : casos) {
        WriteFile(dir / "ROTA.DBF", c.bytes);
        Apertura a(ui);
        a.BaseDBF(dir.path());
        a.TablaDBF("ROTA.DBF");
        // Opening as a table gives some nonzero error naming the file, while the query always
        // gives kArchivoDanado.
        EXPECT_NE(a.ErrorNumero(), 0) << c.nombre;
        EXPECT_NE(a.ErrorDescripcion().find("ROTA.DBF"), std::string::npos) << c.nombre;
        a.ConsultaDBF("SELECT * FROM [ROTA.DBF]");
        EXPECT_EQ(a.ErrorNumero(), kArchivoDanado) << c.nombre;
        EXPECT_FALSE(a.Tabla_Ok());
    }
}

TEST(SqlTexto, DoublesQuotes) {
    EXPECT_EQ(SqlTexto("it's 'x'"), "it''s ''x''");
    EXPECT_EQ(SqlTexto("plain"), "plain");
}

}  // namespace
}  // namespace torv::test

namespace torv::test {
namespace {

// The index on N puts the null first, then -2, then 1.5. The index on NOMBRE matches accented
// capitals to their lower case, but does not match unaccented letters to accented ones.
TEST(AperturaIndice, AccentedKeysSeekIgnoringCase) {
    TempDir dir;
    RecordingInteraccion ui;
    MakeTable(dir / "N.DBF", {{"NOMBRE", 'C', 10, 0}, {"N", 'N', 5, 1}},
              {{std::string("ñandú"), 1.5},
               {std::string("Álamo"), -2.0},
               {std::string("zeta"), Value{}}});
    Apertura a(ui);
    a.BaseDBF(dir.path());
    a.Ejecutar("CREATE INDEX PORN ON [N.DBF] (N)");
    a.Ejecutar("CREATE INDEX PORNOMBRE ON [N.DBF] (NOMBRE)");
    ASSERT_TRUE(a.Apertura_Ok());
    a.TablaDBF("N.DBF");
    a.Indice("PORN");
    RecordSet& r = *a.Registros();
    EXPECT_EQ(AsText(r.Get("NOMBRE")), "zeta");  // null first
    r.MoveNext();
    EXPECT_EQ(AsText(r.Get("NOMBRE")), "Álamo");
    r.Seek({1.5});
    ASSERT_FALSE(r.NoMatch());
    EXPECT_EQ(AsText(r.Get("NOMBRE")), "ñandú");
    // r was taken before this call and is used after it, so the same RecordSet is expected to
    // follow the new index.
    a.Indice("PORNOMBRE");
    r.Seek({std::string("ÑANDÚ")});
    ASSERT_FALSE(r.NoMatch());
    EXPECT_EQ(AsNumber(r.Get("N")), 1.5);
    r.Seek({std::string("álamo")});
    EXPECT_FALSE(r.NoMatch());
    r.Seek({std::string("nandu")});
    EXPECT_TRUE(r.NoMatch());
}

}  // namespace
}  // namespace torv::test
