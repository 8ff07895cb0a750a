/*
 * Tests the declaration driver and two helpers: the four-digit verifier number drawn from a random
 * source, and the error report name built from form values. The Driver fixture creates the working
 * folders in a temporary app folder and generates DBF input into a separate folder. It also builds
 * a form for employer P40101 and period 03/2024. Each driver test then calls FormularioControles,
 * CodigoEmpOK and Verif_y_GenDDJJ in that order and checks the recorded messages, the files left
 * in the report folders and the form fields the driver writes back.
 */
#include "declaration/GeneraDecJurada.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "gen/Generador.h"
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
using test::WriteFile;

TEST(NumeroVerificador, CifrasEnOrdenTerceraCuartaSegundaPrimera) {
    // r = 0.0953 gives k = 381 + 5000 = 5381.
    EXPECT_EQ(NumeroVerificador("", [] { return 0.0953; }), "8135");
    EXPECT_EQ(NumeroVerificador("", [] { return 0.0; }), "0005");
    EXPECT_EQ(NumeroVerificador("", [] { return 0.99999; }), "9998");
    int llamadas = 0;
    // A non-empty number passed in comes back unchanged. The counter stays 0, proving the random
    // source is never called; the lambda bumps it through the comma operator before returning 0.5.
    EXPECT_EQ(NumeroVerificador("183E", [&] { return ++llamadas, 0.5; }), "183E");
    EXPECT_EQ(llamadas, 0);
}

// Clock-based source: each of 50 draws must be three digits followed by a last digit from 5 to 8.
TEST(NumeroVerificador, DelRelojCuatroCifrasConLaUltimaEntreCincoYOcho) {
    const FuenteAzar azar = AzarDelReloj();
    std::set<std::string> vistos;
    for (int i = 0; i < 50; ++i) {
        const std::string n = NumeroVerificador("", azar);
        ASSERT_TRUE(std::regex_match(n, std::regex("[0-9]{3}[5-8]"))) << n;
        vistos.insert(n);
    }
    // More than one distinct value rules out a source that keeps returning the same number.
    EXPECT_GT(vistos.size(), 1u);
}

// A form for employer P40101, an Original Normal declaration of 03/2024. The t1 slots hold the
// values that NombreReporteErrores reads.
FakeFormulario Formulario(const std::filesystem::path& carpeta) {
    FakeFormulario f;
    f.codemp = "P40101";
    f.nomemp = "MUNICIPALIDAD DE VILLA CAÑADA";
    f.nucuit = "30-12345678-1";
    f.t1[0] = "1";
    f.t1[1] = "1";
    f.t1[2] = "03";
    f.t1[3] = "2024";
    f.t1[4] = "1";
    f.tdecj = "Original";
    f.tliq = "Normal";
    f.iomasino = "S";
    // Appending an empty component gives the folder path a trailing separator.
    f.directorio = (carpeta / "").string();
    return f;
}

TEST(NombreReporteErrores, ConLosValoresDelFormulario) {
    FakeFormulario f = Formulario("/x");
    // Worked through: t1[0] "1" padded to 0001, then t1[1] padded to 01, then t1[2] "03" with the
    // year's last two digits 24, then the first letters of Original and Normal.
    EXPECT_EQ(NombreReporteErrores(f), "P40101_000101_0324_ON.ERR");
    f.codemp = "123456";
    f.t1[0] = "1234";
    f.t1[2] = "5";
    f.tdecj = "Rectificativa";
    f.tliq = "Complementaria";
    // "1234" fills all four places, "5" is padded to 05, and Rectificativa with Complementaria
    // gives RC.
    EXPECT_EQ(NombreReporteErrores(f), "123456_123401_0524_RC.ERR");
}

