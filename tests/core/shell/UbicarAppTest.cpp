/*
 * Covers how UbicarApp picks the application folder from an EntornoApp. A folder given explicitly
 * wins as given. Otherwise the program's own folder is used when it holds the full companion set.
 * Failing that, a per-user folder under the XDG data home or HOME is used, and filling creates it
 * with companions, working folders, TORV.INI and a TORV.VER stamp. User files survive a refill,
 * and a folder stamped with the current version is not rewritten. Escena lays out the program
 * path, home and per-user folder under one TempDir.
 */
#include <gtest/gtest.h>

#include "base/VersionTorv.h"
#include "shell/AppFolder.h"
#include "shell/Companion.h"
#include "support/Fakes.h"

namespace torv {
namespace {

// A program folder, a home and a data-home under one temporary folder.
struct Escena {
    test::TempDir raiz;
    // Only the parent of `programa` is created; the program file itself never exists.
    std::filesystem::path programa = raiz / "bin" / "torv-cli";
    std::filesystem::path home = raiz / "home";
    std::filesystem::path usuario = raiz / "home" / ".local" / "share" / "torv";

    Escena() {
        std::filesystem::create_directories(programa.parent_path());
        std::filesystem::create_directories(home);
    }
    EntornoApp Entorno(std::optional<std::filesystem::path> elegida = std::nullopt) const {
        // The fields are the program path, the chosen folder, an empty XDG data home and HOME.
        return {programa, std::move(elegida), "", home.string()};
    }
};

std::filesystem::path Ubicar(const EntornoApp& entorno) {
    std::filesystem::path app;
    std::string error;
    // Passing true asks for filling. EXPECT rather than ASSERT lets a failure still return
    // whatever `app` holds.
    EXPECT_TRUE(UbicarApp(entorno, true, app, error)) << error;
    return app;
}

TEST(UbicarApp, ThePortableFolderIsTheProgramsOwn) {
    Escena e;
    std::string error;
    ASSERT_TRUE(InstalarCompanion(e.programa.parent_path(), error)) << error;
    EXPECT_EQ(Ubicar(e.Entorno()), e.programa.parent_path());
    EXPECT_FALSE(std::filesystem::exists(e.home / ".local")) << "no per-user folder is made";
}

TEST(UbicarApp, FirstStartMakesAndFillsThePerUserFolder) {
    Escena e;
    // One companion in the program folder is not enough, so the per-user folder is chosen.
    test::WriteFile(e.programa.parent_path() / "MODELODA.DBF", "x");  // some, not all
    EXPECT_EQ(Ubicar(e.Entorno()), e.usuario);
    EXPECT_TRUE(ArchivosFaltantes(e.usuario).empty());
    for (const auto& carpeta : kCarpetasTrabajo) {
        EXPECT_TRUE(std::filesystem::is_directory(e.usuario / carpeta)) << carpeta;
    }
    EXPECT_TRUE(std::filesystem::is_regular_file(e.usuario / "AYUDA1522.HLP"));
    EXPECT_TRUE(std::filesystem::is_regular_file(e.usuario / "TORV.INI"));
    // The stamp is the current version followed by a newline.
    EXPECT_EQ(test::ReadFile(e.usuario / "TORV.VER"), std::string(VersionTorv()) + "\n");
    EXPECT_FALSE(std::filesystem::exists(e.usuario / "EMPLEADOR.TXT"));
    EXPECT_TRUE(CompanionAlDia(e.usuario));
}

TEST(UbicarApp, FirstStartKeepsAnEmployerRecordAndSettingsAlreadyThere) {
    Escena e;
    std::filesystem::create_directories(e.usuario);
    // An employer record and settings already present are kept byte for byte, LF line ends
    // included.
    test::WriteFile(e.usuario / "EMPLEADOR.TXT", "P40101;MUNICIPALIDAD DE PEÑA;A;B;1900;30\r\n");
    test::WriteFile(e.usuario / "TORV.INI", "[ftp]\nservidor = 127.0.0.1\n");
    EXPECT_EQ(Ubicar(e.Entorno()), e.usuario);
    EXPECT_TRUE(ArchivosFaltantes(e.usuario).empty());
    EXPECT_EQ(test::ReadFile(e.usuario / "EMPLEADOR.TXT"),
              "P40101;MUNICIPALIDAD DE PEÑA;A;B;1900;30\r\n");
    EXPECT_EQ(test::ReadFile(e.usuario / "TORV.INI"), "[ftp]\nservidor = 127.0.0.1\n");
}

TEST(UbicarApp, AnotherVersionAddsMissingCompanionsAndLeavesTheUsersFiles) {
    Escena e;
    Ubicar(e.Entorno());
    test::WriteFile(e.usuario / "EMPLEADOR.TXT", "P40101;MUNICIPALIDAD;A;B;1900;30\r\n");
    test::WriteFile(e.usuario / "TORV.INI", "[planilla]\nclave_hoja = propia\n");
    test::WriteFile(e.usuario / "REPORTES_OK" / "P40101_8135_032024_ON.DJ", "reporte");
    std::filesystem::remove(e.usuario / "SALFINAL.DBF");
    // A different stamp triggers a refill: the removed SALFINAL.DBF comes back and the stamp is
    // updated, while the record, settings and reports are untouched.
    test::WriteFile(e.usuario / "TORV.VER", "1.4.0\n");

    EXPECT_EQ(Ubicar(e.Entorno()), e.usuario);
    EXPECT_TRUE(ArchivosFaltantes(e.usuario).empty());
    EXPECT_EQ(test::ReadFile(e.usuario / "TORV.VER"), std::string(VersionTorv()) + "\n");
    EXPECT_EQ(test::ReadFile(e.usuario / "EMPLEADOR.TXT"), "P40101;MUNICIPALIDAD;A;B;1900;30\r\n");
    EXPECT_EQ(test::ReadFile(e.usuario / "TORV.INI"), "[planilla]\nclave_hoja = propia\n");
    EXPECT_EQ(test::ReadFile(e.usuario / "REPORTES_OK" / "P40101_8135_032024_ON.DJ"), "reporte");
}

TEST(UbicarApp, AFolderFilledByThisVersionIsNotWrittenAgain) {
    Escena e;
    Ubicar(e.Entorno());
    // With the current stamp, companions are not written again, so the altered MODELOA1.XLS
    // remains.
    test::WriteFile(e.usuario / "MODELOA1.XLS", "marca");
    EXPECT_EQ(Ubicar(e.Entorno()), e.usuario);
    EXPECT_EQ(test::ReadFile(e.usuario / "MODELOA1.XLS"), "marca");
}

TEST(UbicarApp, WithoutFillingNothingIsWritten) {
    Escena e;
    std::filesystem::path app;
    std::string error;
    // Without filling, the per-user folder is still chosen, but nothing is created.
    ASSERT_TRUE(UbicarApp(e.Entorno(), false, app, error)) << error;
    EXPECT_EQ(app, e.usuario);
    EXPECT_FALSE(std::filesystem::exists(e.home / ".local"));
}

TEST(UbicarApp, TheFolderGivenWithAppWins) {
    Escena e;
    std::string error;
    ASSERT_TRUE(InstalarCompanion(e.programa.parent_path(), error)) << error;
    // The given path is normalised lexically, so "otra/.." disappears, and the folder is neither
    // created nor filled.
    const auto elegida = e.raiz / "otra" / ".." / "elegida";
    EXPECT_EQ(Ubicar(e.Entorno(elegida)), e.raiz / "elegida");
    EXPECT_FALSE(std::filesystem::exists(e.raiz / "elegida")) << "taken as given, not filled";
    EXPECT_FALSE(std::filesystem::exists(e.home / ".local"));
}

TEST(UbicarApp, WithoutAHomeThereIsNoPerUserFolder) {
    Escena e;
    std::filesystem::path app;
    std::string error;
    // With no XDG value and an empty HOME there is no per-user folder, and UbicarApp fails with
    // this message.
    EXPECT_FALSE(UbicarApp({e.programa, std::nullopt, "", ""}, true, app, error));
    EXPECT_EQ(error, "NO SE PUEDE UBICAR LA CARPETA DE DATOS DEL USUARIO (FALTA HOME)");
}

TEST(CarpetaDeUsuario, FollowsXdgDataHomeThenHome) {
    struct Caso {
        const char* xdg;
        const char* home;
        std::optional<std::filesystem::path> esperada;
    };
    // An XDG value counts only if it is absolute; a trailing slash is dropped, and a relative
    // value falls back to HOME. An empty or relative HOME gives no folder at all.
    const Caso casos[] = {
        {"/datos", "/home/ana", "/datos/torv"},
        {"/datos/", "/home/ana", "/datos/torv"},
        {"", "/home/ana", "/home/ana/.local/share/torv"},
        {"relativa", "/home/ana", "/home/ana/.local/share/torv"},
        {"", "", std::nullopt},
        {"", "relativa", std::nullopt},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(CarpetaDeUsuario({"/usr/bin/torv", std::nullopt, c.xdg, c.home}), c.esperada)
            << c.xdg << " | " << c.home;
    }
}

}  // namespace
}  // namespace torv
