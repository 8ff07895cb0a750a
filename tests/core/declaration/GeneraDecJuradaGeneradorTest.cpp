// Generated input folders through the whole run of the driver: a clean folder passes both stages
// for employers with their own rules, and each planted fault gives exactly its finding.
#include <gtest/gtest.h>

#include "base/Text.h"
#include "declaration/GeneraDecJurada.h"
#include "gen/Escritores.h"
#include "gen/Generador.h"
#include "import/Colec_VTXT.h"
#include "import/Layouts.h"
#include "shell/AppFolder.h"
#include "shell/Companion.h"
#include "support/Fakes.h"
#include "tables/DbfFile.h"

namespace torv {
namespace {

using test::FakeFormulario;
using test::ReadFile;
using test::RecordingInteraccion;
using test::TempDir;

// Outcome of one driver run. ok mirrors driver.Ok(), and reporte is filled only when ok is false.
struct Corrida {
    bool ok = false;
    std::string reporte;  // the error report when the run found errors (UTF-8)
};

// The whole run of the driver over a generated folder.
Corrida Verificar(const gen::Opciones& o) {
    // Two separate temporary folders: app receives the companion install and the driver's report
    // subfolders, entrada receives the generated input tables.
    TempDir app;
    TempDir entrada;
    std::string error;
    // The helper returns a value and gtest's ASSERT macros only work in void functions, so EXPECT
    // is used here; a failed install still lets the run go on, and the later checks report the
    // result.
    EXPECT_TRUE(InstalarCompanion(app.path(), error)) << error;
    // Input is written as DBF tables from the options, with any faults listed in o.fallas planted
    // in them.
    gen::GenerarCarpeta(entrada.path(), o, gen::Formato::Dbf);
    FakeFormulario form;
    // The form is filled from the same options and points at the input folder, so its employer,
    // period and types agree with the generated tables.
    gen::LlenarFormulario(o, entrada.path(), form);

    Corrida c;
    RecordingInteraccion ui;
    // Call order used by every run here: FormularioControles loads the form, CodigoEmpOK checks
    // the employer table, then Verif_y_GenDDJJ runs the verification.
    GeneraDecJurada driver(app.path(), ui);
    driver.FormularioControles(form);
    EXPECT_TRUE(driver.CodigoEmpOK());
    driver.Verif_y_GenDDJJ();
    c.ok = driver.Ok();
    // The error report is read only after a failed run, from REPORTES_ERR under the app folder. It
    // is converted from Cp1252 to UTF-8 so tests can match it with ordinary UTF-8 literals.
    if (!c.ok) c.reporte = Cp1252ToUtf8(ReadFile(app / "REPORTES_ERR" / driver.NombreErrores()));
    return c;
}

// Each employer code gets its own period and liquidation and declaration letters. A clean folder
// must pass for every one of them.
TEST(Generador, CarpetaLimpiaPasaLasDosEtapasParaCadaEmpleador) {
    const struct {
        const char* codemp;
        int anio, mes;
        char liq, dj;
    } casos[] = {{"P40101", 2024, 3, 'N', 'O'}, {"P40105", 2023, 12, 'A', 'R'},
                 {"M004-1", 2024, 1, 'C', 'O'}, {"P10501", 2025, 6, 'N', 'O'},
                 {"P70001", 2024, 5, 'N', 'R'}, {"P60004", 2024, 2, 'N', 'O'}};
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.codemp);
        gen::Opciones o;
        o.codemp = caso.codemp;
        o.anio = caso.anio;
        o.mes = caso.mes;
        o.tipo_liq = caso.liq;
        o.tipo_dj = caso.dj;
        // 40 * 7 + 13 = 293 lines for 40 agents, well above the 29 lines for 10 agents that
        // OpcionesImposibles shows being rejected.
        o.agentes = 40;
        o.lineas = 40 * 7 + 13;
        o.semilla = 7;
        const Corrida c = Verificar(o);
        // The report is streamed only on failure, to show which check fired.
        EXPECT_TRUE(c.ok) << c.reporte;
    }
}

