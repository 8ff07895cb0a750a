// Completing a package with the declaration files: members, password, content check, the
// version mark written once as the last 33 bytes, and the messages of each outcome.

#include "declaration/AdicionarZip.h"

#include <gtest/gtest.h>

#include "core/declaration/PaqueteTest.h"
#include "declaration/ArchivoZip.h"
#include "declaration/Paquete.h"

namespace torv {
namespace {

namespace fs = std::filesystem;
using test::ReadFile;
using test::WriteFile;

// The package name drops "NV" and widens the two-digit year with "20", so 0726 becomes 072026. The
// verifier is the four characters after "NV", and the base is the name without ".DJ". "20" is
// inserted even when the other pieces clip, so "X.DJ" gives "X.DJ20.ZIP" and "" gives "20.ZIP".
TEST(DerivarNombres, FromTheReportName) {
    struct Caso {
        const char* reporte;
        const char* paquete;
        const char* verificador;
        const char* base;
    };
    const Caso casos[] = {
        {"000123_NV0456_0726_OL.DJ", "000123_0456_072026_OL.ZIP", "0456", "000123_NV0456_0726_OL"},
        {"P40101_NV183E_0324_RC.DJ", "P40101_183E_032024_RC.ZIP", "183E", "P40101_NV183E_0324_RC"},
        {"X.DJ", "X.DJ20.ZIP", "", "X"},  // too short: clipped, never out of range
        {"", "20.ZIP", "", ""},
    };
    for (const auto& c : casos) {
        const NombresDeclaracion n = DerivarNombres(c.reporte);
        EXPECT_EQ(n.paquete, c.paquete) << c.reporte;
        EXPECT_EQ(n.verificador, c.verificador) << c.reporte;
        EXPECT_EQ(n.base, c.base) << c.reporte;
    }
}

// Each test starts from a package already compacted from the four final tables with verifier
// "0456", plus an encoded report in REPORTES_OK and a workbook in REPORTES_REMUN. If compaction
// fails, SetUp aborts the test.
class AdicionarZipTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* c : {"ENVIOS", "REPORTES_OK", "REPORTES_REMUN"}) {
            fs::create_directories(app / c);
        }
        for (const auto& t : kTablasFinales) {
            WriteFile(app / "ENVIOS" / t, test::TablaDePrueba(t, 500));
        }
        ASSERT_TRUE(Compactar(app, paquete_nombre, "0456", s));
        WriteFile(app / "REPORTES_OK" / reporte, "085080083086033069069075075");
        WriteFile(app / "REPORTES_REMUN" / "000123_NV0456_0726_OL.XLS", "libro de conceptos");
    }
    // Returns the last n bytes of the package file, which is where the version mark is expected.
    std::string Cola(std::size_t n) {
        const std::string bytes = ReadFile(paquete);
        return bytes.substr(bytes.size() - n);
    }
    test::TempDir dir;
    fs::path app = dir.path();
    Settings s;
    test::RecordingInteraccion ui;
    const std::string reporte = "000123_NV0456_0726_OL.DJ";
    const std::string paquete_nombre = "000123_0456_072026_OL.ZIP";
    const fs::path paquete = app / "ENVIOS" / paquete_nombre;
    // The members of a complete package: the four final tables, the report, its two adjustment
    // files and the workbook, in the order both listing tools report them.
    const std::vector<std::string> ocho = {"DEMFINAL.DBF",
                                           "AFIFINAL.DBF",
                                           "REVFINAL.DBF",
                                           "SALFINAL.DBF",
                                           "000123_NV0456_0726_OL.DJ",
                                           "000123_NV0456_0726_OL.DJ1",
                                           "000123_NV0456_0726_OL.DJ2",
                                           "000123_NV0456_0726_OL.XLS"};
};

// A successful add shows two informational messages: first the target package, then "HECHO".
TEST_F(AdicionarZipTest, AddsTheFourFilesAndMarksThePackage) {
    ASSERT_TRUE(AdicionarZip(app, reporte, s, ui));

    ASSERT_EQ(ui.mensajes.size(), 2u);
    EXPECT_EQ(ui.mensajes[0].texto,
              "Se incorporará esta información al Archivo :\r'000123_0456_072026_OL.ZIP'");
    EXPECT_EQ(ui.mensajes[0].titulo, " ATENCION");
    EXPECT_EQ(ui.mensajes[0].icono, Icono::Informacion);
    EXPECT_EQ(ui.mensajes[1].texto, "HECHO");
    EXPECT_EQ(ui.mensajes[1].titulo, "");
    EXPECT_EQ(ui.mensajes[1].icono, Icono::Informacion);

    // Missing adjustment files were created holding the encoded "0" and travel in the package.
    EXPECT_EQ(ReadFile(app / "REPORTES_OK" / (reporte + "1")), "049\r\n");
    EXPECT_EQ(ReadFile(app / "REPORTES_OK" / (reporte + "2")), "049\r\n");

    EXPECT_EQ(test::Listar7z(paquete), ocho);
    EXPECT_EQ(test::ListarUnzip(paquete), ocho);
    // The password is derived from the verifier, so a package keyed with "0456" must refuse the
    // password derived from "0457".
    const std::string clave = ClaveArchivo("0456", s);
    EXPECT_EQ(test::Probar7z(paquete, clave), 0);
    EXPECT_NE(test::Probar7z(paquete, ClaveArchivo("0457", s)), 0);
    // Every member must be AES-256 encrypted, and libzip must read back the stored adjustment
    // bytes with the same password.
    EXPECT_TRUE(test::TodosAes256(paquete));
    EXPECT_EQ(test::ExtraerConLibzip(paquete, reporte + "2", clave), "049\r\n");
    EXPECT_TRUE(test::AbreConsistente(paquete));
    // The mark must be exactly the last 33 bytes, and VerificarVersionZip must recognize it there.
    EXPECT_EQ(Cola(33), MarcaVersion(s));
    EXPECT_TRUE(VerificarVersionZip(paquete, s));
    // Five files are expected: the four final tables and the package.
    EXPECT_EQ(test::ArchivosEn(app / "ENVIOS").size(), 5u);  // no temporary file left
}

