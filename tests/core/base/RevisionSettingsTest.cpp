/*
 * Checks RevisarSettings, which inspects TORV.INI in an application folder and returns an error
 * string and a warning string, both empty when nothing is wrong. A missing file means defaults,
 * and a file readable beyond its owner gives a warning naming the path and chmod 600. A
 * non-regular or unreadable file is an error, as is a CR or NUL inside a value, which also gives
 * the line number. In errors, the path and the reason are separated by a bare CR.
 */
#include "base/RevisionSettings.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include "support/Fakes.h"

namespace torv {
namespace {

namespace fs = std::filesystem;
using test::TempDir;
using test::WriteFile;

// Replaces every permission bit, so owner-only modes are set exactly.
void Modo(const fs::path& p, fs::perms modo) {
    fs::permissions(p, modo, fs::perm_options::replace);
}

TEST(RevisionSettings, SinArchivoValenLosPredeterminados) {
    TempDir app;
    const RevisionSettings r = RevisarSettings(app.path());
    EXPECT_EQ(r.error, "");
    EXPECT_EQ(r.aviso, "");
}

TEST(RevisionSettings, PrivadoYCorrectoNoDiceNada) {
    TempDir app;
    WriteFile(app / "TORV.INI", "[ftp]\r\nusuario = u\r\nclave = c\r\n");
    Modo(app / "TORV.INI", fs::perms::owner_read | fs::perms::owner_write);
    const RevisionSettings r = RevisarSettings(app.path());
    EXPECT_EQ(r.error, "");
    EXPECT_EQ(r.aviso, "");
}

TEST(RevisionSettings, LegibleParaOtrosAvisaNombrandoElArchivo) {
    TempDir app;
    WriteFile(app / "TORV.INI", "[ftp]\nclave = c\n");
    Modo(app / "TORV.INI", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                               fs::perms::others_read);
    const RevisionSettings r = RevisarSettings(app.path());
    EXPECT_EQ(r.error, "");
    EXPECT_NE(r.aviso.find((app / "TORV.INI").string()), std::string::npos) << r.aviso;
    EXPECT_NE(r.aviso.find("chmod 600"), std::string::npos);
}

TEST(RevisionSettings, CarpetaOArchivoIlegibleEsError) {
    TempDir app;
    fs::create_directory(app / "TORV.INI");
    RevisionSettings r = RevisarSettings(app.path());
    EXPECT_EQ(r.error,
              "NO SE PUDO LEER '" + (app / "TORV.INI").string() + "':\rno es un archivo común");
    // Root bypasses permission bits, so the unreadable-file case cannot be produced when running
    // as root.
    if (::geteuid() == 0) GTEST_SKIP() << "root reads any file";
    fs::remove(app / "TORV.INI");
    WriteFile(app / "TORV.INI", "[ftp]\n");
    Modo(app / "TORV.INI", fs::perms::none);
    r = RevisarSettings(app.path());
    EXPECT_EQ(r.error, "NO SE PUDO LEER '" + (app / "TORV.INI").string() + "':\rpermiso denegado");
}

TEST(RevisionSettings, RetornoONuloDentroDeUnValorEsError) {
    struct Caso {
        std::string texto;
        int linea;  // 0: accepted
    };
    // A CRLF file and one without a final newline are accepted. A lone CR or a NUL inside a value
    // is reported on the line that holds that value. The explicit length 21 keeps the embedded NUL
    // and the text after it, which a plain C string would cut at the NUL.
    const Caso casos[] = {
        {"[ftp]\r\nusuario = u\r\nclave = c\r\n", 0},
        {"[ftp]\nusuario = u\nclave = c", 0},
        {"[ftp]\r\nusuario = u\rDELE X.ZIP\r\n", 2},
        {"[ftp]\nusuario = u\nclave = c\rPASS y\n", 3},
        {std::string("[ftp]\nclave = c\0PASS\n", 21), 2},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.linea);
        TempDir app;
        WriteFile(app / "TORV.INI", c.texto);
        Modo(app / "TORV.INI", fs::perms::owner_read | fs::perms::owner_write);
        const RevisionSettings r = RevisarSettings(app.path());
        if (c.linea == 0) {
            EXPECT_EQ(r.error, "");
        } else {
            EXPECT_NE(r.error.find("EN LA LINEA " + std::to_string(c.linea) + "."),
                      std::string::npos)
                << r.error;
            EXPECT_NE(r.error.find((app / "TORV.INI").string()), std::string::npos);
        }
    }
}

}  // namespace
}  // namespace torv
