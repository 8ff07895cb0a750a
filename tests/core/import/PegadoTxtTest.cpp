// Conversion of checked text files into the tables of TABLAS_TRANSFER, read back with an
// independent dBASE reader.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <set>

#include "LectorDbf.h"
#include "TextoPrueba.h"
#include "import/Layouts.h"
#include "import/PegarTXT.h"
#include "support/Fakes.h"
#include "tables/DbfFile.h"

namespace torv {
namespace {

namespace fs = std::filesystem;
using Estado = ResultadoPegado::Estado;
using test::LineaTexto;

// Each test gets an application folder holding an empty model table for every input layout, plus
// an input folder the form points at. AFILIADO has an impossible, a blank and a valid birth date.
// SALARIO has four amounts, one of them negative, with Windows-1252 accented descriptions.
class PegadoTxt : public ::testing::Test {
protected:
    void SetUp() override {
        for (const TablaLayout* l : LayoutsEntrada()) {
            DbfFile::Create(app.path() / l->modelo, CamposModelo(*l));
        }
        fs::create_directories(entrada);
        // The trailing separator is kept so tests can tell whether the import switched the form to
        // TABLAS_TRANSFER.
        form.directorio = entrada.string() + "/";
        Escribir("AFILIADO.TXT",
                 {Afiliado("20123456786", "31/02/1980"), Afiliado("27234567891", "          "),
                  Afiliado("20345678901", "05/11/1975")});
        Escribir("REVISTA.TXT", {LineaTexto(LayoutRevista(), {{"CODEMP", "P40101"},
                                                              {"NRODOC", "12345678"},
                                                              {"FINGEMP", "01/03/2001"},
                                                              {"NCARGO", "0001"},
                                                              {"CUIL", "20123456786"}})});
        Escribir("SALARIO.TXT",
                 {Salario("000000000050", "SUELDO B\xC1SICO"),
                  Salario("           5",
                          "ANTIG\xDC"
                          "EDAD"),
                  Salario("000000123456", "ADICIONAL"), Salario("-00000001000", "DESCUENTO")});
    }

    static std::string Afiliado(const std::string& cuil, const std::string& fecnac) {
        return LineaTexto(LayoutAfiliado(), {{"CODEMP", "P40101"},
                                             {"TIPODOC", "1"},
                                             {"NRODOC", "12345678"},
                                             {"CUIL", cuil},
                                             {"APENOM",
                                              "PE\xD1"
                                              "A, MAR\xCD"
                                              "A"},
                                             {"FECNAC", fecnac},
                                             {"CANTHIJOS", "  "}});
    }
    static std::string Salario(const std::string& importe, const std::string& descri) {
        return LineaTexto(LayoutSalario(), {{"CODEMP", "P40101"},
                                            {"PERLIQ", "2024/03"},
                                            {"NUMLIQ", "01"},
                                            {"CUIL", "20123456786"},
                                            {"NCARGO", "0001"},
                                            {"DESCRI", descri},
                                            {"IMPORTE", importe},
                                            {"ENCPREV", "01"}});
    }
    void Escribir(const std::string& nombre, const std::vector<std::string>& lineas) {
        test::WriteFile(entrada / nombre, test::ArchivoTexto(lineas));
    }
    // Lists leftover .tmp files in TABLAS_TRANSFER, and returns an empty list when the folder does
    // not exist.
    std::vector<fs::path> Temporales() const {
        std::vector<fs::path> out;
        if (!fs::exists(transfer)) return out;
        for (const auto& e : fs::directory_iterator(transfer)) {
            if (e.path().extension() == ".tmp") out.push_back(e.path());
        }
        return out;
    }

