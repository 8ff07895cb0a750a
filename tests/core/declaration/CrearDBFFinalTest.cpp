/*
 * Checks that the final tables in ENVIOS are filled from the input tables, and that a summary of
 * records read and captured is shown. The fixture writes empty final tables in APP and small
 * DATOSEMP, AFILIADO, REVISTA and SALARIO inputs. Each test then runs the builder for one employer
 * code, and that code changes the concept-type and NDIPREGEP rules.
 */
#include "declaration/CrearDBFFinal.h"

#include <gtest/gtest.h>

#include "support/Fakes.h"
#include "support/Tablas.h"
#include "tables/DbfFile.h"

namespace torv {
namespace {

using test::Fila;

class Finales : public ::testing::Test {
protected:
    // The inputs include a leap-day birth date, a member with no date, a lower-case "dip" concept,
    // and a SALARIO line on position 9 that no REVISTA record has.
    void SetUp() override {
        std::filesystem::create_directories(app() / "ENVIOS");
        std::filesystem::create_directories(entrada());
        for (const auto& f : TablasFinales()) test::EscribirTabla(app() / f.archivo, f.campos, {});
        test::EscribirTabla(entrada(), LayoutDatosemp(),
                            {{{"CODEMP", std::string("P40105")}, {"NOMEMP", std::string("Peña")}}});
        test::EscribirTabla(entrada(), LayoutAfiliado(),
                            {{{"CUIL", std::string("20000000001")}, {"FECNAC", Date{1980, 2, 29}}},
                             {{"CUIL", std::string("20000000002")}}});
        test::EscribirTabla(
            entrada(), LayoutRevista(),
            {{{"CUIL", std::string("20000000001")}, {"NCARGO", 1.0}, {"NDIPREGEP", 12345678901.0}},
             {{"CUIL", std::string("20000000002")}, {"NCARGO", 1.0}, {"NDIPREGEP", 777.0}}});
        test::EscribirTabla(
            entrada(), LayoutSalario(),
            {Salario("20000000001", 1, "RCA", 1000.25), Salario("20000000001", 1, "DIP", 30),
             Salario("20000000002", 1, "dip", 5), Salario("20000000002", 9, "LIQ", 1)});
        form.directorio = entrada().string() + "/";
    }

    static Fila Salario(const std::string& cuil, double ncargo, const std::string& tipo,
                        double importe) {
        return {{"CUIL", cuil}, {"NCARGO", ncargo}, {"TIPCONC", tipo}, {"IMPORTE", importe}};
    }

    std::filesystem::path app() const { return dir / "APP"; }
    std::filesystem::path entrada() const { return dir / "ENTRADA"; }

    // The form is attached with Fm before Generar runs. The map passed to Generar gives each
    // input's record count, which the summary reports as read.
    bool Generar(const std::string& codemp) {
        form.codemp = codemp;
        CrearDBFFinal finales(app(), ui);
        finales.Fm(form);
        return finales.Generar({{"DATOSEMP", 1}, {"AFILIADO", 2}, {"REVISTA", 2}, {"SALARIO", 4}});
    }

    // Column `campo` of every record of an ENVIOS table.
    std::vector<Value> Columna(const std::string& tabla, const std::string& campo) {
        DbfFile t(app() / "ENVIOS" / tabla);
        std::vector<Value> out;
        // FieldIndex is negative for an unknown field, and the EXPECT reports which field it was.
        const int i = t.FieldIndex(campo);
        EXPECT_GE(i, 0) << campo;
        for (std::int64_t r = 0; r < t.RecordCount(); ++r) out.push_back(t.Get(r, i));
        return out;
    }