TEST_F(AdicionarZipTest, ASecondAddReplacesTheMembersButMarksOnce) {
    ASSERT_TRUE(AdicionarZip(app, reporte, s, ui));
    // The transformed version text is looked up in the package bytes, to count how many marks were
    // written.
    const std::string marca = TransformarVersion(kVersionPrograma, s);
    WriteFile(app / "REPORTES_OK" / (reporte + "1"), "049047054\r\n");  // an adjustment of 0.5
    // The report may be named by its path.
    ASSERT_TRUE(AdicionarZip(app, (app / "REPORTES_OK" / reporte).string(), s, ui));

    // The package still has eight members, so the new adjustment file replaced the old one instead
    // of being added beside it.
    EXPECT_EQ(test::Listar7z(paquete), ocho);
    EXPECT_EQ(test::ExtraerConLibzip(paquete, reporte + "1", ClaveArchivo("0456", s)),
              "049047054\r\n");
    EXPECT_EQ(Cola(33), MarcaVersion(s));
    const std::string bytes = ReadFile(paquete);
    // find and rfind return the same position only when the text occurs exactly once.
    EXPECT_EQ(bytes.find(marca), bytes.rfind(marca));  // one mark only
    EXPECT_EQ(test::Probar7z(paquete, ClaveArchivo("0456", s)), 0);
    EXPECT_EQ(ui.mensajes.back().texto, "HECHO");
}

// Only missing adjustment files are created; an adjustment file that already exists keeps its
// content.
TEST_F(AdicionarZipTest, KeepsExistingAdjustmentFiles) {
    WriteFile(app / "REPORTES_OK" / (reporte + "1"), "049047054\r\n");
    ASSERT_TRUE(AdicionarZip(app, reporte, s, ui));
    EXPECT_EQ(ReadFile(app / "REPORTES_OK" / (reporte + "1")), "049047054\r\n");
    EXPECT_EQ(ReadFile(app / "REPORTES_OK" / (reporte + "2")), "049\r\n");
}

// The package is checked first. Without it nothing is announced and no adjustment file is created,
// and a single critical error is shown.
TEST_F(AdicionarZipTest, AMissingPackageIsReportedAndNothingElseHappens) {
    fs::remove(paquete);
    EXPECT_FALSE(AdicionarZip(app, reporte, s, ui));
    ASSERT_EQ(ui.mensajes.size(), 1u);
    EXPECT_EQ(ui.mensajes[0].texto, "NO SE HA ENCONTRADO 000123_0456_072026_OL.ZIP");
    EXPECT_EQ(ui.mensajes[0].titulo, " ERROR");
    EXPECT_EQ(ui.mensajes[0].icono, Icono::Critico);
    EXPECT_FALSE(fs::exists(paquete));
    EXPECT_FALSE(fs::exists(app / "REPORTES_OK" / (reporte + "1")));
}

// Without the workbook the package ends with seven members. The count check fails after the
// announcement, and the package stays unmarked but still opens with its password.
TEST_F(AdicionarZipTest, AMissingWorkbookFailsTheContentCheckAndLeavesNoMark) {
    fs::remove(app / "REPORTES_REMUN" / "000123_NV0456_0726_OL.XLS");
    EXPECT_FALSE(AdicionarZip(app, reporte, s, ui));
    ASSERT_EQ(ui.mensajes.size(), 2u);
    EXPECT_EQ(ui.mensajes[0].titulo, " ATENCION");
    EXPECT_EQ(ui.mensajes[1].texto, "LA CANTIDAD DE ARCHIVOS DEL ZIP NO ES LA CORRECTA");
    EXPECT_EQ(ui.mensajes[1].titulo, " ERROR");
    EXPECT_FALSE(VerificarVersionZip(paquete, s));
    EXPECT_EQ(test::Listar7z(paquete).size(), 7u);
    EXPECT_EQ(test::Probar7z(paquete, ClaveArchivo("0456", s)), 0);
}

// Cutting six bytes off the end damages the package. The update must then fail without rewriting
// the package and without leaving a temporary beside it.
TEST_F(AdicionarZipTest, ADamagedPackageIsReportedAndLeftAsItWas) {
    std::string bytes = ReadFile(paquete);
    bytes.resize(bytes.size() - 6);
    WriteFile(paquete, bytes);
    EXPECT_FALSE(AdicionarZip(app, reporte, s, ui));
    ASSERT_EQ(ui.mensajes.size(), 1u);
    // rfind(prefix, 0) == 0 checks that the message starts with the prefix. The system reason that
    // follows it is not compared.
    EXPECT_EQ(ui.mensajes[0].texto.rfind(
                  "NO SE PUDO ACTUALIZAR EL ARCHIVO :\r000123_0456_072026_OL.ZIP\r\r", 0),
              0u)
        << ui.mensajes[0].texto;
    EXPECT_EQ(ui.mensajes[0].titulo, " ERROR");
    EXPECT_EQ(ReadFile(paquete), bytes);
    EXPECT_EQ(test::ArchivosEn(app / "ENVIOS").size(), 5u);
}

}  // namespace
}  // namespace torv
