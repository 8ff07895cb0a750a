// torv-cli enviar against a real FTP server on 127.0.0.1.

#include <gtest/gtest.h>

#include "base/Text.h"
#include "core/transfer/EntornoFtp.h"
#include "core/transfer/ServidorPrueba.h"

namespace torv {
namespace {

namespace fs = std::filesystem;
using test::RunCommand;
using test::ShellQuote;

// Fixture: an FTP environment with an employer record written in CP-1252, whose ñ must come back
// readable in the receipt printout, and a complete package made by CrearPaquete at e.Paquete().
class EnviarCli : public ::testing::Test {
protected:
    test::EntornoFtp e;

    void SetUp() override {
        test::WriteFile(e.app / "EMPLEADOR.TXT",
                        Utf8ToCp1252("P40101;Municipalidad de Añatuya;Calle 1;Añatuya;3760;"
                                     "30712345671\r\n"));
        test::CrearPaquete(e.Paquete(), test::MiembrosCompletos(), true, 50000);
    }
    test::CommandResult Cli(const std::string& argumentos) {
        return RunCommand(ShellQuote(TORV_CLI_PATH) + " --app " +
                          ShellQuote(e.app.path().string()) + " enviar " + argumentos + " 2>&1");
    }
    fs::path Recibo() const { return e.app / "RECIBOS" / "P40101_AB12_122026_ON.REC"; }
};

TEST_F(EnviarCli, UploadsWithYesAndPrintsTheReceipt) {
    // Each test starts its own server from servidor_ftp.py and writes its port into the settings
    // before calling enviar.
    test::ServidorPrueba servidor("servidor_ftp.py", e.ArgumentosServidor());
    e.EscribirIni(servidor.puerto());

    // Without --si the confirmation question is declined, so the exit code is 2 and nothing
    // reaches the server.
    auto r = Cli(std::string(test::kPaquete));
    EXPECT_EQ(r.exit_code, 2) << r.output;
    EXPECT_NE(r.output.find("SE TRANSFERIRAN "), std::string::npos) << r.output;
    EXPECT_FALSE(fs::exists(e.raiz / "TORVTRF" / test::kPaquete));

    r = Cli(std::string(test::kPaquete) + " --si");
    EXPECT_EQ(r.exit_code, 0) << r.output;
    // The uploaded file under TORVTRF must match the local package byte for byte, and a receipt
    // named after the package must appear in RECIBOS.
    EXPECT_EQ(test::ReadFile(e.raiz / "TORVTRF" / test::kPaquete), test::ReadFile(e.Paquete()));
    EXPECT_TRUE(fs::exists(Recibo()));
    EXPECT_NE(r.output.find("CON EL NOMBRE P40101_AB12_122026_ON.REC EN 'RECIBOS'"),
              std::string::npos)
        << r.output;
    EXPECT_NE(r.output.find("Municipalidad de Añatuya"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("Desconectado del Servidor"), std::string::npos) << r.output;
    // The test password and user name must never appear in the output.
    EXPECT_EQ(r.output.find(test::kClavePrueba), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find(test::kUsuarioPrueba), std::string::npos) << r.output;

    // A second delivery finds the first one and goes ahead only with --si.
    fs::remove(Recibo());
    // The receipt is removed first, so its reappearance shows that the second upload wrote it.
    r = Cli(std::string(test::kPaquete) + " --si");
    EXPECT_EQ(r.exit_code, 0) << r.output;
    EXPECT_NE(r.output.find("SE HAN HALLADO EN EL SERVIDOR LAS SIG. SIMILITUDES"),
              std::string::npos)
        << r.output;
    EXPECT_TRUE(fs::exists(Recibo()));
}

TEST_F(EnviarCli, ExitCodesOfRefusalsAndFailures) {
    // --cortar-subida makes the server cut the upload; the failed transfer exits 1 and leaves no
    // receipt.
    test::ServidorPrueba servidor("servidor_ftp.py", e.ArgumentosServidor({"--cortar-subida"}));
    e.EscribirIni(servidor.puerto());
    auto r = Cli(std::string(test::kPaquete) + " --si");
    EXPECT_EQ(r.exit_code, 1) << r.output;
    EXPECT_NE(r.output.find(std::string("ERROR AL SUBIR EL ARCHIVO ") + test::kPaquete),
              std::string::npos)
        << r.output;
    EXPECT_FALSE(fs::exists(Recibo()));

    // A wrong password in the settings also exits 1, and the password must not be echoed.
    e.EscribirIni(servidor.puerto(), "otraClave");
    r = Cli(std::string(test::kPaquete) + " --si");
    EXPECT_EQ(r.exit_code, 1) << r.output;
    EXPECT_NE(r.output.find("Compruebe los datos del servidor Ftp sin son correctos"),
              std::string::npos)
        << r.output;
    EXPECT_EQ(r.output.find("otraClave"), std::string::npos) << r.output;

    // A package rebuilt without the version mark is refused with exit 2, as is a package name that
    // does not exist.
    test::CrearPaquete(e.Paquete(), test::MiembrosCompletos(), false);
    r = Cli(std::string(test::kPaquete) + " --si");
    EXPECT_EQ(r.exit_code, 2) << r.output;
    EXPECT_NE(r.output.find("ARCHIVO GENERADO CON VERSIONES ANTERIORES. NO SE PUEDE TRANSFERIR"),
              std::string::npos)
        << r.output;

    r = Cli("NO_EXISTE.ZIP --si");
    EXPECT_EQ(r.exit_code, 2) << r.output;
    EXPECT_FALSE(fs::exists(Recibo()));
}

}  // namespace
}  // namespace torv
