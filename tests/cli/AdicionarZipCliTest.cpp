// torv-cli adicionar-zip and mostrar-zip on a real application folder.

#include <gtest/gtest.h>

#include "core/declaration/PaqueteTest.h"
#include "declaration/Paquete.h"

namespace torv {
namespace {

namespace fs = std::filesystem;
using test::RunCommand;
using test::ShellQuote;
using test::WriteFile;

// Fixture: an application folder with the three work folders and a package of the final tables
// compacted for verifier 8135. The matching declaration and workbook are placed in the report
// folders where adicionar-zip looks for them.
class AdicionarZipCli : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* c : {"ENVIOS", "REPORTES_OK", "REPORTES_REMUN"}) {
            fs::create_directories(app / c);
        }
        for (const auto& t : kTablasFinales) {
            WriteFile(app / "ENVIOS" / t, test::TablaDePrueba(t, 300));
        }
        // Compactar builds P40101_8135_032024_ON.ZIP. The first test expects it to start with 4
        // members and no version mark.
        ASSERT_TRUE(Compactar(app, "P40101_8135_032024_ON.ZIP", "8135", Settings()));
        WriteFile(app / "REPORTES_OK" / "P40101_NV8135_0324_ON.DJ", "085080083086");
        WriteFile(app / "REPORTES_REMUN" / "P40101_NV8135_0324_ON.XLS", "libro");
    }
    // Runs the command-line tool on this folder with stderr merged into stdout, so messages from
    // either stream can be searched.
    test::CommandResult Cli(const std::string& orden) {
        return RunCommand(ShellQuote(TORV_CLI_PATH) + " --app " + ShellQuote(app.string()) + " " +
                          orden + " 2>&1");
    }
    test::TempDir dir;
    fs::path app = dir.path();
};

TEST_F(AdicionarZipCli, AddsAndShowsTheMarkedPackage) {
    auto r = Cli("mostrar-zip P40101_8135_032024_ON.ZIP");
    EXPECT_EQ(r.exit_code, 0) << r.output;
    EXPECT_NE(r.output.find("  SALFINAL.DBF\n"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("MIEMBROS: 4\nMARCA DE VERSION: NO\n"), std::string::npos);

    // The declaration is given by full path here, and the package is found from its name: NV8135
    // and 0324 lead to P40101_8135_032024_ON.ZIP.
    r = Cli("adicionar-zip " +
            ShellQuote((app / "REPORTES_OK" / "P40101_NV8135_0324_ON.DJ").string()));
    EXPECT_EQ(r.exit_code, 0) << r.output;
    EXPECT_NE(r.output.find("[ ATENCION]\nSe incorporará esta información al Archivo :\n"
                            "'P40101_8135_032024_ON.ZIP'\n"),
              std::string::npos)
        << r.output;
    EXPECT_NE(r.output.find("[]\nHECHO\n"), std::string::npos) << r.output;

    r = Cli("mostrar-zip " + ShellQuote((app / "ENVIOS" / "P40101_8135_032024_ON.ZIP").string()));
    EXPECT_EQ(r.exit_code, 0) << r.output;
    EXPECT_NE(r.output.find("  P40101_NV8135_0324_ON.DJ2\n"), std::string::npos) << r.output;
    // After the addition the package holds 8 members and carries the version mark. It still passes
    // 7-Zip's test with the key derived from 8135.
    EXPECT_NE(r.output.find("MIEMBROS: 8\nMARCA DE VERSION: SI\n"), std::string::npos);
    EXPECT_EQ(test::Probar7z(app / "ENVIOS" / "P40101_8135_032024_ON.ZIP",
                             ClaveArchivo("8135", Settings())),
              0);
}

TEST_F(AdicionarZipCli, RefusesWhatItCannotDo) {
    // Exit code 2 marks each refusal: an unknown verifier finds no package, a removed workbook
    // leaves the member count wrong, and a file that is not a zip or a missing argument is also
    // refused.
    auto r = Cli("adicionar-zip P40101_NV9999_0324_ON.DJ");
    EXPECT_EQ(r.exit_code, 2);
    EXPECT_NE(r.output.find("NO SE HA ENCONTRADO P40101_9999_032024_ON.ZIP"), std::string::npos)
        << r.output;

    fs::remove(app / "REPORTES_REMUN" / "P40101_NV8135_0324_ON.XLS");
    r = Cli("adicionar-zip P40101_NV8135_0324_ON.DJ");
    EXPECT_EQ(r.exit_code, 2);
    EXPECT_NE(r.output.find("LA CANTIDAD DE ARCHIVOS DEL ZIP NO ES LA CORRECTA"),
              std::string::npos);

    WriteFile(app / "ENVIOS" / "MALO.ZIP", "no es un zip");
    EXPECT_EQ(Cli("mostrar-zip MALO.ZIP").exit_code, 2);
    EXPECT_EQ(Cli("mostrar-zip").exit_code, 2);
    EXPECT_EQ(Cli("adicionar-zip").exit_code, 2);
}

}  // namespace
}  // namespace torv