// One fault per case. The report must hold that rule's fixed-width line, spacing included, and the
// stage banner counting exactly one error.
TEST(Generador, CadaFallaDeEtapaUnoDaSuRegla) {
    const struct {
        gen::Falla falla;
        const char* linea;
    } casos[] = {
        {gen::Falla::DigitoCuil, "     1          Número de CUIL erróneo o no informado"},
        {gen::Falla::CampoDatosemp,
         "     1          Nombre del Empleador inexistente o posee caracteres no válidos"},
        {gen::Falla::CampoAfiliado, "     1          Sexo no informado o mal informado"},
        {gen::Falla::CampoRevista, "     1          Agrupamiento no informado o mal informado"},
        {gen::Falla::CampoSalario, "    60          Forma de Pago errónea o inexistente"},
        {gen::Falla::EstructuraAfiliado, "          Campo CUIL (Cuil) : LONGITUD ERRONEA"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(std::string(gen::NombreFalla(caso.falla)));
        gen::Opciones o;
        o.fallas = {caso.falla};
        const Corrida c = Verificar(o);
        EXPECT_FALSE(c.ok);
        EXPECT_NE(c.reporte.find(caso.linea), std::string::npos) << c.reporte;
        EXPECT_NE(c.reporte.find(" -SE DETECTARON EN ESTA ETAPA 1 ERRORES. NO SE PUEDE ENVIAR-"),
                  std::string::npos);
    }
}

// Stage-two faults pass every field check and only show up when the tables are compared with each
// other.
TEST(Generador, CadaFallaDeEtapaDosDaSuHallazgo) {
    // The first agent: CUIL 20200000006, position 1.
    const struct {
        gen::Falla falla;
        const char* hallazgo;
    } casos[] = {
        {gen::Falla::CuilSinAfiliado, "20200000006"},
        {gen::Falla::CargoSinRevista, "20200000006     "},
        {gen::Falla::CuilRepetido, "20200000006                       2"},
        {gen::Falla::CargoRepetido, "     2"},
        {gen::Falla::DiferenciaAporte, "Dif. Ap"},
        {gen::Falla::DiferenciaNeto, "Dif. Lq"},
        {gen::Falla::SinLiq, "Sin LIQ"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(std::string(gen::NombreFalla(caso.falla)));
        gen::Opciones o;
        o.fallas = {caso.falla};
        const Corrida c = Verificar(o);
        EXPECT_FALSE(c.ok);
        // No stage banner proves the fault got past stage one. "Se han detectado 1 errores." then
        // proves the later checks caught exactly it.
        EXPECT_EQ(c.reporte.find(" -SE DETECTARON EN ESTA ETAPA"), std::string::npos) << c.reporte;
        EXPECT_NE(c.reporte.find(caso.hallazgo), std::string::npos) << c.reporte;
        EXPECT_NE(c.reporte.find("Se han detectado 1 errores."), std::string::npos) << c.reporte;
    }
}

// Builds the same options once as DBF and once as text. Each expected text file is rebuilt from
// the DBF rows through LineaTexto, joined with CRLF, and must equal the generated text byte for
// byte.
TEST(Generador, TextoYTablaLlevanLosMismosDatos) {
    TempDir dbf;
    TempDir txt;
    gen::Opciones o;
    o.agentes = 5;
    o.lineas = 23;
    gen::GenerarCarpeta(dbf.path(), o, gen::Formato::Dbf);
    gen::GenerarCarpeta(txt.path(), o, gen::Formato::Texto);
    for (const TablaLayout* layout : LayoutsEntrada()) {
        SCOPED_TRACE(layout->nombre);
        DbfFile tabla(dbf / (layout->nombre + ".DBF"));
        std::string esperado;
        std::string linea;
        // Fields are fetched by name through FieldIndex and pushed in layout order, so the line
        // follows the layout and not the DBF's column order.
        for (std::int64_t r = 0; r < tabla.RecordCount(); ++r) {
            std::vector<Value> fila;
            for (const auto& campo : layout->campos) {
                fila.push_back(tabla.Get(r, tabla.FieldIndex(campo.nombre)));
            }
            gen::LineaTexto(*layout, fila, linea);
            // Every line must have exactly the layout's fixed width. ASSERT stops this layout at
            // the first line that does not.
            ASSERT_EQ(linea.size(), static_cast<std::size_t>(layout->largo_linea));
            esperado += linea + "\r\n";
        }
        EXPECT_EQ(ReadFile(txt / (layout->nombre + ".TXT")), esperado);
    }
    const std::string salario = ReadFile(txt / "SALARIO.TXT");
    // The default options start the salary text with employer P40101 and period 2024/03. These are
    // the values the Driver fixture's form in GeneraDecJuradaTest also uses.
    EXPECT_EQ(salario.substr(0, 17), "P401012024/0301NO");
    // The search uses a raw single-byte escape rather than UTF-8, so the text file is expected in
    // a single-byte encoding.
    EXPECT_NE(salario.find("SUELDO B\xC1SICO"), std::string::npos);
}

// The text files go through the import into TABLAS_TRANSFER, and the driver then verifies those
// converted tables. A full pass with an empty REPORTES_ERR shows the conversion kept everything
// the checks read.
TEST(Generador, TextoConvertidoPorLaImportacionPasaLaEtapaUno) {
    TempDir app;
    TempDir txt;
    std::string error;
    ASSERT_TRUE(InstalarCompanion(app.path(), error)) << error;
    gen::Opciones o;
    o.agentes = 25;
    o.lineas = 25 * 6 + 4;
    gen::GenerarCarpeta(txt.path(), o, gen::Formato::Texto);

    RecordingInteraccion ui;
    FakeFormulario form;
    // Appending an empty component gives the folder path a trailing separator.
    form.directorio = (txt.path() / "").string();
    {
        // The inner block ends the importer's lifetime before the driver is created.
        Colec_VTXT importacion(app.path(), ui);
        importacion.Formulario(form);
        // The selected file names are joined with carriage returns.
        importacion.Seleccionados("DATOSEMP.TXT\rAFILIADO.TXT\rREVISTA.TXT\rSALARIO.TXT");
        importacion.ComprobarArchivosTXT();
        ASSERT_TRUE(importacion.ComprobacionOk());
        ASSERT_TRUE(importacion.PegarArchivosTXT());
    }
    // The form is refilled to point at TABLAS_TRANSFER, where PegarArchivosTXT put the converted
    // tables.
    gen::LlenarFormulario(o, app.path() / "TABLAS_TRANSFER", form);
    GeneraDecJurada driver(app.path(), ui);
    driver.FormularioControles(form);
    ASSERT_TRUE(driver.CodigoEmpOK());
    driver.Verif_y_GenDDJJ();
    EXPECT_TRUE(driver.Ok());
    EXPECT_TRUE(std::filesystem::is_empty(app / "REPORTES_ERR"));
}

// 29 lines for 10 agents is rejected, and DatosempBorrado cannot be written as text. Name lookup
// maps every fault's name back to that fault and throws on an unknown name.
TEST(Generador, OpcionesImposibles) {
    TempDir dir;
    gen::Opciones o;
    o.agentes = 10;
    o.lineas = 29;
    EXPECT_THROW(gen::GenerarCarpeta(dir.path(), o, gen::Formato::Dbf), std::invalid_argument);
    o.lineas = 30;
    o.fallas = {gen::Falla::DatosempBorrado};
    EXPECT_THROW(gen::GenerarCarpeta(dir.path(), o, gen::Formato::Texto), std::invalid_argument);
    EXPECT_EQ(gen::FallaDeNombre("sin-liq"), gen::Falla::SinLiq);
    EXPECT_THROW(gen::FallaDeNombre("otra"), std::invalid_argument);
    for (auto f : gen::TodasLasFallas()) EXPECT_EQ(gen::FallaDeNombre(gen::NombreFalla(f)), f);
}

}  // namespace
}  // namespace torv
