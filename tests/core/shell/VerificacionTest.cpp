/*
 * Covers the verification front end. It checks the IOMA flag per employer code, lookup in the
 * form's lists, and the advanced-period test against the server date. It also covers the ordered
 * entry checks with their messages and focus, the count of input tables, and detection of period
 * and kinds from the first salary record. Last comes EjecutarVerificacion, which runs the entry
 * checks, calls the lock callback around the run, writes the error report and clears the entries.
 * FakeFormulario holds the form's fields, and RecordingInteraccion keeps each message shown.
 */
#include "shell/Verificacion.h"

#include <gtest/gtest.h>

#include <set>

#include "import/Layouts.h"
#include "shell/AppFolder.h"

#include "gen/Generador.h"
#include "support/Fakes.h"
#include "tables/DbfFile.h"
#include "validation/VerifDatosBase.h"

namespace torv {
namespace {

using test::FakeFormulario;
using test::RecordingInteraccion;
using test::TempDir;

TEST(Ioma, LosTreintaYCincoEmpleadoresSinIomaYElResto) {
    // Every listed code gives "N". The set of 35 shows the list has no repeats.
    for (const auto codigo : kEmpleadoresSinIoma) {
        EXPECT_EQ(IomaSiNo(codigo), "N") << codigo;
    }
    EXPECT_EQ(
        std::set<std::string_view>(kEmpleadoresSinIoma.begin(), kEmpleadoresSinIoma.end()).size(),
        35u);
    // The lookup is exact: a lowercase code, a trailing space, other codes and "" all give "S".
    for (const char* codigo : {"P40101", "p40102", "P40102 ", "M004-2", ""}) {
        EXPECT_EQ(IomaSiNo(codigo), "S") << codigo;
    }
    EXPECT_EQ(LeyendaIoma("N"), "OTRA");
    EXPECT_EQ(LeyendaIoma("S"), "IOMA");

    FakeFormulario form;
    form.codemp = "P40102";
    // RecalcularIOMASINO reads codemp and writes iomasino.
    RecalcularIOMASINO(form);
    EXPECT_EQ(form.iomasino, "N");
    form.codemp = "P40101";
    RecalcularIOMASINO(form);
    EXPECT_EQ(form.iomasino, "S");
}

TEST(ListasDelFormulario, BuscarElPrimerItemQueEmpiezaConElCodigo) {
    // An item matches when its text starts with the code, in any case. The first match wins, and
    // no match gives "".
    EXPECT_EQ(BuscarItem(kItemsTLIQ, "N"), "Normal");
    EXPECT_EQ(BuscarItem(kItemsTLIQ, "c"), "Complementaria");
    EXPECT_EQ(BuscarItem(kItemsTLIQ, "CO"), "Complementaria");
    EXPECT_EQ(BuscarItem(kItemsTDECJ, "o"), "Original");
    EXPECT_EQ(BuscarItem(kItemsTDECJ, "R"), "Rectificativa");
    EXPECT_EQ(BuscarItem(kItemsTLIQ, "X"), "");
}

TEST(PeriodoAdelantado, ContraLaFechaDelServidor) {
    // A period is early only when it is more than one month past the server's month. With March
    // 2024, April passes and May fails; with December 2024, January 2025 passes and February
    // fails.
    EXPECT_FALSE(PeriodoAdelantado(4, 2024, "15/03/2024"));
    EXPECT_TRUE(PeriodoAdelantado(5, 2024, "15/03/2024"));
    EXPECT_FALSE(PeriodoAdelantado(12, 2023, "15/03/2024"));
    EXPECT_FALSE(PeriodoAdelantado(1, 2025, "20/12/2024"));
    EXPECT_TRUE(PeriodoAdelantado(2, 2025, "20/12/2024"));
}

// `preparar` alters a valid form and screen for one case. `id0` and `id1` are the expected
// id_visible flags.
struct CasoEntrada {
    const char* nombre;
    void (*preparar)(FakeFormulario&, DatosPantalla&);
    const char* mensaje;  // "" when no message
    Foco foco;
    bool ok;
    bool id0;
    bool id1;
};

// Period 03/2024, numbers 1 and 1, Original and Normal pass against 4 tables and the server date
// 15/03/2024.
FakeFormulario FormularioValido() {
    FakeFormulario f;
    f.directorio = "/datos/";
    f.t1[0] = "1";
    f.t1[1] = "1";
    f.t1[2] = "03";
    f.t1[3] = "2024";
    f.t1[4] = "1";
    f.tdecj = "Original";
    f.tliq = "Normal";
    return f;
}

TEST(ControlDeEntrada, EnOrdenConSusMensajesYFocos) {
    // The checks stop at the first failure, so the year is checked before the verifier. Missing
    // numbers show no message but set id_visible and the focus. A Rectificativa needs four digits
    // that are not all zero, while an Original ignores DVDOR.
    const CasoEntrada casos[] = {
        {"valido", [](FakeFormulario&, DatosPantalla&) {}, "", Foco::Ninguno, true, false, false},
        {"sin carpeta", [](FakeFormulario& f, DatosPantalla&) { f.directorio = "  "; },
         "NO HA SELECCIONADO CARPETA", Foco::Carpetas, false, false, false},
        {"tres tablas", [](FakeFormulario&, DatosPantalla& p) { p.archivos_en_lista = 3; },
         "NO SE ENCUENTRAN LOS ARCHIVOS CORRESPONDIENTES", Foco::Carpetas, false, false, false},
        {"sin numeros",
         [](FakeFormulario& f, DatosPantalla&) {
             f.t1[0] = "";
             f.t1[1] = "0";
         },
         "", Foco::NumeroDJ, false, true, true},
        {"sin numero del mes", [](FakeFormulario& f, DatosPantalla&) { f.t1[1] = "00"; }, "",
         Foco::NumeroDJMes, false, false, true},
        {"mes 13", [](FakeFormulario& f, DatosPantalla&) { f.t1[2] = "13"; },
         "MES DEL PERIODO LIQUIDADO INCORRECTO", Foco::Mes, false, false, false},
        {"mes 0", [](FakeFormulario& f, DatosPantalla&) { f.t1[2] = "00"; },
         "MES DEL PERIODO LIQUIDADO INCORRECTO", Foco::Mes, false, false, false},
        {"año 1999", [](FakeFormulario& f, DatosPantalla&) { f.t1[3] = "1999"; },
         "AÑO DEL PERIODO LIQUIDADO INCORRECTO", Foco::Anio, false, false, false},
        {"rectificativa con tres digitos",
         [](FakeFormulario& f, DatosPantalla&) {
             f.tdecj = "Rectificativa";
             f.dvdor = "183";
         },
         "DEBE INGRESAR Nº VERIFICADOR (4 Dígitos)", Foco::Verificador, false, false, false},
        {"rectificativa en cero",
         [](FakeFormulario& f, DatosPantalla&) {
             f.tdecj = "Rectificativa";
             f.dvdor = "0000";
         },
         "DEBE INGRESAR Nº VERIFICADOR (4 Dígitos)", Foco::Verificador, false, false, false},
        {"rectificativa valida",
         [](FakeFormulario& f, DatosPantalla&) {
             f.tdecj = "Rectificativa";
             f.dvdor = "8135";
         },
         "", Foco::Ninguno, true, false, false},
        {"original ignora DVDOR", [](FakeFormulario& f, DatosPantalla&) { f.dvdor = "1"; }, "",
         Foco::Ninguno, true, false, false},
        {"periodo adelantado", [](FakeFormulario& f, DatosPantalla&) { f.t1[2] = "05"; },
         "PERIODO LIQUIDADO ADELANTADO", Foco::Ninguno, false, false, false},
        {"mes y año antes que el verificador",
         [](FakeFormulario& f, DatosPantalla&) {
             f.t1[3] = "1999";
             f.tdecj = "Rectificativa";
         },
         "AÑO DEL PERIODO LIQUIDADO INCORRECTO", Foco::Anio, false, false, false},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        FakeFormulario form = FormularioValido();
        // 4 is the number of tables listed; the date is the server's.
        DatosPantalla pantalla{4, "15/03/2024"};
        caso.preparar(form, pantalla);
        RecordingInteraccion ui;
        const ControlEntrada c = ControlarEntrada(form, pantalla, ui);
        EXPECT_EQ(c.ok, caso.ok);
        EXPECT_EQ(c.foco, caso.foco);
        EXPECT_EQ(c.id_visible[0], caso.id0);
        EXPECT_EQ(c.id_visible[1], caso.id1);
        // An empty expected message means no message may be shown at all.
        if (std::string_view(caso.mensaje).empty()) {
            EXPECT_TRUE(ui.mensajes.empty());
        } else {
            ASSERT_EQ(ui.mensajes.size(), 1u);
            EXPECT_EQ(ui.mensajes[0].texto, caso.mensaje);
            EXPECT_EQ(ui.mensajes[0].titulo, " ERROR");
            EXPECT_EQ(ui.mensajes[0].icono, Icono::Critico);
        }
    }
}

TEST(ControlDeEntrada, ArchivosDeEntradaCuentaLasCuatroTablas) {
    TempDir carpeta;
    // The default generated folder has the four tables. Names match in any case, so "revista.dbf"
    // still counts, and other DBF files do not.
    gen::GenerarCarpeta(carpeta.path(), {}, gen::Formato::Dbf);
    EXPECT_EQ(ArchivosDeEntrada(carpeta.path()), 4);
    std::filesystem::rename(carpeta / "REVISTA.DBF", carpeta / "revista.dbf");
    test::WriteFile(carpeta / "OTRA.DBF", "");
    EXPECT_EQ(ArchivosDeEntrada(carpeta.path()), 4);
    std::filesystem::remove(carpeta / "SALARIO.DBF");
    EXPECT_EQ(ArchivosDeEntrada(carpeta.path()), 3);
}

// A generated folder whose first salary record has `campo` replaced by `valor`.
void PrimerSalario(const std::filesystem::path& carpeta, std::string_view campo,
                   const Value& valor) {
    // SALARIO.DBF is opened writable, record 0 is changed and the change is committed, so
    // DetectarDatos reads the altered value.
    gen::GenerarCarpeta(carpeta, {}, gen::Formato::Dbf);
    DbfFile salario(carpeta / "SALARIO.DBF", true);
    salario.UpdateField(0, salario.FieldIndex(campo), valor);
    salario.Commit();
}

std::string Carpeta(const TempDir& dir) {
    // Appending an empty part adds the trailing separator that form.directorio carries.
    return (dir.path() / "").string();
}

TEST(DatosDetectados, DelPrimerRegistroDeSalario) {
    TempDir carpeta;
    // A lowercase "o" still reads as Original. Period, liquidation number and kind come from the
    // generated record.
    PrimerSalario(carpeta.path(), "TIPDJUR", std::string("o"));
    FakeFormulario form;
    form.directorio = Carpeta(carpeta);
    RecordingInteraccion ui;
    ASSERT_TRUE(DetectarDatos(form, ui));
    EXPECT_TRUE(ui.mensajes.empty());
    EXPECT_EQ(form.t1[2], "03");
    EXPECT_EQ(form.t1[3], "2024");
    EXPECT_EQ(form.t1[4], "1");
    EXPECT_EQ(form.tdecj, "Original");
    EXPECT_EQ(form.tliq, "Normal");
}

TEST(DatosDetectados, RechazosConSuMensaje) {
    // Missing values give kIncompleto, and present but malformed ones give kErroneo; NUMLIQ 0
    // counts as erroneous. On rejection no field is filled.
    const std::string kIncompleto =
        "El registro 1 de Salario NO contiene algunos datos de la información básica\r"
        "(PERIODO LIQUIDADO, Nº LIQUIDACION, TIPO LIQUIDACION o TIPO DEC. JURADA)";
    const std::string kErroneo =
        "El registro 1 de Salario contiene datos erróneos\r"
        "(PERIODO LIQUIDADO, TIPO LIQUIDACION o TIPO DEC. JURADA)";
    const struct {
        const char* campo;
        Value valor;
        std::string mensaje;
    } casos[] = {
        {"NUMLIQ", Value(), kIncompleto},
        {"PERLIQ", Value(), kIncompleto},
        {"PERLIQ", std::string("2024-03"), kErroneo},
        {"PERLIQ", std::string("24/03"), kErroneo},
        {"TIPOLIQ", std::string("X"), kErroneo},
        {"TIPDJUR", std::string("Z"), kErroneo},
        {"NUMLIQ", 0.0, kErroneo},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(std::string(caso.campo));
        TempDir carpeta;
        PrimerSalario(carpeta.path(), caso.campo, caso.valor);
        FakeFormulario form;
        form.directorio = Carpeta(carpeta);
        RecordingInteraccion ui;
        EXPECT_FALSE(DetectarDatos(form, ui));
        ASSERT_EQ(ui.mensajes.size(), 1u);
        EXPECT_EQ(ui.mensajes[0].texto, caso.mensaje);
        EXPECT_EQ(ui.mensajes[0].titulo, " ERROR");
        EXPECT_EQ(ui.mensajes[0].icono, Icono::Critico);
        EXPECT_EQ(form.t1[2], "");
    }
}

TEST(DatosDetectados, TablaVaciaYFaltante) {
    TempDir carpeta;
    gen::GenerarCarpeta(carpeta.path(), {}, gen::Formato::Dbf);
    // The failure names the table and the folder.
    std::filesystem::remove(carpeta / "SALARIO.DBF");
    {
        RecordingInteraccion ui;
        VerifDatosBase datos(ui);
        datos.Carpeta(carpeta.path());
        datos.CompletarSA();
        // The engine's reason follows, naming the table and the folder.
        EXPECT_EQ(datos.Mensaje(),
                  "SALARIO : Apertura Fallida\rNo se encuentra la tabla "
                  "'SALARIO.DBF' en la carpeta '" +
                      carpeta.path().string() + "'.");
    }
    // A table with the salary layout but no records gives "Tabla Vacía" and no detected values.
    DbfFile::Create(carpeta / "SALARIO.DBF", CamposModelo(LayoutSalario()));
    RecordingInteraccion ui;
    VerifDatosBase datos(ui);
    datos.Carpeta(carpeta.path());
    datos.CompletarSA();
    EXPECT_FALSE(datos.Datos_Ok());
    ASSERT_EQ(ui.mensajes.size(), 1u);
    EXPECT_EQ(ui.mensajes[0].texto, "SALARIO : Tabla Vacía");
    EXPECT_EQ(datos.dato(2), "");
}

}  // namespace
}  // namespace torv

