// The transient tables filled by the direct aggregation are the ones the engine's GROUP BY
// statements write, byte for byte, indexes included; where the direct path cannot promise that
// (members of one group spelled in other cases) it steps aside and the statement runs.

#include "tables/AgregacionDirecta.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "declaration/AgregacionesTrans.h"
#include "declaration/CrearTablasTrans.h"
#include "gen/Generador.h"
#include "support/Fakes.h"
#include "support/Tablas.h"
#include "tables/DbfFile.h"

namespace torv {
namespace {

namespace fs = std::filesystem;
using test::Fila;

// Builds an AFILIADO row with only CUIL given.
Fila Afiliado(const Value& cuil) {
    return {{"CUIL", cuil}};
}

// Builds a REVISTA row from the four fields the grouping uses.
Fila Cargo(const Value& cuil, const Value& encprev, const Value& modrev, const Value& ncargo) {
    return {{"CUIL", cuil}, {"ENCPREV", encprev}, {"MODREV", modrev}, {"NCARGO", ncargo}};
}

// Builds a SALARIO line from its grouping fields, its concept type and its amount.
Fila Linea(const Value& cuil, const Value& ncargo, const Value& encprev, const Value& modrev,
           const Value& tipconc, const Value& importe) {
    return {{"CUIL", cuil},     {"NCARGO", ncargo},   {"ENCPREV", encprev},
            {"MODREV", modrev}, {"TIPCONC", tipconc}, {"IMPORTE", importe}};
}

// A default Value, used as the null for a field of any type.
const Value kNulo{};

// One input folder: the rows of the three tables and the expected outcome of the direct path.
struct Caso {
    const char* nombre;
    std::vector<Fila> afiliado, revista, salario;
    bool directa;  // whether every table can take the direct path
};

// Keys that sort differently by case than by bytes, null keys of every kind, a framework 12
// left out (also written " 12" and "12" read by VAL), concept types in lower case, null and
// negative amounts, texts beyond ASCII.
std::vector<Caso> Casos() {
    // The first case should go direct for every table. The second has one group whose members
    // differ only in case ("2000000000a" and "2000000000A"), and there the direct path must step
    // aside.
    return {
        {"claves distintas en mayusculas y minusculas y claves nulas",
         {Afiliado("2000000000b"), Afiliado("2000000000A"), Afiliado(kNulo),
          Afiliado("2000000000b"), Afiliado("20000000001")},
         {Cargo("2000000000b", "01", "b", 1.0), Cargo("2000000000A", "1", "A", 1.0),
          Cargo(kNulo, kNulo, kNulo, kNulo), Cargo("2000000000b", "01", "Ñ", 2.0),
          Cargo("2000000000b", "X", "a", 1.0), Cargo("2000000000b", "01", "b", 1.0)},
         {Linea("2000000000b", 1.0, "01", "b", "RCA", 1000.10),
          Linea("2000000000b", 1.0, "01", "b", "rca", 0.20),
          Linea("2000000000b", 1.0, "01", "b", "dps", -110.03),
          Linea("2000000000b", 1.0, "01", "b", "LIQ", 890.27),
          Linea("2000000000A", 2.0, "12", "A", "RCA", 500.0),
          Linea("2000000000A", 2.0, " 12", "A", "LIQ", 500.0),
          Linea("2000000000A", 1.0, "1", "a", "RSA", 0.1),
          Linea("2000000000A", 1.0, "1", "a", "RSA", 0.2),
          Linea("2000000000A", 1.0, "1", "a", kNulo, 7.0),
          Linea("2000000000A", 1.0, "1", "a", "AFA", kNulo),
          Linea(kNulo, kNulo, kNulo, kNulo, kNulo, kNulo),
          Linea(kNulo, kNulo, kNulo, kNulo, "LIQ", -0.0),
          Linea("20000000001", 3.0, "2X", "Ñ", "DES", -0.01),
          Linea("20000000001", 3.0, "2X", "Ñ", "dip", 12345678.9),
          Linea("20000000001", 3.0, "2X", "Ñ", "DAS", 0.07)},
         true},
        {"miembros de un grupo escritos en otras mayusculas",
         {Afiliado("2000000000a"), Afiliado("2000000000A")},
         {Cargo("2000000000a", "01", "b", 1.0), Cargo("2000000000A", "01", "B", 1.0)},
         {Linea("2000000000a", 1.0, "01", "b", "RCA", 10.0),
          Linea("2000000000A", 1.0, "01", "B", "LIQ", 10.0),
          Linea("2000000000a", 1.0, "01", "b", "LIQ", 1.5)},
         false},
    };
}

// Maps the name of each entry directly inside the folder to its bytes. std::map keeps the names
// sorted, so two folders can be compared entry by entry.
std::map<std::string, std::string> Archivos(const fs::path& carpeta) {
    std::map<std::string, std::string> out;
    for (const auto& e : fs::directory_iterator(carpeta)) {
        out[e.path().filename().string()] = test::ReadFile(e.path());
    }
    return out;
}

// Each case builds the transient tables twice, once only through the engine and once with the
// direct path allowed, then compares the two folders.
class AgregacionDirectaTest : public ::testing::Test {
protected:
    fs::path Entrada() const { return dir_ / "entrada"; }

