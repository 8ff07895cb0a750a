// torv-cli importar-txt and exportar-salario on a real application folder.

#include <gtest/gtest.h>

#include "import/Layouts.h"
#include "support/Fakes.h"
#include "tables/DbfFile.h"

namespace torv {
namespace {

namespace fs = std::filesystem;
using test::RunCommand;
using test::ShellQuote;
using test::WriteFile;

// A line of `largo` characters: the employer code, then digits that read as numbers.
std::string Linea(int largo) {
    // Pads with '0' after P40101 up to `largo` characters and adds CRLF, so Linea(106) is 108
    // bytes. A largo below 6 still gives the whole code.
    std::string l = "P40101";
    while (static_cast<int>(l.size()) < largo) l += "0";
    return l + "\r\n";
}

// Fixture: the model table of each input layout is created in the application folder. The entrada
// folder gets AFILIADO, REVISTA and two SALARIO lines at 158, 175 and 106 characters, the widths
// these tests treat as correct.
class ImportarTxtCli : public ::testing::Test {
protected:
    void SetUp() override {
        for (const TablaLayout* l : LayoutsEntrada()) {
            DbfFile::Create(app / l->modelo, CamposModelo(*l));
        }
        fs::create_directories(entrada);
        WriteFile(entrada / "AFILIADO.TXT", Linea(158));
        WriteFile(entrada / "REVISTA.TXT", Linea(175));
        WriteFile(entrada / "SALARIO.TXT", Linea(106) + Linea(106));
    }
    test::CommandResult Cli(const std::string& orden) {
        return RunCommand(ShellQuote(TORV_CLI_PATH) + " --app " + ShellQuote(app.string()) + " " +
                          orden + " 2>&1");
    }
    std::string Carpeta() const { return "--carpeta " + ShellQuote(entrada.string()); }

    test::TempDir dir;
    fs::path app = dir.path();
    fs::path entrada = dir.path() / "entrada";
};

TEST_F(ImportarTxtCli, ConvierteLosArchivosPresentesYExporta) {
    auto r = Cli("importar-txt " + Carpeta() + " --si");
    EXPECT_EQ(r.exit_code, 0) << r.output;
    // All three files present are processed. No DATOSEMP.DBF is created, since no DATOSEMP text
    // was given.
    EXPECT_NE(r.output.find("[ TRANSFERENCIA OK]\nSE HAN PROCESADO 3 ARCHIVOS"), std::string::npos)
        << r.output;
    EXPECT_NE(r.output.find("SALARIO.TXT\nDE 2 SE TRANSFIRIERON 2\n"), std::string::npos);
    EXPECT_NE(r.output.find((app / "TABLAS_TRANSFER" / "").string() + "\n"), std::string::npos);
    EXPECT_EQ(DbfFile(app / "TABLAS_TRANSFER" / "SALARIO.DBF").RecordCount(), 2);
    EXPECT_FALSE(fs::exists(app / "TABLAS_TRANSFER" / "DATOSEMP.DBF"));

    r = Cli("exportar-salario --carpeta " + ShellQuote((app / "TABLAS_TRANSFER").string()));
    EXPECT_EQ(r.exit_code, 0) << r.output;
    EXPECT_NE(r.output.find("[ OK]\nLISTO !! \n"), std::string::npos) << r.output;
    // exportar-salario writes SALARIO.TXT into PARA_SAP at 109 bytes a record, 218 bytes for the
    // two records here, and packs it into a ZIP.
    EXPECT_EQ(test::ReadFile(app / "PARA_SAP" / "SALARIO.TXT").size(), 2u * 109);
    EXPECT_TRUE(fs::exists(app / "PARA_SAP" / "P40101_000000_00_00.ZIP"));

    // The entrada folder holds only text files and no SALARIO.DBF, so the export is refused with
    // exit 2.
    r = Cli("exportar-salario " + Carpeta());
    EXPECT_EQ(r.exit_code, 2) << r.output;
    EXPECT_NE(r.output.find("[NO]\nNO SE ENCONTRO SALARIO.DBF\n"), std::string::npos);
}

TEST_F(ImportarTxtCli, ErroresDeAnchoDevuelvenUnoYElReporte) {
    // A third SALARIO line one character short makes the import fail with exit 1, and no
    // SALARIO.DBF is left behind. The lowercase afiliado.txt must still count as the AFILIADO
    // file.
    WriteFile(entrada / "SALARIO.TXT", Linea(106) + Linea(106) + Linea(105));
    const auto r =
        Cli("importar-txt " + Carpeta() + " --archivos afiliado.txt,REVISTA.TXT,SALARIO.TXT --si");
    EXPECT_EQ(r.exit_code, 1) << r.output;
    // The report path is the last output line. The search looks back from before the final
    // newline, then the substring drops that newline: '...\n/x/R.ERR\n' gives '/x/R.ERR'.
    const auto linea = r.output.rfind('\n', r.output.size() - 2);
    const fs::path reporte = r.output.substr(linea + 1, r.output.size() - linea - 2);
    EXPECT_EQ(reporte.parent_path(), app / "REPORTES_ERR");
    EXPECT_NE(test::ReadFile(reporte).find("LA LINEA 3 TIENE LONGITUD 105"), std::string::npos);
    EXPECT_FALSE(fs::exists(app / "TABLAS_TRANSFER" / "SALARIO.DBF"));
}

TEST_F(ImportarTxtCli, RechazosDevuelvenDos) {
    auto r = Cli("importar-txt " + Carpeta());  // the question is declined without --si
    EXPECT_EQ(r.exit_code, 2) << r.output;
    EXPECT_NE(r.output.find("[ PEGAR]\nESTA SEGURO DE PROCESAR LOS ARCHIVOS :\n\nAFILIADO.TXT\n"
                            "REVISTA.TXT\nSALARIO.TXT\n\n-> Cancelar\n"),
              std::string::npos)
        << r.output;
    // Leaving out REVISTA is refused with exit 2, as are a missing --carpeta and a folder that
    // does not exist. None of these refusals may create TABLAS_TRANSFER.
    r = Cli("importar-txt " + Carpeta() + " --archivos AFILIADO.TXT,SALARIO.TXT --si");
    EXPECT_EQ(r.exit_code, 2) << r.output;
    EXPECT_NE(r.output.find("SE DEBERAN SELECCIONAR AL MENOS AFILIADO, REVISTA y SALARIO"),
              std::string::npos);
    EXPECT_EQ(Cli("importar-txt --si").exit_code, 2);
    EXPECT_EQ(
        Cli("importar-txt --carpeta " + ShellQuote((app / "no").string()) + " --si").exit_code, 2);
    EXPECT_FALSE(fs::exists(app / "TABLAS_TRANSFER"));
}

}  // namespace
}  // namespace torv
