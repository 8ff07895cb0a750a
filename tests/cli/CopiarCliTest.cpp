// torv-cli copiar on a real application folder.

#include <gtest/gtest.h>

#include "support/Fakes.h"

namespace torv {
namespace {

namespace fs = std::filesystem;
using test::RunCommand;
using test::ShellQuote;

// copiar refuses with exit 2 and copies nothing when --si or --destino is missing. It copies when
// --si is given, and exits 1 when the destination folder does not exist.
TEST(CopiarCli, CopiesOnlyWithYesAndReportsFailures) {
    test::TempDir dir;
    fs::create_directories(dir / "app" / "ENVIOS");
    fs::create_directories(dir / "disco");
    test::WriteFile(dir.path() / "app" / "ENVIOS" / "P40101_AB12_122026_ON.ZIP", "paquete");
    // Builds the command with the application folder and merged stderr; only the arguments after
    // copiar change between calls.
    const auto cli = [&](const std::string& argumentos) {
        return RunCommand(ShellQuote(TORV_CLI_PATH) + " --app " +
                          ShellQuote((dir / "app").string()) + " copiar " + argumentos + " 2>&1");
    };
    const std::string disco = ShellQuote((dir / "disco").string());

    auto r = cli("P40101_AB12_122026_ON.ZIP --destino " + disco);
    EXPECT_EQ(r.exit_code, 2) << r.output;
    EXPECT_TRUE(fs::is_empty(dir / "disco"));

    r = cli("P40101_AB12_122026_ON.ZIP --destino " + disco + " --si");
    EXPECT_EQ(r.exit_code, 0) << r.output;
    EXPECT_NE(r.output.find("ARCHIVO COPIADO OK"), std::string::npos) << r.output;
    EXPECT_EQ(test::ReadFile(dir.path() / "disco" / "P40101_AB12_122026_ON.ZIP"), "paquete");

    // dir/falta is never created, so the copy fails, and exit code 1 tells this failure apart from
    // a refusal.
    r = cli("P40101_AB12_122026_ON.ZIP --destino " + ShellQuote((dir / "falta").string()) +
            " --si");
    EXPECT_EQ(r.exit_code, 1) << r.output;

    r = cli("P40101_AB12_122026_ON.ZIP");
    EXPECT_EQ(r.exit_code, 2) << r.output;
}

}  // namespace
}  // namespace torv
