// The salary text export: lines built field by field, the archive name, and the files written.
#include <gtest/gtest.h>

#include <map>

#include "base/Text.h"
#include "declaration/GenerarSalarioTXT.h"
#include "import/Layouts.h"
#include "support/Fakes.h"
#include "tables/DbfFile.h"

namespace torv {
namespace {

namespace fs = std::filesystem;
using Registro = std::map<std::string, Value>;

// A complete record with every field the salary line uses; tests override single fields.
Registro Base() {
    return {{"CODEMP", std::string("P40101")},
            {"PERLIQ", std::string("2024/03")},
            {"NUMLIQ", 1.0},
            {"TIPOLIQ", std::string("N")},
            {"TIPDJUR", std::string("O")},
            {"CUIL", std::string("20123456786")},
            {"NCARGO", 1.0},
            {"CODCKOR", std::string("100")},
            {"CODCEMP", std::string("B01")},
            {"TIPCONC", std::string("REM")},
            {"DESCRI", std::string("SUELDO")},
            {"IMPORTE", 1234.5},
            {"AN_KOR", 3.0},
            {"ME_KOR", 11.0},
            {"AN_OTSC", 0.0},
            {"ME_OTSC", 0.0},
            {"AN_ADOC", 0.0},
            {"ME_ADOC", 0.0},
            {"FORPAGO", std::string("B")},
            {"DI_IN_CD", 0.0},
            {"DI_LI_SGH", 0.0},
            {"ENCPREV", std::string("01")},
            {"MODREV", std::string("P")}};
}

// Absent names come back as an empty Value, so setting a field to Value{} is the same as leaving
// it out.
std::string Linea(const Registro& r) {
    return LineaSalarioTXT([&](std::string_view nombre) {
        const auto it = r.find(std::string(nombre));
        return it == r.end() ? Value{} : it->second;
    });
}

TEST(LineaSalarioTXT, CamposEnSuLugar) {
    const std::string linea = Linea(Base());
    EXPECT_EQ(linea,
              "P401012024/0301NO20123456786"
              "0001"
              "100   B01     REM"
              "SUELDO                   "
              "0000001234.50"
              "031100000000B0000"
              "01P");
}

// Columns are 1-based in the output line: the amount takes 13 characters, so the fields after
// it stand one column after their start in the layout list.
TEST(LineaSalarioTXT, ImportesNulosYValoresLargos) {
    // inicio is the 1-based column and largo the width in characters.
    const struct {
        const char* caso;
        std::string campo;
        Value valor;
        std::size_t inicio, largo;
        std::string esperado;
    } casos[] = {
        {"importe negativo", "IMPORTE", -5.0, 75, 13, "-000000005.00"},
        {"importe", "IMPORTE", 1234.5, 75, 13, "0000001234.50"},
        {"importe cero", "IMPORTE", 0.0, 75, 13, "0000000000.00"},
        {"importe redondeado", "IMPORTE", 0.125, 75, 13, "0000000000.13"},
        {"importe nulo", "IMPORTE", Value{}, 75, 13, "0000000000.00"},
        {"importe enorme", "IMPORTE", 123456789012.0, 75, 13, "123456789012."},
        {"texto nulo", "DESCRI", Value{}, 50, 25, std::string(25, ' ')},
        {"texto con blancos", "DESCRI", std::string("  HORAS  "), 50, 25,
         "HORAS" + std::string(20, ' ')},
        {"texto largo", "CODCKOR", std::string("1234567890"), 33, 6, "123456"},
        {"texto acentuado", "DESCRI", std::string("ANTIGÜEDAD AÑO"), 50, 25,
         "ANTIGÜEDAD AÑO" + std::string(11, ' ')},
        {"numero nulo", "NCARGO", Value{}, 29, 4, "0000"},
        {"numero largo", "NCARGO", 123456.0, 29, 4, "1234"},
        {"numero negativo", "AN_KOR", -5.0, 88, 2, "-5"},
        {"numero como texto", "ENCPREV", std::string("7"), 105, 2, "07"},
        {"texto no numerico", "ENCPREV", std::string("A"), 105, 2, "A "},
    };
    // Number fields are right-aligned with zeros and keep their leading digits when too long, so
    // 123456 becomes "1234". Text is trimmed, left-aligned and cut, so "1234567890" becomes
    // "123456". 0.125 prints as ".13". A 12-digit amount keeps only "123456789012." within 13
    // columns.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        Registro r = Base();
        r[c.campo] = c.valor;
        const std::string linea = Linea(r);
        // Counted in characters, not bytes, so the accented case also pads to 25: 14 characters
        // plus 11 blanks.
        EXPECT_EQ(CharCount(linea), 107u);
        // The rest of the line never shifts.
        EXPECT_EQ(CharSubstr(linea, 106), "P");
        // inicio - 1 turns the 1-based column into CharSubstr's 0-based index.
        EXPECT_EQ(CharSubstr(linea, c.inicio - 1, c.largo), c.esperado);
    }
}

TEST(LineaSalarioTXT, NombreDelArchivo) {
    const auto nombre = [](const Registro& r) {
        return NombreArchivoSalario([&](std::string_view n) {
            const auto it = r.find(std::string(n));
            return it == r.end() ? Value{} : it->second;
        });
    };
    // PERLIQ "2024/03" appears as "032024", and NUMLIQ 1 as the closing "01".
    EXPECT_EQ(nombre(Base()), "P40101_032024_ON_01.ZIP");
    Registro r = Base();
    r["CODEMP"] = std::string("../x/");
    r["NUMLIQ"] = Value{};
    // Slashes become underscores, so the name stays one path component. A null NUMLIQ gives "00".
    EXPECT_EQ(nombre(r), ".._x__032024_ON_00.ZIP");
}

class ExportarSalario : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(entrada);
        form.directorio = entrada.string() + "/";
    }

    // Writes SALARIO.DBF with one record per entry of `registros`.
    void Tabla(const std::vector<Registro>& registros) {
        const auto campos = CamposModelo(LayoutSalario());
        DbfFile::Create(entrada / "SALARIO.DBF", campos);
        DbfFile f(entrada / "SALARIO.DBF", true);
        for (const auto& r : registros) {
            std::vector<Value> valores;
            for (const auto& c : campos) {
                const auto it = r.find(c.name);
                valores.push_back(it == r.end() ? Value{} : it->second);
            }
            f.Append(valores);
        }
        f.Commit();
    }

    test::TempDir app;
    fs::path entrada = app.path() / "entrada";
    fs::path para_sap = app.path() / "PARA_SAP";
    test::FakeFormulario form;
    test::RecordingInteraccion ui;
};