class Driver : public ::testing::Test {
protected:
    void SetUp() override {
        // Only the working folders are created, not the companion.
        // SinTablasFinalesNoHayPaqueteNiReporte relies on that, and CorridaLimpia installs the
        // companion itself.
        CrearCarpetasTrabajo(app.path());
        carpeta = entrada.path();
        form = Formulario(carpeta);
    }
    // Default options plus the given faults. Their employer and period match this form, which is
    // why Reporte can use a fixed name.
    void Generar(std::vector<gen::Falla> fallas = {}) {
        gen::Opciones o;
        o.fallas = std::move(fallas);
        gen::GenerarCarpeta(carpeta, o, gen::Formato::Dbf);
    }
    // The name NombreReporteErrores produces for this fixture's form.
    std::filesystem::path Reporte() const {
        return app / "REPORTES_ERR" / "P40101_000101_0324_ON.ERR";
    }
    // Every entry in REPORTES_ERR, used to prove that no report or exactly one report was left.
    std::vector<std::filesystem::path> ArchivosErr() const {
        std::vector<std::filesystem::path> v;
        for (const auto& e : std::filesystem::directory_iterator(app / "REPORTES_ERR")) {
            v.push_back(e.path());
        }
        return v;
    }

    TempDir app;
    TempDir entrada;
    std::filesystem::path carpeta;
    FakeFormulario form;
    RecordingInteraccion ui;
};

// Each case breaks the employer table differently. CodigoEmpOK must fail with exactly one critical
// message and leave no error report. A deleted but unpacked record still counts, so it gets the
// same message as two live records.
TEST_F(Driver, CodigoEmpOkRechazaLaTablaDelEmpleadorConSuMensaje) {
    const std::string kUnSolo =
        "LA TABLA 'DATOSEMP' DEBE CONTENER UN SOLO REGISTRO.\r"
        "(Puede tener registros no borrados físicamente. Ver punto 8 Manual de Usuario)";
    const std::string kVacia = "NO EXISTE DATOSEMP o TABLA VACIA";
    const struct {
        const char* nombre;
        std::vector<gen::Falla> fallas;
        void (*despues)(const std::filesystem::path&);
        std::string mensaje;
    } casos[] = {
        {"dos registros", {gen::Falla::DatosempDosRegistros}, nullptr, kUnSolo},
        {"uno borrado sin empaquetar", {gen::Falla::DatosempBorrado}, nullptr, kUnSolo},
        {"codigo distinto",
         {gen::Falla::CodigoEmpDistinto},
         nullptr,
         "EL CODIGO DE EMPLEADOR DE LA TABLA NO COINCIDE CON EL INGRESADO"},
        {"sin tabla",
         {},
         [](const auto& c) { std::filesystem::remove(c / "DATOSEMP.DBF"); },
         kVacia},
        {"tabla vacia",
         {},
         [](const auto& c) {
             std::filesystem::remove(c / "DATOSEMP.DBF");
             // Recreated with the DATOSEMP layout's fields but no records: the file exists and is
             // empty.
             DbfFile::Create(c / "DATOSEMP.DBF", CamposModelo(LayoutDatosemp()));
         },
         kVacia},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        // Every case writes into the same input folder, regenerating it before applying its own
        // change.
        Generar(caso.fallas);
        if (caso.despues) caso.despues(carpeta);
        // A new recorder for each case, so the one-message check is not affected by earlier cases.
        RecordingInteraccion mensajes;
        GeneraDecJurada driver(app.path(), mensajes);
        driver.FormularioControles(form);
        EXPECT_FALSE(driver.CodigoEmpOK());
        ASSERT_EQ(mensajes.mensajes.size(), 1u);
        EXPECT_EQ(mensajes.mensajes[0].texto, caso.mensaje);
        EXPECT_EQ(mensajes.mensajes[0].titulo, " ERROR");
        EXPECT_EQ(mensajes.mensajes[0].icono, Icono::Critico);
        EXPECT_TRUE(ArchivosErr().empty());
    }
}

