/*
 * Checks the file-name helpers: which names count as one plain name, how joining a folder and a
 * name refuses anything that would leave the folder, how temporary names carry the process id and
 * are recognized again, how a name is found regardless of case, and how system errors become
 * Spanish messages. Each table-driven test runs its cases under SCOPED_TRACE, so a failure names
 * the input that caused it.
 */
#include "base/Rutas.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include "support/Fakes.h"

namespace torv {
namespace {

namespace fs = std::filesystem;

// Only a bare name passes. Empty, "." and "..", any slash or backslash, and control characters
// (CR, LF, NUL) all fail. "..DJ" passes because it is a single name that merely begins with dots.
TEST(NombreSimple, SoloNombresSinCarpetaNiControl) {
    struct Caso {
        std::string nombre;
        bool simple;
    };
    const Caso casos[] = {
        {"P40101_8135_032024_ON.ZIP", true},
        {"P40101_NV8135_0324_ON.DJ", true},
        {"..DJ", true},
        {"", false},
        {".", false},
        {"..", false},
        {"../x.ERR", false},
        {"a/b", false},
        {"a\\b", false},
        {"/etc", false},
        {"X\rDELE Y", false},
        {"X\nY", false},
        {std::string("X\0Y", 3), false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        EXPECT_EQ(NombreSimple(c.nombre), c.simple);
    }
}

TEST(NombreSimple, UnirRechazaLoQueSaldriaDeLaCarpeta) {
    EXPECT_EQ(Unir("/app/REPORTES_OK", "A.DJ"), fs::path("/app/REPORTES_OK/A.DJ"));
    // The refusal surfaces as std::filesystem::filesystem_error, with the folder as path1 and the
    // rejected name as path2. MensajeFalloArchivo puts both in the text and places a CR before the
    // reason.
    try {
        Unir("/app/REPORTES_ERR", "../../tmp/X.ERR");
        FAIL() << "sin excepción";
    } catch (const fs::filesystem_error& e) {
        EXPECT_EQ(e.path1(), fs::path("/app/REPORTES_ERR"));
        EXPECT_EQ(e.path2(), fs::path("../../tmp/X.ERR"));
        EXPECT_EQ(MensajeFalloArchivo(e),
                  "ERROR DE ARCHIVO EN '/app/REPORTES_ERR' ('../../tmp/X.ERR'):\r"
                  "nombre o argumento no válido");
    }
}

TEST(Temporales, LlevanElProcesoYSeReconocen) {
    // The temporary sits beside its target and is named target + "." + pid + ".tmp".
    const fs::path t = NombreTemporal("/app/ENVIOS/A.ZIP");
    const std::string pid = std::to_string(::getpid());
    EXPECT_EQ(t, fs::path("/app/ENVIOS/A.ZIP." + pid + ".tmp"));
    EXPECT_EQ(ProcesoDelTemporal(t.filename().string()), ::getpid());

    struct Caso {
        const char* nombre;
        std::optional<long> pid;
    };
    // Each recognized temporary shape yields the pid it embeds, even when the pid follows ".tmp"
    // or a suffix follows ".tmp". "SALARIO.TXT.tmp" is a temporary without a pid and yields 0.
    // Names that are not temporaries yield nullopt.
    const Caso casos[] = {
        {"A.ZIP.4242.tmp", 4242},
        {".A.ZIP.3.4242.tmp", 4242},
        {".A.ZIP.3.4242.tmp.Xy12Zq", 4242},  // libzip's own temporary
        {"SALFINAL.DBF.tmp4242", 4242},
        {"SALARIO.TXT.tmp", 0},
        {"A.ZIP", std::nullopt},
        {"A.tmpl", std::nullopt},
        {"A.tmp.demasiado.largo", std::nullopt},
        {"TORV.LCK", std::nullopt},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        EXPECT_EQ(ProcesoDelTemporal(c.nombre), c.pid);
    }
}

// BuscarSinMayusculas returns the on-disk spelling of a name that differs only in case. When
// nothing matches, or the folder does not exist, it returns the folder joined with the name as
// given.
TEST(BuscarSinMayusculas, HallaElArchivoEscritoEnMinusculas) {
    test::TempDir dir;
    test::WriteFile(dir / "salario.txt", "x");
    test::WriteFile(dir / "Afiliado.Dbf", "x");
    EXPECT_EQ(BuscarSinMayusculas(dir.path(), "SALARIO.TXT"), dir / "salario.txt");
    EXPECT_EQ(BuscarSinMayusculas(dir.path(), "AFILIADO.DBF"), dir / "Afiliado.Dbf");
    EXPECT_EQ(BuscarSinMayusculas(dir.path(), "REVISTA.TXT"), dir / "REVISTA.TXT");
    test::WriteFile(dir / "SALARIO.TXT", "y");  // an exact match comes first
    EXPECT_EQ(BuscarSinMayusculas(dir.path(), "SALARIO.TXT"), dir / "SALARIO.TXT");
    EXPECT_EQ(BuscarSinMayusculas(dir / "no-existe", "A.TXT"), dir / "no-existe" / "A.TXT");
}

// RazonSistema takes either a raw errno value or a std::error_code. MensajeFalloArchivo puts the
// action, the quoted path, a CR and that reason together.
TEST(RazonSistema, EnCastellanoConLaRuta) {
    EXPECT_EQ(RazonSistema(ENOSPC), "no queda espacio en el disco");
    EXPECT_EQ(RazonSistema(std::make_error_code(std::errc::read_only_file_system)),
              "el disco es de solo lectura");
    EXPECT_EQ(MensajeFalloArchivo("ESCRIBIR", "/app/ENVIOS/A.ZIP",
                                  std::make_error_code(std::errc::permission_denied)),
              "NO SE PUDO ESCRIBIR '/app/ENVIOS/A.ZIP':\rpermiso denegado");
}

}  // namespace
}  // namespace torv
