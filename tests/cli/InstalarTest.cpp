/*
 * Runs the instalar command on fresh folders and checks what it leaves behind. It must create
 * every companion file and work folder, and help lines as 99-byte records ending in CRLF. The
 * model SALFINAL.DBF must open in Python's dbfread with the expected fields. An employer record
 * and TORV.INI edited between two installs must survive the second one unchanged.
 */
#include <gtest/gtest.h>

#include "shell/AppFolder.h"
#include "support/Fakes.h"

namespace torv {
namespace {

// Runs instalar on `app`, which need not exist yet, with stderr merged into the output.
test::CommandResult Instalar(const std::filesystem::path& app) {
    return test::RunCommand(std::string(TORV_CLI_PATH) + " --app " +
                            test::ShellQuote(app.string()) + " instalar 2>&1");
}

TEST(Instalar, WritesEveryCompanionAndTheFolders) {
    test::TempDir dir;
    const auto app = dir / "APP";
    const auto r = Instalar(app);
    ASSERT_EQ(r.exit_code, 0) << r.output;
    EXPECT_TRUE(ArchivosFaltantes(app).empty());
    for (const auto& carpeta : kCarpetasTrabajo) {
        EXPECT_TRUE(std::filesystem::is_directory(app / carpeta)) << carpeta;
    }
    EXPECT_TRUE(std::filesystem::exists(app / "TORV.INI"));

    const std::string ayuda = test::ReadFile(app / "AYUDA1522.HLP");
    ASSERT_FALSE(ayuda.empty());
    ASSERT_EQ(ayuda.size() % 99, 0u) << "every help line is a 99-byte record";
    // The last two bytes of each record, at offsets 97 and 98, must be CRLF.
    for (std::size_t i = 0; i < ayuda.size(); i += 99) {
        EXPECT_EQ(ayuda.substr(i + 97, 2), "\r\n") << "line " << i / 99;
    }
    EXPECT_NE(ayuda.find(" 8) REGISTROS BORRADOS"), std::string::npos);
}

TEST(Instalar, ModelTablesReadInAnIndependentReader) {
    test::TempDir dir;
    ASSERT_EQ(Instalar(dir.path()).exit_code, 0);
    // dbfread prints the record count and then each field as name, type, length and decimals. A
    // fresh table has 0 records, and CODEMPC6.0 reads as CODEMP, character, 6 wide, 0 decimals.
    const auto r = test::RunCommand(
        std::string(TORV_PYTHON) +
        " -c \"import dbfread,sys; t=dbfread.DBF(sys.argv[1]); "
        "print(len(t), ','.join(f.name + f.type + str(f.length) + '.' + str(f.decimal_count) "
        "for f in t.fields))\" " +
        test::ShellQuote((dir / "SALFINAL.DBF").string()));
    ASSERT_EQ(r.exit_code, 0) << r.output;
    EXPECT_EQ(r.output.substr(0, 2), "0 ");
    EXPECT_NE(r.output.find("CODEMPC6.0,PERLIQC7.0,NUMLIQN3.0"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("IMPORTEN14.2"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("NDIPREGEPN12.0"), std::string::npos) << r.output;
}

TEST(Instalar, KeepsTheEmployerRecordAndSettings) {
    test::TempDir dir;
    ASSERT_EQ(Instalar(dir.path()).exit_code, 0);
    test::WriteFile(dir / "EMPLEADOR.TXT", "P40101;MUNICIPALIDAD;A;B;1900;30999999999\r\n");
    test::WriteFile(dir / "TORV.INI", "[ftp]\nservidor = 127.0.0.1\n");
    // The second install runs over the edited files to show that it leaves them as they are.
    ASSERT_EQ(Instalar(dir.path()).exit_code, 0);
    EXPECT_EQ(test::ReadFile(dir / "EMPLEADOR.TXT"),
              "P40101;MUNICIPALIDAD;A;B;1900;30999999999\r\n");
    EXPECT_EQ(test::ReadFile(dir / "TORV.INI"), "[ftp]\nservidor = 127.0.0.1\n");
}

}  // namespace
}  // namespace torv