TEST_F(Driver, EtapaUnoConErroresDejaElReporteYLoMuestra) {
    Generar({gen::Falla::CampoSalario});
    GeneraDecJurada driver(app.path(), ui);
    driver.FormularioControles(form);
    ASSERT_TRUE(driver.CodigoEmpOK());
    // A passing CodigoEmpOK shows nothing.
    EXPECT_TRUE(ui.mensajes.empty());
    driver.Verif_y_GenDDJJ();

    EXPECT_FALSE(driver.Ok());
    EXPECT_EQ(driver.NombreErrores(), "P40101_000101_0324_ON.ERR");
    ASSERT_EQ(ui.mensajes.size(), 1u);
    EXPECT_EQ(ui.mensajes[0].texto,
              "SE HAN HALLADO ERRORES.\rVER REPORTE CORRESPONDIENTE :\r"
              "'P40101_000101_0324_ON.ERR'\rEN REPORTE DE ERRORES");
    EXPECT_EQ(ui.mensajes[0].titulo, " ERROR");
    EXPECT_EQ(ui.mensajes[0].icono, Icono::Critico);
    // The report is opened for the user exactly once and is the only produced file.
    ASSERT_EQ(ui.archivos_vistos.size(), 1u);
    EXPECT_EQ(ui.archivos_vistos[0], Reporte());
    EXPECT_EQ(driver.ArchivosProducidos(), std::vector<std::filesystem::path>{Reporte()});
    // After errors the form is left on view 2, with the totals set to "---" and "0" and an empty
    // legend.
    EXPECT_EQ(form.vista, 2);
    EXPECT_EQ(form.totalrg, "---");
    EXPECT_EQ(form.cuentarg, "0");
    EXPECT_EQ(form.leyenda, "");
    EXPECT_EQ(ArchivosErr(), std::vector<std::filesystem::path>{Reporte()});

    const std::string reporte = ReadFile(Reporte());
    // The report is read without conversion here, so the single-byte escape is matched directly.
    EXPECT_NE(reporte.find("    60          Forma de Pago err\xF3nea o inexistente"),
              std::string::npos);
    EXPECT_NE(reporte.find(" -SE DETECTARON EN ESTA ETAPA 1 ERRORES. NO SE PUEDE ENVIAR-"),
              std::string::npos);
    // A size that is a multiple of 86 checks that the report is made only of whole lines of that
    // one length.
    EXPECT_EQ(reporte.size() % 86, 0u);
}

// With the companion installed and the verifier number fixed at 183E, the run writes the
// declaration, the workbook and the package. The first two names carry NV183E and month plus
// two-digit year; the zip carries 183E and month plus full year.
TEST_F(Driver, CorridaLimpiaLlegaAlPaqueteSinReporteDeErrores) {
    std::string error;
    ASSERT_TRUE(InstalarCompanion(app.path(), error)) << error;
    Generar();
    // A non-empty dvdor keeps NumeroVerificador from drawing, so every file name is known in
    // advance.
    form.dvdor = "183E";
    GeneraDecJurada driver(app.path(), ui);
    driver.FormularioControles(form);
    ASSERT_TRUE(driver.CodigoEmpOK());
    driver.Verif_y_GenDDJJ();
    EXPECT_TRUE(driver.Ok());
    EXPECT_TRUE(ArchivosErr().empty());
    EXPECT_TRUE(ui.archivos_vistos.empty());
    ASSERT_EQ(ui.mensajes.size(), 1u);
    const auto& cierre = ui.mensajes.front();
    EXPECT_EQ(cierre.titulo, " OK");
    EXPECT_EQ(cierre.icono, Icono::Ninguno);
    // Only the prefix up to the finish time is compared, since that time depends on the clock.
    const std::string esperado =
        "PROCESO TERMINADO\r\rIniciado a las :   " + driver.HoraInicio() + "\rFinalizado a las : ";
    EXPECT_EQ(cierre.texto.substr(0, esperado.size()), esperado);
    EXPECT_NE(
        cierre.texto.find("\r\rREPORTE GENERADO CON EL NOMBRE :\rP40101_NV183E_0324_ON.DJ\r"
                          "EN DECLARACIONES JURADAS OK\r\rDATOS COMPACTADOS CON EL NOMBRE :\r"
                          "P40101_183E_032024_ON.ZIP\rEN ARCHIVOS PARA ENVIAR.\r\r"
                          "                    IMPORTANTE!!\rNo olvide presionar 'ADICIONAR A "
                          "ZIP' para incorporar\reste Reporte a : P40101_183E_032024_ON.ZIP\r"
                          "haya o no diferencia de Aportes."),
        std::string::npos)
        << cierre.texto;
    const std::vector<std::filesystem::path> producidos = {
        app / "REPORTES_OK" / "P40101_NV183E_0324_ON.DJ",
        app / "REPORTES_REMUN" / "P40101_NV183E_0324_ON.XLS",
        app / "ENVIOS" / "P40101_183E_032024_ON.ZIP"};
    EXPECT_EQ(driver.ArchivosProducidos(), producidos);
    for (const auto& p : producidos) EXPECT_TRUE(std::filesystem::is_regular_file(p)) << p;
    // Only the declaration is shown as a report. On success the form goes back to view 0.
    EXPECT_EQ(ui.reportes_mostrados, std::vector<std::filesystem::path>{producidos[0]});
    ASSERT_EQ(ui.resumenes.size(), 1u);
    EXPECT_EQ(ui.resumenes.front().titulo, "INFORMACION FINAL OK");
    EXPECT_EQ(form.totalrg, "---");
    EXPECT_EQ(form.cuentarg, "0");
    EXPECT_EQ(form.vista, 0);
}