    test::TempDir app;
    fs::path entrada = app.path() / "entrada";
    // The destination folder, deliberately not created in SetUp.
    fs::path transfer = app.path() / "TABLAS_TRANSFER";
    test::FakeFormulario form;
    test::RecordingInteraccion ui;
};

TEST_F(PegadoTxt, ConvierteCampoPorCampo) {
    // The selection is separated by CR. With no answers queued the run goes past both questions.
    // The confirmation echoes names as typed, while the summary shows them uppercased.
    const auto r = PegarTXT(app.path(), form, ui, "afiliado.txt\rREVISTA.TXT\rSALARIO.TXT\r");
    ASSERT_EQ(r.estado, Estado::Convertido);
    ASSERT_EQ(ui.mensajes.size(), 3u);
    EXPECT_EQ(ui.mensajes[0].texto,
              "ESTA SEGURO DE PROCESAR LOS ARCHIVOS :\r\rafiliado.txt\rREVISTA.TXT\rSALARIO.TXT\r");
    EXPECT_EQ(ui.mensajes[0].titulo, " PEGAR");
    EXPECT_EQ(ui.mensajes[0].botones, Botones::AceptarCancelar);
    EXPECT_EQ(ui.mensajes[1].texto,
              "SE PEGARAN LOS ARCHIVOS TXT A LAS TABLAS CORRESPONDIENTES\r"
              "DE LA CARPETA TABLAS_TRANSFER DE SU APLICACION.\r"
              "SI DESEA RESGUARDAR LA INFORMACION EXISTE PRESIONE CANCELAR,\r"
              "DE LO CONTRARIO SE SOBREESCRIBIRAN LOS MISMOS");
    EXPECT_EQ(ui.mensajes[1].titulo, " ATENCION");
    EXPECT_EQ(ui.mensajes[1].icono, Icono::Pregunta);
    EXPECT_EQ(ui.mensajes[2].texto,
              "SE HAN PROCESADO 3 ARCHIVOS EN EL SIG. DETALLE :\r\r"
              "AFILIADO.TXT\rDE 3 SE TRANSFIRIERON 3\r\r"
              "REVISTA.TXT\rDE 1 SE TRANSFIRIERON 1\r\r"
              "SALARIO.TXT\rDE 4 SE TRANSFIRIERON 4\r\r\r\r"
              "El Sistema se ubicará en la carpeta TABLAS_TRANSFER\rpara su proceso.");
    EXPECT_EQ(ui.mensajes[2].titulo, " TRANSFERENCIA OK");
    EXPECT_EQ(ui.mensajes[2].botones, Botones::Aceptar);
    // After success the form points at TABLAS_TRANSFER, ending with a separator.
    EXPECT_EQ(form.directorio, (transfer / "").string());
    EXPECT_TRUE(Temporales().empty());
    // The legend shown during the import must be empty again when the import returns.
    EXPECT_EQ(form.leyenda, "");  // cleared when the import ends
    // DATOSEMP was not selected, so no table is made for it.
    EXPECT_FALSE(fs::exists(transfer / "DATOSEMP.DBF"));

    // dbfread decodes the descriptions as cp1252 and returns numbers as floats: NUMLIQ "01" reads
    // as 1 while ENCPREV stays the text "01". The amount -00000001000 reads as -10.0.
    EXPECT_EQ(
        test::LeerConDbfread(transfer / "SALARIO.DBF",
                             {"CODEMP", "PERLIQ", "NUMLIQ", "DESCRI", "IMPORTE", "ENCPREV"}),
        (std::vector<std::string>{
            "CODEMP=P40101|PERLIQ=2024/03|NUMLIQ=1|DESCRI=SUELDO BÁSICO|IMPORTE=0.5|ENCPREV=01",
            "CODEMP=P40101|PERLIQ=2024/03|NUMLIQ=1|DESCRI=ANTIGÜEDAD|IMPORTE=0.05|ENCPREV=01",
            "CODEMP=P40101|PERLIQ=2024/03|NUMLIQ=1|DESCRI=ADICIONAL|IMPORTE=1234.56|ENCPREV=01",
            "CODEMP=P40101|PERLIQ=2024/03|NUMLIQ=1|DESCRI=DESCUENTO|IMPORTE=-10.0|ENCPREV=01",
        }));
    // Both the impossible and the blank birth date are stored empty and read as None; the blank
    // child count reads as 0.
    EXPECT_EQ(test::LeerConDbfread(transfer / "AFILIADO.DBF",
                                   {"CUIL", "APENOM", "FECNAC", "TIPODOC", "CANTHIJOS"}),
              (std::vector<std::string>{
                  "CUIL=20123456786|APENOM=PEÑA, MARÍA|FECNAC=None|TIPODOC=1|CANTHIJOS=0",
                  "CUIL=27234567891|APENOM=PEÑA, MARÍA|FECNAC=None|TIPODOC=1|CANTHIJOS=0",
                  "CUIL=20345678901|APENOM=PEÑA, MARÍA|FECNAC=1975-11-05|TIPODOC=1|CANTHIJOS=0",
              }));
    // FECBAJA was not in the text line and reads as None; NCARGO "0001" reads as 1.
    EXPECT_EQ(test::LeerConDbfread(transfer / "REVISTA.DBF",
                                   {"NRODOC", "FINGEMP", "FECBAJA", "NCARGO", "CUIL"}),
              (std::vector<std::string>{"NRODOC=12345678|FINGEMP=2001-03-01|FECBAJA=None|"
                                        "NCARGO=1|CUIL=20123456786"}));
}

TEST_F(PegadoTxt, CancelarNoTocaTablasTransfer) {
    fs::create_directories(transfer);
    test::WriteFile(transfer / "SALARIO.DBF", "anterior");
    // Accepting the first question and cancelling the overwrite warning must leave the old
    // SALARIO.DBF alone, add no file and keep the form on the input folder.
    ui.respuestas = {Respuesta::Aceptar, Respuesta::Cancelar};
    const auto r = PegarTXT(app.path(), form, ui, "AFILIADO.TXT\rREVISTA.TXT\rSALARIO.TXT\r");
    EXPECT_EQ(r.estado, Estado::Rechazado);
    EXPECT_EQ(ui.mensajes.size(), 2u);
    EXPECT_EQ(test::ReadFile(transfer / "SALARIO.DBF"), "anterior");
    EXPECT_EQ(std::distance(fs::directory_iterator(transfer), fs::directory_iterator()), 1);
    EXPECT_EQ(form.directorio, entrada.string() + "/");
}

TEST_F(PegadoTxt, SinSeleccionOPreguntaCanceladaNoHaceNada) {
    // An empty selection is refused with a single error and no question; cancelling the first
    // question ends the run, and TABLAS_TRANSFER is never created.
    EXPECT_EQ(PegarTXT(app.path(), form, ui, "").estado, Estado::Rechazado);
    ASSERT_EQ(ui.mensajes.size(), 1u);
    EXPECT_EQ(ui.mensajes[0].texto, "NO HA SELECCIONADO ARCHIVOS");
    EXPECT_EQ(ui.mensajes[0].titulo, " ERROR");
    ui.respuestas = {Respuesta::Cancelar};
    EXPECT_EQ(PegarTXT(app.path(), form, ui, "SALARIO.TXT\r").estado, Estado::Rechazado);
    EXPECT_EQ(ui.mensajes.size(), 2u);
    EXPECT_FALSE(fs::exists(transfer));
}

// A conversion that fails on its last file leaves no table of this paste under a real name.
TEST_F(PegadoTxt, ConversionInterrumpidaNoDejaTablasAMedias) {
    fs::remove(app.path() / "MODELOSA.DBF");
    auto campos = CamposModelo(LayoutSalario());
    for (auto& c : campos) {
        // With width 6 the amounts 0.50 and 0.05 fit, but 1234.56 needs 7, so the salary file
        // fails on its third line.
        if (c.name == "IMPORTE") c.width = 6;  // too narrow for 1234.56 on the third line
    }
    DbfFile::Create(app.path() / "MODELOSA.DBF", campos);
    fs::create_directories(transfer);
    test::WriteFile(transfer / "AFILIADO.DBF", "anterior");
    const auto r = PegarTXT(app.path(), form, ui, "AFILIADO.TXT\rREVISTA.TXT\rSALARIO.TXT\r");
    EXPECT_EQ(r.estado, Estado::Rechazado);
    ASSERT_EQ(ui.mensajes.size(), 3u);
    EXPECT_EQ(ui.mensajes[2].titulo, " ERROR");
    EXPECT_NE(ui.mensajes[2].texto.find("IMPORTE"), std::string::npos);
    // AFILIADO.DBF was converted earlier in the same run, yet the old file keeps its content, and
    // REVISTA and SALARIO do not appear.
    EXPECT_EQ(test::ReadFile(transfer / "AFILIADO.DBF"), "anterior");
    EXPECT_FALSE(fs::exists(transfer / "REVISTA.DBF"));
    EXPECT_FALSE(fs::exists(transfer / "SALARIO.DBF"));
    EXPECT_TRUE(Temporales().empty());
    EXPECT_EQ(form.directorio, entrada.string() + "/");
}

TEST_F(PegadoTxt, ModeloDanadoSeNombraPorSuNombre) {
    // The corrupt model must be named in the error by its own name, not by the path of a temporary
    // copy.
    test::WriteFile(app.path() / "MODELOSA.DBF", "no es una tabla");
    const auto r = PegarTXT(app.path(), form, ui, "AFILIADO.TXT\rREVISTA.TXT\rSALARIO.TXT\r");
    EXPECT_EQ(r.estado, Estado::Rechazado);
    ASSERT_FALSE(ui.mensajes.empty());
    const std::string& texto = ui.mensajes.back().texto;
    EXPECT_NE(texto.find("MODELOSA.DBF"), std::string::npos) << texto;
    EXPECT_EQ(texto.find(".tmp"), std::string::npos) << texto;
    EXPECT_TRUE(Temporales().empty());
}

// The new tables arrive together: TABLAS_TRANSFER is replaced as a whole folder in one exchange
// (another folder under the same name afterwards), carrying over the files no table replaces,
// and no temporary folder stays beside it.
TEST_F(PegadoTxt, LasTablasNuevasLleganJuntasEnUnaCarpetaNueva) {
    fs::create_directories(transfer);
    // The lowercase revista.dbf is expected to be replaced by REVISTA.DBF rather than kept beside
    // it.
    for (const char* t : {"AFILIADO.DBF", "revista.dbf", "SALARIO.DBF"}) {
        test::WriteFile(transfer / t, "anterior");
    }
    // DATOSEMP.DBF is not replaced by any selected file and must be carried into the new folder
    // unchanged.
    test::WriteFile(transfer / "DATOSEMP.DBF", "del empleador");
    struct stat antes {};
    ASSERT_EQ(::stat(transfer.c_str(), &antes), 0);
    const auto r = PegarTXT(app.path(), form, ui, "AFILIADO.TXT\rREVISTA.TXT\rSALARIO.TXT\r");
    ASSERT_EQ(r.estado, Estado::Convertido) << ui.mensajes.back().texto;
    struct stat despues {};
    ASSERT_EQ(::stat(transfer.c_str(), &despues), 0);
    // A different inode under the same path shows the folder was swapped as a whole, not rewritten
    // file by file.
    EXPECT_NE(antes.st_ino, despues.st_ino);
    std::set<std::string> nombres;
    for (const auto& e : fs::directory_iterator(transfer)) {
        nombres.insert(e.path().filename().string());
    }
    EXPECT_EQ(nombres, (std::set<std::string>{"AFILIADO.DBF", "DATOSEMP.DBF", "REVISTA.DBF",
                                              "SALARIO.DBF"}));
    EXPECT_EQ(test::ReadFile(transfer / "DATOSEMP.DBF"), "del empleador");
    for (const char* t : {"AFILIADO.DBF", "REVISTA.DBF", "SALARIO.DBF"}) {
        EXPECT_EQ(DbfFile(transfer / t).RecordCount() > 0, true) << t;
    }
    std::vector<std::string> junto_a_app;
    for (const auto& e : fs::directory_iterator(app.path())) {
        const std::string n = e.path().filename().string();
        // Catches any sibling whose name starts with TABLAS_TRANSFER, such as a staging or backup
        // folder left behind.
        if (n.rfind("TABLAS_TRANSFER", 0) == 0) junto_a_app.push_back(n);
    }
    EXPECT_EQ(junto_a_app, std::vector<std::string>{"TABLAS_TRANSFER"});
}

TEST_F(PegadoTxt, ErroresDeAnchoSeleccionanElListadoDeErrores) {
    // A line shorter than its layout ends the run with width errors: the form switches to view 2,
    // a report is written under REPORTES_ERR and nothing reaches TABLAS_TRANSFER.
    Escribir("REVISTA.TXT", {"corta"});
    const auto r = PegarTXT(app.path(), form, ui, "AFILIADO.TXT\rREVISTA.TXT\rSALARIO.TXT\r");
    EXPECT_EQ(r.estado, Estado::ErroresDeAncho);
    EXPECT_EQ(form.vista, 2);
    EXPECT_TRUE(fs::exists(r.reporte));
    EXPECT_EQ(r.reporte.parent_path(), app.path() / "REPORTES_ERR");
    EXPECT_FALSE(fs::exists(transfer));
}

}  // namespace
}  // namespace torv
