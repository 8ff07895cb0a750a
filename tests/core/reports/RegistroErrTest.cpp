// The record panel's reading: a generated folder with planted faults gives an error report whose
// finding lines name their table and record, and the record is read back from the folder.
#include <gtest/gtest.h>

#include "base/Text.h"
#include "declaration/GeneraDecJurada.h"
#include "gen/Generador.h"
#include "reports/RegistroErr.h"
#include "shell/Companion.h"
#include "support/Fakes.h"

namespace torv {
namespace {

using test::TempDir;

// Runs the driver over a folder with `fallas`; the error report it wrote.
ReporteFijo ReporteConFallas(const TempDir& app, const TempDir& entrada,
                             const std::vector<gen::Falla>& fallas, const gen::Opciones& o) {
    std::string error;
    EXPECT_TRUE(InstalarCompanion(app.path(), error)) << error;
    // Faults are planted only in the generated folder; the form is filled from the unfaulted
    // options o.
    gen::Opciones con_fallas = o;
    con_fallas.fallas = fallas;
    gen::GenerarCarpeta(entrada.path(), con_fallas, gen::Formato::Dbf);
    test::FakeFormulario form;
    gen::LlenarFormulario(o, entrada.path(), form);
    test::RecordingInteraccion ui;
    GeneraDecJurada driver(app.path(), ui);
    driver.FormularioControles(form);
    driver.Verif_y_GenDDJJ();
    // A planted fault must make generation fail, which is what produces the error report read
    // below.
    EXPECT_FALSE(driver.Ok());
    Aviso aviso;
    auto r = ReporteFijo::Leer(app / "REPORTES_ERR" / driver.NombreErrores(), kLongitudRegistroErr,
                               aviso);
    EXPECT_TRUE(r.has_value()) << aviso.texto;
    // On a read failure an empty report with the same record length comes back, so callers loop
    // over zero lines instead of dereferencing an empty optional.
    return r ? *r : ReporteFijo::DesdeBytes("", kLongitudRegistroErr);
}

std::string Valor(const std::vector<CampoRegistro>& campos, const std::string& nombre) {
    for (const auto& c : campos) {
        if (c.nombre == nombre) return c.valor;
    }
    return "<sin campo " + nombre + ">";
}

TEST(RegistroErr, FindingLinesNameTheirTableAndRecordWhichReadsBackFromTheFolder) {
    TempDir app, entrada;
    gen::Opciones o;
    o.agentes = 20;
    // 20 agents and 100 salary lines. The SALARIO finding is expected at record 100, the last, and
    // AFILIADO at record 1, so record numbers start at 1.
    o.lineas = 20 * 5;
    const ReporteFijo r =
        ReporteConFallas(app, entrada, {gen::Falla::CampoAfiliado, gen::Falla::CampoSalario}, o);
    std::vector<ReferenciaRegistro> refs;
    // Every line is probed, and only finding lines yield a reference.
    for (std::int64_t i = 0; i < r.TotalLineas(); ++i) {
        if (const auto ref = RegistroNombrado(r, i)) refs.push_back(*ref);
    }
    ASSERT_EQ(refs.size(), 2u) << "findings named";
    EXPECT_EQ(refs[0].tabla, "AFILIADO");
    EXPECT_EQ(refs[0].registro, 1);
    EXPECT_EQ(refs[1].tabla, "SALARIO");
    EXPECT_EQ(refs[1].registro, o.lineas);

    Aviso aviso;
    const auto afiliado = LeerRegistro(entrada.path(), refs[0], aviso);
    ASSERT_TRUE(afiliado.has_value()) << aviso.texto;
    // The planted value in SEXO is "Z". The first field read back is CODEMP, which equals the
    // options' codemp.
    EXPECT_EQ(Valor(*afiliado, "SEXO"), "Z");
    EXPECT_EQ(afiliado->front().nombre, "CODEMP");
    EXPECT_EQ(afiliado->front().valor, o.codemp);
    const auto salario = LeerRegistro(entrada.path(), refs[1], aviso);
    ASSERT_TRUE(salario.has_value()) << aviso.texto;
    bool z = false;
    // The faulted salary field is not named here, so any field holding "Z" is accepted.
    for (const auto& c : *salario) z = z || c.valor == "Z";
    EXPECT_TRUE(z);

    ReferenciaRegistro fuera = refs[1];
    // One past the last record is refused with a message naming the record and the .DBF file. The
    // same aviso is reused.
    fuera.registro = o.lineas + 1;
    EXPECT_FALSE(LeerRegistro(entrada.path(), fuera, aviso).has_value());
    EXPECT_EQ(aviso.texto,
              "NO EXISTE EL REGISTRO " + std::to_string(o.lineas + 1) + " EN SALARIO.DBF");
}

TEST(RegistroErr, StructureFindingsNameTheirField) {
    TempDir app, entrada;
    gen::Opciones o;
    const ReporteFijo r = ReporteConFallas(app, entrada, {gen::Falla::EstructuraAfiliado}, o);
    std::vector<ReferenciaRegistro> refs;
    for (std::int64_t i = 0; i < r.TotalLineas(); ++i) {
        if (const auto ref = RegistroNombrado(r, i)) refs.push_back(*ref);
    }
    ASSERT_FALSE(refs.empty());
    EXPECT_EQ(refs[0].tabla, "AFILIADO");
    EXPECT_EQ(refs[0].campo, "CUIL");
    // A structure finding names its field, CUIL, and carries no record number.
    EXPECT_FALSE(refs[0].registro.has_value());
}

TEST(RegistroErr, HeadingsAndSummariesNameNothing) {
    TempDir app, entrada;
    gen::Opciones o;
    const ReporteFijo r = ReporteConFallas(app, entrada, {gen::Falla::CampoDatosemp}, o);
    for (std::int64_t i = 0; i < r.TotalLineas(); ++i) {
        const std::string texto(Trim(r.Linea(i).texto));
        // A line counts as a finding exactly when its trimmed text starts with "1 " and contains
        // "Nombre"; every other line must name nothing.
        const bool hallazgo = texto.starts_with("1 ") && texto.find("Nombre") != std::string::npos;
        EXPECT_EQ(RegistroNombrado(r, i).has_value(), hallazgo) << texto;
    }
    // Indices -1 and TotalLineas() are out of range and give no reference.
    EXPECT_FALSE(RegistroNombrado(r, -1).has_value());
    EXPECT_FALSE(RegistroNombrado(r, r.TotalLineas()).has_value());
}

}  // namespace
}  // namespace torv