    test::TempDir dir;
    test::RecordingInteraccion ui;
    test::FakeFormulario form;
};

TEST_F(Finales, FillsTheFourTablesAndShowsTheSummary) {
    ASSERT_TRUE(Generar("P40101"));
    ASSERT_EQ(ui.resumenes.size(), 1u);
    const auto& r = ui.resumenes.front();
    EXPECT_EQ(r.titulo, "INFORMACION FINAL OK");
    EXPECT_EQ(r.mensaje, "");
    ASSERT_EQ(r.filas.size(), 4u);
    // The read and captured counts both equal the counts passed to Generar (1, 2, 2, 4), so no
    // record was dropped.
    const double capturados[] = {1, 2, 2, 4};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(r.filas[i].leidos, capturados[i]);
        EXPECT_EQ(r.filas[i].capturados, capturados[i]) << r.filas[i].tabla;
    }
    EXPECT_EQ(Columna("DEMFINAL.DBF", "NOMEMP"), (std::vector<Value>{std::string("Peña")}));
    // The member with no birth date keeps a null date, not a zero date.
    EXPECT_EQ(Columna("AFIFINAL.DBF", "FECNAC"), (std::vector<Value>{Date{1980, 2, 29}, Value{}}));
    // XARKOR is not set by the fixture and comes out as 0.0 on every row.
    EXPECT_EQ(Columna("AFIFINAL.DBF", "XARKOR"), (std::vector<Value>{0.0, 0.0}));
    EXPECT_EQ(Columna("REVFINAL.DBF", "NDIPREGEP"), (std::vector<Value>{12345678901.0, 777.0}));
    EXPECT_EQ(Columna("SALFINAL.DBF", "TIPCONC"),
              (std::vector<Value>{std::string("RCA"), std::string("DIP"), std::string("dip"),
                                  std::string("LIQ")}));
    EXPECT_EQ(Columna("SALFINAL.DBF", "IMPORTE"), (std::vector<Value>{1000.25, 30.0, 5.0, 1.0}));
    // For an ordinary employer, NDIPREGEP is written as 0 on every line.
    EXPECT_EQ(Columna("SALFINAL.DBF", "NDIPREGEP"), (std::vector<Value>{0.0, 0.0, 0.0, 0.0}));
}

// Employer P10501 retypes both "DIP" and "dip" as "DPS", so the match ignores case. Other concept
// types are left as they were.
TEST_F(Finales, HealthEmployerTypesItsDipLinesAsDps) {
    ASSERT_TRUE(Generar("P10501"));
    EXPECT_EQ(Columna("SALFINAL.DBF", "TIPCONC"),
              (std::vector<Value>{std::string("RCA"), std::string("DPS"), std::string("DPS"),
                                  std::string("LIQ")}));
}

// For P40105, each line takes NDIPREGEP from the REVISTA record with the same CUIL and NCARGO. The
// line on position 9 finds no such record and stays null.
TEST_F(Finales, DipregepEmployerTakesTheNumberFromThePosition) {
    ASSERT_TRUE(Generar("P40105"));
    EXPECT_EQ(Columna("SALFINAL.DBF", "NDIPREGEP"),
              (std::vector<Value>{12345678901.0, 12345678901.0, 777.0, Value{}}));
}

// With REVISTA missing, an opening error is shown and the summary switches to its error title and
// message. REVISTA's row, third in order, shows 0 captured.
TEST_F(Finales, ATableThatCapturesNothingFailsTheRun) {
    std::filesystem::remove(entrada() / "REVISTA.DBF");
    EXPECT_FALSE(Generar("P40101"));
    ASSERT_FALSE(ui.mensajes.empty());
    EXPECT_EQ(ui.mensajes.front().titulo, " Error de Apertura");
    ASSERT_EQ(ui.resumenes.size(), 1u);
    EXPECT_EQ(ui.resumenes.front().titulo, "INFORMACION FINAL C/ERRORES");
    EXPECT_EQ(ui.resumenes.front().mensaje,
              "ERROR!!. Hay al menos una tabla que no capturó Registros");
    EXPECT_EQ(ui.resumenes.front().filas[2].capturados, 0);
}

}  // namespace
}  // namespace torv
