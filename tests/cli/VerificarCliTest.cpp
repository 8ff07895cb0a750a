// torv-cli empleador, verificar and mostrar on a real application folder and generated input.

#include <gtest/gtest.h>

#include "base/CodificacionLineas.h"
#include "base/Text.h"
#include "gen/Generador.h"
#include "support/Fakes.h"

namespace torv {
namespace {

namespace fs = std::filesystem;
using test::ReadFile;
using test::RunCommand;
using test::ShellQuote;
using test::WriteFile;

// The fixture installs a fresh application folder under dir/app and generates input into
// dir/entrada, both removed with dir.
class VerificarCli : public ::testing::Test {
public:
    void SetUp() override {
        ASSERT_EQ(Cli("instalar").exit_code, 0);
        // The internet date is never asked: every run gives --fecha-servidor, and the address
        // is blank in case one does not.
        WriteFile(app / "TORV.INI", "[internet]\r\nfecha_url=\r\n");
    }
    test::CommandResult Cli(const std::string& orden) {
        return RunCommand(ShellQuote(TORV_CLI_PATH) + " --app " + ShellQuote(app.string()) + " " +
                          orden + " 2>&1");
    }
    // Every run passes 15/03/2024 and declaration numbers 1, and extra is appended after them. A
    // repeated option such as --ndj 0 or --fecha-servidor 15/01/2024 therefore takes the later
    // value.
    test::CommandResult Verificar(const std::string& extra = "") {
        return Cli("verificar --carpeta " + ShellQuote(entrada.string()) +
                   " --ndj 1 --ndjm 1 --fecha-servidor 15/03/2024" + extra);
    }
    // fallas chooses the defects the generator writes into the input.
    void Generar(std::vector<gen::Falla> fallas = {}) {
        gen::Opciones o;
        o.fallas = std::move(fallas);
        gen::GenerarCarpeta(entrada, o, gen::Formato::Dbf);
        torv::GrabarEmpleador(app, gen::EmpleadorDe(o));
    }
    test::TempDir dir;
    fs::path app = dir / "app";
    fs::path entrada = dir / "entrada";
};

TEST_F(VerificarCli, EmpleadorControlaYGraba) {
    // Lower-case text and a CUIT with dashes are accepted as input. This CUIT fails the CUIT
    // check, and nothing is written.
    auto r =
        Cli("empleador --codigo p40101 --nombre 'municipio de añatuya' --domicilio 'calle 1' "
            "--localidad 'la plata' --cp 1900 --cuit 20-12345678-6");
    EXPECT_EQ(r.exit_code, 2) << r.output;
    EXPECT_EQ(r.output, "[ ERROR]\nNº DE CUIT INCORRECTO\n");
    EXPECT_FALSE(fs::exists(app / "EMPLEADOR.TXT"));

    r =
        Cli("empleador --codigo p40101 --nombre 'municipio de añatuya' --domicilio 'calle 1' "
            "--localidad 'la plata' --cp 1900 --cuit 30-12345678-1");
    EXPECT_EQ(r.exit_code, 0) << r.output;
    EXPECT_EQ(r.output, "[ OK]\nEMPLEADOR OK\n");
    // The stored line is upper-cased, the CUIT has no dashes, fields are joined by ; and the line
    // ends in CRLF. The ñ is written as one byte, not as UTF-8.
    EXPECT_EQ(ReadFile(app / "EMPLEADOR.TXT"),
              "P40101;MUNICIPIO DE A\xD1"
              "ATUYA;CALLE 1;LA PLATA;1900;30123456781\r\n");

    // Missing fields are reported one at a time, the name first.
    r = Cli("empleador --codigo P40101");
    EXPECT_EQ(r.exit_code, 2);
    EXPECT_EQ(r.output, "[ ERROR]\nDEBE INGRESAR NOMBRE DE EMPLEADOR\n");
}

TEST_F(VerificarCli, EtapaUnoConErroresSaleConUnoYNombraElReporte) {
    // Two field defects give exit 1: the run completed and left an error report, whose full path
    // is the last line of output.
    Generar({gen::Falla::CampoSalario, gen::Falla::CampoAfiliado});
    const auto r = Verificar();
    EXPECT_EQ(r.exit_code, 1) << r.output;
    const fs::path reporte = app / "REPORTES_ERR" / "P40101_000101_0324_ON.ERR";
    EXPECT_EQ(r.output,
              "[ ERROR]\nSE HAN HALLADO ERRORES.\nVER REPORTE CORRESPONDIENTE :\n"
              "'P40101_000101_0324_ON.ERR'\nEN REPORTE DE ERRORES\n" +
                  reporte.string() + "\n");
    ASSERT_TRUE(fs::exists(reporte));

    const auto m = Cli("mostrar " + ShellQuote(reporte.string()));
    EXPECT_EQ(m.exit_code, 0);
    // The decoded report starts with its 55-character title line, newline included.
    EXPECT_EQ(m.output.substr(0, 55), "         ERRORES DETECTADOS EN LA INFORMACION A ENVIAR\n");
    EXPECT_NE(m.output.find("\n     1          Sexo no informado o mal informado\n"),
              std::string::npos)
        << m.output;
    EXPECT_NE(m.output.find("\n    60          Forma de Pago errónea o inexistente\n"),
              std::string::npos);
    EXPECT_NE(m.output.find("\n -SE DETECTARON EN ESTA ETAPA 2 ERRORES. NO SE PUEDE ENVIAR-\n"),
              std::string::npos);
    // The code that ends each stored error line must not reach the displayed report.
    EXPECT_EQ(m.output.find("1000"), std::string::npos);
}

TEST_F(VerificarCli, EtapaUnoLimpiaNoDejaReporte) {
    Generar();
    const auto r = Verificar();
    EXPECT_EQ(r.exit_code, 0) << r.output;
    EXPECT_TRUE(fs::is_empty(app / "REPORTES_ERR"));
}

TEST_F(VerificarCli, RechazosSalenConDos) {
    // preparar runs after Generar, so a case that calls GenerarCarpeta replaces the default input.
    // Each case expects exit 2, an exact message and an empty REPORTES_ERR. Deleting entrada and
    // running instalar restores the state for the next case.
    const struct {
        const char* nombre;
        void (*preparar)(VerificarCli&);
        std::string extra;
        std::string salida;
    } casos[] = {
        {"periodo adelantado", [](VerificarCli&) {}, " --fecha-servidor 15/01/2024",
         "[ ERROR]\nPERIODO LIQUIDADO ADELANTADO\n"},
        {"rectificativa sin verificador",
         [](VerificarCli& t) {
             gen::Opciones o;
             // A rectifying declaration needs --dvdor, which Verificar does not pass.
             o.tipo_dj = 'R';
             gen::GenerarCarpeta(t.entrada, o, gen::Formato::Dbf);
         },
         "", "[ ERROR]\nDEBE INGRESAR Nº VERIFICADOR (4 Dígitos)\n"},
        {"numero de declaracion en cero", [](VerificarCli&) {}, " --ndj 0",
         "Nº  Dec. Jurada : <- Ingrese Dato Válido\n"},
        {"tres tablas", [](VerificarCli& t) { fs::remove(t.entrada / "REVISTA.DBF"); }, "",
         "[ ERROR]\nNO SE ENCUENTRAN LOS ARCHIVOS CORRESPONDIENTES\n"},
        {"dos empleadores",
         [](VerificarCli& t) {
             gen::Opciones o;
             // The generated DATOSEMP holds two records where exactly one is required.
             o.fallas = {gen::Falla::DatosempDosRegistros};
             gen::GenerarCarpeta(t.entrada, o, gen::Formato::Dbf);
         },
         "",
         "[ ERROR]\nLA TABLA 'DATOSEMP' DEBE CONTENER UN SOLO REGISTRO.\n(Puede tener registros "
         "no borrados físicamente. Ver punto 8 Manual de Usuario)\n"},
        {"sin empleador", [](VerificarCli& t) { fs::remove(t.app / "EMPLEADOR.TXT"); }, "",
         "[ INGRESAR]\nNO HAY DATOS DEL EMPLEADOR.\nDEBE IR A LA OPCION 'EMPLEADOR' Y CARGAR LOS "
         "DATOS\n"},
        {"sin archivos complementarios",
         [](VerificarCli& t) { fs::remove(t.app / "MODELOSA.DBF"); }, "",
         "[ ERROR]\nNo se encuentran los sig. Archivos : \n\nMODELOSA.DBF\n\n"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        Generar();
        caso.preparar(*this);
        const auto r = Verificar(caso.extra);
        EXPECT_EQ(r.exit_code, 2) << r.output;
        EXPECT_EQ(r.output, caso.salida);
        EXPECT_TRUE(fs::is_empty(app / "REPORTES_ERR"));
        fs::remove_all(entrada);
        ASSERT_EQ(Cli("instalar").exit_code, 0);
    }
}

TEST_F(VerificarCli, MostrarDecodificaLosArchivosCodificados) {
    // Non-ASCII lines and an empty last line must come back unchanged. The same bytes are shown
    // under three extensions, one in lower case.
    const std::string lineas[] = {"TORV DDJJ v 150", "Año 2024 – Nº 1", ""};
    std::string archivo;
    for (const auto& l : lineas) archivo += CodificarTexto(l) + "\r\n";
    for (const char* nombre : {"P40101_NV8135_0324_ON.DJ", "X.DJ1", "X.dj2"}) {
        WriteFile(dir / nombre, archivo);
        const auto r = Cli("mostrar " + ShellQuote((dir / nombre).string()));
        EXPECT_EQ(r.exit_code, 0) << r.output;
        EXPECT_EQ(r.output, "TORV DDJJ v 150\nAño 2024 – Nº 1\n\n") << nombre;
    }
    // Text that is not validly coded, an extension mostrar does not handle, and a missing file
    // each exit 2.
    WriteFile(dir / "MALO.DJ", "0850X0\r\n");
    EXPECT_EQ(Cli("mostrar " + ShellQuote((dir / "MALO.DJ").string())).exit_code, 2);
    WriteFile(dir / "A.TXT", "x");
    EXPECT_EQ(Cli("mostrar " + ShellQuote((dir / "A.TXT").string())).exit_code, 2);
    EXPECT_EQ(Cli("mostrar " + ShellQuote((dir / "NO.ERR").string())).exit_code, 2);
}

TEST_F(VerificarCli, MostrarElManualDeAyuda) {
    const auto r = Cli("mostrar " + ShellQuote((app / "AYUDA1522.HLP").string()));
    EXPECT_EQ(r.exit_code, 0);
    // The help file is CP1252. Its first line, as shown by mostrar, drops the last four characters
    // and any trailing spaces, so the line must be longer than four.
    const std::string crudo = Cp1252ToUtf8(ReadFile(app / "AYUDA1522.HLP"));
    const std::string primera = crudo.substr(0, crudo.find("\r\n"));
    ASSERT_GT(primera.size(), 4u);
    EXPECT_EQ(r.output.substr(0, r.output.find('\n')),
              std::string(TrimRight(primera.substr(0, primera.size() - 4))));
}

}  // namespace
}  // namespace torv