// Without the companion the final table templates are missing. The run fails and leaves no
// declaration, package or error report, yet it still shows one summary titled with errors.
TEST_F(Driver, SinTablasFinalesNoHayPaqueteNiReporte) {
    Generar();
    GeneraDecJurada driver(app.path(), ui);
    driver.FormularioControles(form);
    ASSERT_TRUE(driver.CodigoEmpOK());
    driver.Verif_y_GenDDJJ();
    EXPECT_FALSE(driver.Ok()) << "the final table templates are missing from APP";
    EXPECT_TRUE(driver.ArchivosProducidos().empty());
    EXPECT_TRUE(std::filesystem::is_empty(app / "REPORTES_OK"));
    EXPECT_TRUE(ArchivosErr().empty());
    ASSERT_EQ(ui.resumenes.size(), 1u);
    EXPECT_EQ(ui.resumenes.front().titulo, "INFORMACION FINAL C/ERRORES");
}

// FormularioControles must delete the planted afitrans.dbf (lower case), SALTRANS.DBF and
// ENVIOS/DEMFINAL.DBF. Names that merely resemble them must stay.
TEST_F(Driver, FormularioControlesBorraLosTemporales) {
    Generar();
    for (const auto& p :
         {app / "afitrans.dbf", app / "SALTRANS.DBF", app / "ENVIOS" / "DEMFINAL.DBF"}) {
        WriteFile(p, "x");
    }
    // Index files are never the engine's (it keeps its indexes itself): a clerk's own, in the
    // input folder or anywhere else, stays.
    const auto quedan = {app / "ABCDTRANS.DBF", app / "ENVIOS" / "OTRO.DBF",
                         app / "X.MDX.BAK",     app / "REPORTES_ERR" / "A.MDX",
                         app / "X.MDX",         carpeta / "INDSALA.mdx"};
    for (const auto& p : quedan) WriteFile(p, "x");

    GeneraDecJurada driver(app.path(), ui);
    driver.FormularioControles(form);
    std::set<std::string> presentes;
    // Files are gathered from app, ENVIOS and the input folder. The four generated input tables
    // must survive the cleanup.
    for (const auto& base : {app.path(), app / "ENVIOS", carpeta}) {
        for (const auto& e : std::filesystem::directory_iterator(base)) {
            if (e.is_regular_file()) presentes.insert(e.path().filename().string());
        }
    }
    EXPECT_EQ(presentes, (std::set<std::string>{"ABCDTRANS.DBF", "OTRO.DBF", "X.MDX.BAK",
                                                "DATOSEMP.DBF", "AFILIADO.DBF", "REVISTA.DBF",
                                                "SALARIO.DBF", "X.MDX", "INDSALA.mdx"}));
    // A file inside REPORTES_ERR is outside the cleanup as well.
    EXPECT_TRUE(std::filesystem::exists(app / "REPORTES_ERR" / "A.MDX"));
}

}  // namespace
}  // namespace torv