namespace torv {
namespace {

TEST(EjecutarVerificacion, BloqueaAlrededorDeLaCorridaYLimpiaLasEntradas) {
    TempDir app;
    TempDir carpeta;
    CrearCarpetasTrabajo(app.path());
    gen::Opciones o;
    // The CampoRevista fault makes the run end with errors.
    o.fallas = {gen::Falla::CampoRevista};
    gen::GenerarCarpeta(carpeta.path(), o, gen::Formato::Dbf);
    FakeFormulario form;
    form.codemp = "P40101";
    form.nucuit = "30-12345678-1";
    form.directorio = Carpeta(carpeta);
    form.t1[0] = "7";
    form.t1[1] = "2";
    RecordingInteraccion ui;
    std::vector<bool> bloqueos;
    // The lock callback gets true before the run and false after it.
    const auto v =
        EjecutarVerificacion(form, ui, app.path(), {4, "15/03/2024"}, Regional::Argentina(),
                             [&](bool b) { bloqueos.push_back(b); });
    EXPECT_EQ(v.resultado, ResultadoVerificacion::ConErrores);
    EXPECT_EQ(bloqueos, (std::vector<bool>{true, false}));
    // The report name is built from the code, the numbers 7 and 2 written as 000702, and 03/2024
    // written as 0324.
    const auto reporte = app / "REPORTES_ERR" / "P40101_000702_0324_ON.ERR";
    EXPECT_EQ(v.archivos, std::vector<std::filesystem::path>{reporte});
    EXPECT_TRUE(std::filesystem::exists(reporte));
    // After a run, every entry is cleared and the view switches to 2.
    for (const auto& t : form.t1) EXPECT_EQ(t, "");
    EXPECT_EQ(form.tdecj, "");
    EXPECT_EQ(form.tliq, "");
    EXPECT_EQ(form.vista, 2);
}

TEST(EjecutarVerificacion, UnControlDeEntradaDetieneAntesDelConductor) {
    TempDir app;
    TempDir carpeta;
    CrearCarpetasTrabajo(app.path());
    gen::GenerarCarpeta(carpeta.path(), {}, gen::Formato::Dbf);
    FakeFormulario form;
    form.codemp = "P40101";
    form.directorio = Carpeta(carpeta);
    form.t1[0] = "1";
    form.t1[1] = "1";
    RecordingInteraccion ui;
    bool bloqueado = false;
    // With a server date of December 2023, the detected 03/2024 is early. The refusal comes before
    // the lock and writes no report, and the detected values stay.
    const auto v = EjecutarVerificacion(form, ui, app.path(), {4, "15/12/2023"},
                                        Regional::Argentina(), [&](bool) { bloqueado = true; });
    EXPECT_EQ(v.resultado, ResultadoVerificacion::Rechazada);
    EXPECT_FALSE(v.control.ok);
    EXPECT_FALSE(bloqueado);
    ASSERT_EQ(ui.mensajes.size(), 1u);
    EXPECT_EQ(ui.mensajes[0].texto, "PERIODO LIQUIDADO ADELANTADO");
    EXPECT_EQ(form.t1[2], "03");  // the detected values stay on a refusal
    EXPECT_EQ(form.tdecj, "Original");
    EXPECT_TRUE(std::filesystem::is_empty(app / "REPORTES_ERR"));
}

}  // namespace
}  // namespace torv