    // Builds the transient tables in a fresh APP, directly or only through the engine.
    std::map<std::string, std::string> Construir(const std::string& nombre, bool directa) {
        const fs::path app = dir_ / nombre;
        fs::create_directories(app);
        test::FakeFormulario form;
        form.directorio = Entrada().string() + "/";
        test::RecordingInteraccion ui;
        CrearTablasTrans tablas(app, ui);
        // Passing false sends every table through the engine's statements, which gives the
        // reference output.
        tablas.AgregacionDirecta(directa);
        EXPECT_TRUE(tablas.Generar(form));
        EXPECT_TRUE(ui.mensajes.empty());
        return Archivos(app);
    }

    // Both builds must produce the same set of file names and identical bytes for each file,
    // indexes included.
    void Comparar() {
        const auto sql = Construir("SQL", false);
        const auto directa = Construir("DIRECTA", true);
        ASSERT_EQ(sql.size(), directa.size());
        for (const auto& [archivo, bytes] : sql) {
            ASSERT_TRUE(directa.count(archivo)) << archivo;
            EXPECT_EQ(directa.at(archivo), bytes) << archivo;
        }
        // The reference tables must hold records, so that two empty outputs cannot pass the
        // comparison.
        for (const char* t : {"AFITRANS.DBF", "REVTRANS.DBF", "SALTRANS.DBF", "APPTRANS.DBF"}) {
            EXPECT_GT(DbfFile(dir_ / "SQL" / t).RecordCount(), 0) << t;
        }
    }

    test::TempDir dir_;
};

TEST_F(AgregacionDirectaTest, WritesTheSameTablesAsTheEngine) {
    for (const Caso& c : Casos()) {
        SCOPED_TRACE(c.nombre);
        // Each case starts from an empty temporary folder, so files left by the previous case
        // cannot enter its comparison.
        fs::remove_all(dir_.path());
        fs::create_directories(Entrada());
        test::EscribirTabla(Entrada(), LayoutAfiliado(), c.afiliado);
        test::EscribirTabla(Entrada(), LayoutRevista(), c.revista);
        test::EscribirTabla(Entrada(), LayoutSalario(), c.salario);
        {
            DbfFile salario(Entrada() / "SALARIO.DBF", true);
            salario.MarkDeleted(0);  // a deleted record counts nowhere
            salario.Commit();
        }
        Comparar();

        // Whether the direct path itself filled each table or stepped aside.
        for (const auto& [destino, origen] :
             std::vector<std::pair<std::string, std::string>>{{"AFITRANS.DBF", "AFILIADO.DBF"},
                                                              {"REVTRANS.DBF", "REVISTA.DBF"},
                                                              {"SALTRANS.DBF", "SALARIO.DBF"},
                                                              {"APPTRANS.DBF", "SALARIO.DBF"}}) {
            // An empty table with the reference table's fields gives AgregarDirecto a target that
            // only it can fill.
            const fs::path vacia = dir_ / ("VACIA_" + destino);
            DbfFile::Create(vacia, DbfFile(dir_ / "SQL" / destino).Fields());
            // AgregarDirecto returns the number of records it wrote, or nothing when it steps
            // aside. Whether it returns a value must match the case's expectation.
            const auto escritas =
                AgregarDirecto(Entrada() / origen, vacia, *AgregacionTransitoria(destino));
            EXPECT_EQ(escritas.has_value(), c.directa) << destino;
            if (escritas) {
                // When it went direct, its count must equal the number of records the engine
                // wrote.
                EXPECT_EQ(*escritas, DbfFile(dir_ / "SQL" / destino).RecordCount()) << destino;
            } else {
                // When it stepped aside, the target table must have no records.
                EXPECT_EQ(DbfFile(vacia).RecordCount(), 0) << destino << " written nonetheless";
            }
        }
    }
}

// Generated inputs large enough that the engine's sorter spills to disk.
TEST_F(AgregacionDirectaTest, WritesTheSameTablesAsTheEngineOnALargeFolder) {
    // 120000 lines spread over 20000 agents, about six lines per agent.
    gen::Opciones o;
    o.lineas = 120000;
    o.agentes = o.lineas / 6;
    gen::GenerarCarpeta(Entrada(), o, gen::Formato::Dbf);
    Comparar();
}

// NCARGO arrives as a date while the target stores it as a number. The direct path must therefore
// refuse and leave the target without records.
TEST_F(AgregacionDirectaTest, StepsAsideForAFieldOfAnotherType) {
    fs::create_directories(Entrada());
    test::EscribirTabla(Entrada() / "SALARIO.DBF",
                        {{"CUIL", 'C', 11, 0},
                         {"NCARGO", 'D', 8, 0},
                         {"ENCPREV", 'C', 2, 0},
                         {"MODREV", 'C', 1, 0}},
                        {{{"CUIL", std::string("20000000001")}, {"NCARGO", Date{2024, 3, 1}}}});
    DbfFile::Create(dir_ / "SALTRANS.DBF", {{"CUIL", 'C', 11, 0},
                                            {"ECPREV", 'N', 20, 6},
                                            {"MODREV", 'C', 1, 0},
                                            {"NCARGO", 'N', 20, 6}});
    EXPECT_FALSE(AgregarDirecto(Entrada() / "SALARIO.DBF", dir_ / "SALTRANS.DBF",
                                *AgregacionTransitoria("SALTRANS.DBF")));
    EXPECT_EQ(DbfFile(dir_ / "SALTRANS.DBF").RecordCount(), 0);
}

}  // namespace
}  // namespace torv