// With no table, a critical message titled "NO" is shown, no text file is written, and the form
// counters read "---" and "0".
TEST_F(ExportarSalario, SinTablaAvisaYNoEscribe) {
    EXPECT_FALSE(EjecutarSalarioTXT(app.path(), form, ui));
    ASSERT_EQ(ui.mensajes.size(), 1u);
    EXPECT_EQ(ui.mensajes[0].texto, "NO SE ENCONTRO SALARIO.DBF");
    EXPECT_EQ(ui.mensajes[0].titulo, "NO");
    EXPECT_EQ(ui.mensajes[0].icono, Icono::Critico);
    EXPECT_FALSE(fs::exists(para_sap / "SALARIO.TXT"));
    EXPECT_EQ(form.totalrg, "---");
    EXPECT_EQ(form.cuentarg, "0");
}

// An empty table fails without any message and writes no text file.
TEST_F(ExportarSalario, TablaVaciaNoEscribe) {
    Tabla({});
    EXPECT_FALSE(EjecutarSalarioTXT(app.path(), form, ui));
    EXPECT_TRUE(ui.mensajes.empty());
    EXPECT_FALSE(fs::exists(para_sap / "SALARIO.TXT"));
}

// Records are given out of order. The output sorts them by CUIL then NCARGO: 20000000001/1,
// 20000000001/2, 27000000003/1.
TEST_F(ExportarSalario, EscribeEnOrdenDeCuilYCargoYEmpaqueta) {
    std::vector<Registro> registros;
    const struct {
        const char* cuil;
        double ncargo;
        const char* perliq;
        double importe;
    } filas[] = {{"27000000003", 1, "2024/05", 10},
                 {"20000000001", 2, "2024/03", -5},
                 {"20000000001", 1, "2024/04", 1234.5}};
    for (const auto& f : filas) {
        Registro r = Base();
        r["CUIL"] = std::string(f.cuil);
        r["NCARGO"] = f.ncargo;
        r["PERLIQ"] = std::string(f.perliq);
        r["IMPORTE"] = f.importe;
        registros.push_back(r);
    }
    registros[2]["DESCRI"] = Value{};
    Tabla(registros);
    for (int vez = 0; vez < 2; ++vez) {  // a second run replaces both files
        ui.mensajes.clear();
        ASSERT_TRUE(EjecutarSalarioTXT(app.path(), form, ui));
        const std::string texto = test::ReadFile(para_sap / "SALARIO.TXT");
        // Each line is 107 characters plus CR LF, giving 109 bytes.
        ASSERT_EQ(texto.size(), 3u * 109);
        for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(texto.substr(i * 109 + 107, 2), "\r\n");
        // Offset 17 is just past CODEMP (6), PERLIQ (7) and the next 4 characters, so CUIL (11)
        // and NCARGO (4) fill the 15 characters.
        EXPECT_EQ(texto.substr(17, 15), "200000000010001");
        EXPECT_EQ(texto.substr(109 + 17, 15), "200000000010002");
        EXPECT_EQ(texto.substr(218 + 17, 15), "270000000030001");
        EXPECT_EQ(texto.substr(74, 13), "0000001234.50");
        // The first output line comes from the record whose DESCRI was emptied, so the 25 columns
        // at offset 49 are blank.
        EXPECT_EQ(texto.substr(49, 25), std::string(25, ' '));
        EXPECT_EQ(texto.substr(109 + 74, 13), "-000000005.00");
        // The archive is named from the first record in (CUIL, NCARGO) order.
        const std::string nombre = "P40101_042024_ON_01.ZIP";
        ASSERT_EQ(ui.mensajes.size(), 1u);
        EXPECT_EQ(ui.mensajes[0].texto, "LISTO !! \rInfo generada en " + para_sap.string() +
                                            "\rCon el nombre de : " + nombre);
        EXPECT_EQ(ui.mensajes[0].titulo, " OK");
        EXPECT_EQ(ui.mensajes[0].icono, Icono::Exclamacion);
        // Listed and extracted by unzip with no password, and the extracted text must match
        // SALARIO.TXT exactly.
        const auto lista =
            test::RunCommand("unzip -l " + test::ShellQuote((para_sap / nombre).string()));
        EXPECT_EQ(lista.exit_code, 0);
        EXPECT_NE(lista.output.find("SALARIO.TXT"), std::string::npos) << lista.output;
        const auto prueba = test::RunCommand(
            "unzip -p " + test::ShellQuote((para_sap / nombre).string()) + " SALARIO.TXT");
        EXPECT_EQ(prueba.output, texto);
        EXPECT_EQ(form.totalrg, "---");
    }
    // After both runs, no temporary file of the text export is left in PARA_SAP.
    EXPECT_FALSE(fs::exists(para_sap / "SALARIO.TXT.tmp"));
}

}  // namespace
}  // namespace torv
