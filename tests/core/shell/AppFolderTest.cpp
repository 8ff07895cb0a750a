/*
 * Covers the application folder helpers and the settings loader. It checks which companion files
 * are missing and the message that lists them, the creation of the working folders, the exit
 * clean-up of ENVIOS, and how TORV.INI overrides the built-in defaults. Each test works in its own
 * TempDir, so the calls see only the files the test wrote.
 */
#include "shell/AppFolder.h"

#include <gtest/gtest.h>

#include "base/Settings.h"
#include "support/Fakes.h"

namespace torv {
namespace {

TEST(AppFolder, ListsEveryMissingCompanionInOrder) {
    test::TempDir app;
    for (const auto& nombre : kArchivosCompanion) {
        // Two companions are left unwritten. The expected list has AFIFINAL.DBF before
        // MODELOA1.XLS.
        if (nombre != "MODELOA1.XLS" && nombre != "AFIFINAL.DBF") {
            test::WriteFile(app / nombre, "x");
        }
    }
    const auto faltantes = ArchivosFaltantes(app.path());
    EXPECT_EQ(faltantes, (std::vector<std::string>{"AFIFINAL.DBF", "MODELOA1.XLS"}));
    // The message is the heading, a blank line, and then each name followed by "\r".
    EXPECT_EQ(MensajeFaltantes(faltantes),
              "No se encuentran los sig. Archivos : \r\rAFIFINAL.DBF\rMODELOA1.XLS\r");
}

TEST(AppFolder, CreatesTheEightWorkingFolders) {
    test::TempDir app;
    CrearCarpetasTrabajo(app.path());
    // The second call runs over folders that already exist and must still leave all of them in
    // place.
    CrearCarpetasTrabajo(app.path());
    for (const auto& carpeta : kCarpetasTrabajo) {
        EXPECT_TRUE(std::filesystem::is_directory(app / carpeta)) << carpeta;
    }
    EXPECT_EQ(kCarpetasTrabajo.size(), 8u);
    EXPECT_EQ(kCarpetasTrabajo.front(), "REPORTES_OK");
    EXPECT_EQ(kCarpetasTrabajo.back(), "PARA_SAP");
}

TEST(AppFolder, ExitCleanUpRemovesOnlyTheFinalTables) {
    test::TempDir app;
    CrearCarpetasTrabajo(app.path());
    const auto envios = app / "ENVIOS";
    for (const char* n : {"DEMFINAL.DBF", "AFIFINAL.DBF", "REVFINAL.DBF", "SALFINAL.DBF",
                          "Ctrl_Addins_New", "P40101_8135_032024_ON.ZIP"}) {
        test::WriteFile(envios / n, "x");
    }
    // The second call finds nothing left to remove. Only the ZIP remains, so the four *FINAL.DBF
    // tables and Ctrl_Addins_New are all removed.
    LimpiezaSalida(app.path());
    LimpiezaSalida(app.path());
    std::vector<std::string> quedan;
    for (const auto& e : std::filesystem::directory_iterator(envios)) {
        quedan.push_back(e.path().filename().string());
    }
    EXPECT_EQ(quedan, (std::vector<std::string>{"P40101_8135_032024_ON.ZIP"}));
}

TEST(Settings, DefaultsWhenMissingAndOverridesByKey) {
    test::TempDir app;
    // With no TORV.INI, Load returns the defaults.
    const Settings d = Settings::Load(app.path());
    EXPECT_EQ(d.ftp_puerto, 21);
    EXPECT_EQ(d.clave_hoja, "vemirta");
    EXPECT_EQ(d.letras_clave.size(), 13u);
    EXPECT_EQ(d.tabla_version.size(), 45u);

    // The file uses CRLF line ends and has a ';' comment line, a letras_clave value of the wrong
    // length and an empty fecha_url. Keys it does not set, such as the FTP user, keep their
    // defaults.
    test::WriteFile(app / "TORV.INI",
                    "[ftp]\r\nservidor = 127.0.0.1\r\npuerto = 2121\r\ntls = exigir\r\n"
                    "; comment\r\n[paquete]\r\nletras_clave = SHORT\r\n[planilla]\r\n"
                    "clave_hoja = otra\r\n[internet]\r\nfecha_url =\r\n");
    const Settings s = Settings::Load(app.path());
    EXPECT_EQ(s.ftp_servidor, "127.0.0.1");
    EXPECT_EQ(s.ftp_puerto, 2121);
    EXPECT_EQ(s.ftp_tls, FtpTls::Exigir);
    EXPECT_EQ(s.ftp_usuario, d.ftp_usuario);
    EXPECT_EQ(s.letras_clave, d.letras_clave) << "a letter table of the wrong size is ignored";
    EXPECT_EQ(s.clave_hoja, "otra");
    // An empty value is kept as empty and does not fall back to the default.
    EXPECT_EQ(s.fecha_url, "");
}

TEST(Settings, DefaultTextReadsBackAsTheDefaults) {
    test::TempDir app;
    // Writing DefaultText and loading it back must reproduce the built-in values.
    test::WriteFile(app / "TORV.INI", Settings::DefaultText());
    const Settings s = Settings::Load(app.path());
    const Settings d;
    EXPECT_EQ(s.ftp_servidor, d.ftp_servidor);
    EXPECT_EQ(s.ftp_clave, d.ftp_clave);
    EXPECT_EQ(s.domicilio, d.domicilio);
    EXPECT_EQ(s.tabla_version, d.tabla_version);
}

}  // namespace
}  // namespace torv
