/*
 * Runs the built torv-cli binary through a shell with a throwaway HOME and checks its command-line
 * surface. It checks the help text against the order table from cli::DescripcionesOrdenes, the
 * version against the project line in CMakeLists.txt, one-line refusals with exit code 2 on the
 * error stream, and which application folder gets filled. Cli unsets XDG_DATA_HOME, so the
 * per-user folder falls under HOME/.local/share/torv. Several tests then assert that HOME/.local
 * was never created, which is how "fills no folder" is observed.
 */
#include "cli/LineaDeOrdenes.h"

#include <gtest/gtest.h>

#include <regex>

#include "base/Text.h"
#include "base/VersionTorv.h"
#include "shell/AppFolder.h"
#include "support/Fakes.h"

namespace torv {
namespace {

using test::ShellQuote;

// torv-cli with `argumentos`, HOME set to `home` and XDG_DATA_HOME unset; `salida` picks what
// is kept: "2>&1" both streams, "2>&1 >/dev/null" the error stream alone.
test::CommandResult Cli(const std::string& argumentos, const std::filesystem::path& home,
                        const std::string& salida = "2>&1") {
    // Quoting HOME and the binary path keeps a path with spaces as one word. argumentos is pasted
    // in unquoted, so callers quote their own paths. Unsetting XDG_DATA_HOME makes the default
    // folder depend on HOME alone.
    return test::RunCommand("env -u XDG_DATA_HOME HOME=" + ShellQuote(home.string()) + " " +
                            ShellQuote(TORV_CLI_PATH) + " " + argumentos + " " + salida);
}

TEST(LineaDeOrdenes, HelpListsEveryOrderWithEachOfItsOptions) {
    test::TempDir home;
    const auto r = Cli("--help", home.path());
    ASSERT_EQ(r.exit_code, 0) << r.output;
    EXPECT_NE(r.output.find("uso: torv-cli [--app CARPETA] ORDEN [opciones]\n"), std::string::npos);
    // The verificar synopsis wraps onto a second line, so this pins the exact wrap point as well
    // as the order of its options.
    EXPECT_NE(r.output.find("  verificar --carpeta DIR --ndj N --ndjm N [--dvdor V]\n"
                            "  [--fecha-servidor dd/mm/aaaa] [--si]\n"),
              std::string::npos)
        << r.output;
    EXPECT_NE(r.output.find("      --si\n          responde «sí» a las preguntas"),
              std::string::npos);
    // Each order's block starts at a line with its name indented two spaces and ends at the next
    // blank line. Its options must appear inside that block indented six spaces, so an option
    // printed under the wrong order fails. When the last block has no blank line after it, fin is
    // npos and substr takes the rest of the output.
    for (const auto& orden : cli::DescripcionesOrdenes()) {
        const auto en = r.output.find("\n  " + std::string(orden.nombre));
        ASSERT_NE(en, std::string::npos) << orden.nombre;
        const auto fin = r.output.find("\n\n", en + 1);
        const std::string bloque = r.output.substr(en, fin - en);
        for (const auto& opcion : orden.opciones) {
            EXPECT_NE(bloque.find("\n      " + std::string(opcion.nombre)), std::string::npos)
                << orden.nombre << " " << opcion.nombre;
        }
    }
    // Width is counted in characters with CharCount, not bytes, so accented letters and «» take
    // one column each. Every newline-terminated line must fit in 79 columns.
    std::size_t ancho = 0;
    for (std::size_t inicio = 0, fin; (fin = r.output.find('\n', inicio)) != std::string::npos;
         inicio = fin + 1) {
        ancho = std::max(ancho, CharCount(r.output.substr(inicio, fin - inicio)));
    }
    EXPECT_LE(ancho, 79u);
    EXPECT_FALSE(std::filesystem::exists(home / ".local")) << "--help fills no folder";
}

TEST(LineaDeOrdenes, VersionIsTheProjectVersion) {
    // The version is read from the project() call, so VersionTorv and --version are both checked
    // against the value the build uses.
    const std::string cmake =
        test::ReadFile(std::filesystem::path(TORV_SOURCE_DIR) / "CMakeLists.txt");
    std::smatch m;
    ASSERT_TRUE(std::regex_search(cmake, m, std::regex(R"(project\(torv VERSION ([0-9.]+))")));
    EXPECT_EQ(VersionTorv(), m[1].str());
    test::TempDir home;
    const auto r = Cli("--version", home.path());
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.output, "torv-cli " + m[1].str() + "\n");
}

TEST(LineaDeOrdenes, RefusesWhatItDoesNotKnowInOneLine) {
    struct Caso {
        const char* argumentos;
        const char* error;
    };
    // The cases cover a misspelled order, a misspelled option, an option that is valid for other
    // orders but not this one, an option placed before the order, a missing value at the end of
    // the line, and an empty line. Only the unknown order, the unknown global option and the
    // missing order point to --help.
    const Caso casos[] = {
        {"verficar --carpeta X",
         "orden desconocida: verficar (torv-cli --help muestra las órdenes)\n"},
        {"verificar --carpta X", "opción desconocida para verificar: --carpta\n"},
        {"instalar --si", "opción desconocida para instalar: --si\n"},
        {"mostrar --destino X A.ERR", "opción desconocida para mostrar: --destino\n"},
        {"--carpeta X verificar",
         "opción desconocida: --carpeta (torv-cli --help muestra las "
         "órdenes)\n"},
        {"copiar P.ZIP --destino", "falta el valor de --destino\n"},
        {"--app", "falta el valor de --app\n"},
        {"", "falta la orden (torv-cli --help muestra las órdenes)\n"},
    };
    test::TempDir home;
    for (const auto& c : casos) {
        // With 2>&1 >/dev/null, stderr goes to the captured pipe and stdout is discarded, so
        // output holds the error stream alone. The next call discards stderr, which proves that
        // nothing is printed on stdout.
        const auto solo_error = Cli(c.argumentos, home.path(), "2>&1 >/dev/null");
        EXPECT_EQ(solo_error.exit_code, 2) << c.argumentos;
        EXPECT_EQ(solo_error.output, c.error) << c.argumentos;
        EXPECT_EQ(Cli(c.argumentos, home.path(), "2>/dev/null").output, "") << c.argumentos;
    }
    EXPECT_FALSE(std::filesystem::exists(home / ".local")) << "a refused line fills no folder";
}

TEST(LineaDeOrdenes, InstalledProgramFillsThePerUserFolderOnFirstStart) {
    test::TempDir home;
    const auto app = home / ".local" / "share" / "torv";
    // An empty salida keeps stdout only, so instalar must print just the path of the folder it
    // filled.
    auto r = Cli("instalar", home.path(), "");
    ASSERT_EQ(r.exit_code, 0) << r.output;
    EXPECT_EQ(r.output, app.string() + "\n");
    EXPECT_TRUE(ArchivosFaltantes(app).empty());

    // After a user file is written and a shipped file is removed, any order on a ZIP that is not
    // there still restores MODELOSA.DBF at start-up. It leaves EMPLEADOR.TXT byte for byte.
    test::WriteFile(app / "EMPLEADOR.TXT", "P40101;MUNICIPALIDAD;CALLE 7;LA PLATA;1900;30\r\n");
    std::filesystem::remove(app / "MODELOSA.DBF");
    r = Cli("mostrar-zip NO_ESTA.ZIP", home.path());
    EXPECT_TRUE(std::filesystem::is_regular_file(app / "MODELOSA.DBF")) << r.output;
    EXPECT_EQ(test::ReadFile(app / "EMPLEADOR.TXT"),
              "P40101;MUNICIPALIDAD;CALLE 7;LA PLATA;1900;30\r\n");
}

TEST(LineaDeOrdenes, TheFolderGivenWithAppWinsAndReadingOrdersFillNothing) {
    test::TempDir home;
    test::TempDir elegida;
    // --app goes before the order. The chosen folder is filled and HOME/.local is never created.
    const auto r =
        Cli("--app " + ShellQuote(elegida.path().string()) + " instalar", home.path(), "");
    ASSERT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.output, elegida.path().string() + "\n");
    EXPECT_TRUE(ArchivosFaltantes(elegida.path()).empty());
    EXPECT_FALSE(std::filesystem::exists(home / ".local"));

    test::WriteFile(home / "NADA.ERR", "");
    // mostrar on a file outside any application folder must not create the default folder either.
    Cli("mostrar " + ShellQuote((home / "NADA.ERR").string()), home.path());
    EXPECT_FALSE(std::filesystem::exists(home / ".local")) << "mostrar only reads";
}

}  // namespace
}  // namespace torv
