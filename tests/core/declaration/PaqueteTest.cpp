// The package routines: password and version tables, the version mark check, the content check
// and the package build, proven with libzip and with 7z as an independent reader.

#include "declaration/Paquete.h"

#include <gtest/gtest.h>
#include <zip.h>

#include "core/declaration/PaqueteTest.h"
#include "declaration/ArchivoZip.h"
#include "support/Fakes.h"

namespace torv {
namespace {

namespace fs = std::filesystem;
using test::ReadFile;
using test::WriteFile;

TEST(ClaveArchivo, DerivesLetterDigitPairsFromTheVerifier) {
    const Settings s;  // letters QRVTKMZHWXBLP
    struct Caso {
        const char* verificador;
        const char* clave;
    };
    const Caso casos[] = {
        {"0456", "Q1M0H0X0"}, {"8135", "W0V3M2W1"}, {"9999", "X4B3L0P1"},  // last letter used
        {"0000", "Q0R0V0T0"}, {"183E", "R3X3M0T1"},  // a letter counts 0, the value stops there
        {"A123", "Q0V0K0Z0"},                        // no leading number: value 0
        {"", "Q0R0V0T0"},                            // missing positions count 0
    };
    for (const auto& c : casos) {
        EXPECT_EQ(ClaveArchivo(c.verificador, s), c.clave) << c.verificador;
    }
}

TEST(ClaveArchivo, UsesTheConfiguredLetterTable) {
    Settings s;
    s.letras_clave = "ABCDEFGHIJKLM";
    EXPECT_EQ(ClaveArchivo("0456", s), "A1F0H0J0");
}

TEST(TransformarVersion, SubstitutesThroughTheKeyTable) {
    const Settings s;  // 0-9, A-Z, a-i
    struct Caso {
        const char* texto;
        const char* resultado;
    };
    const Caso casos[] = {
        {"TORV DDJJ v 150", "cXaeMMSSe372"},
        {"", ""},
        {"   ", ""},
        {".Z", "0i"},  // the first and last positions of the table
        {"ab", "JK"},  // lower case reads as upper case
        {"-[", ""},    // just outside the table: dropped
    };
    for (const auto& c : casos) {
        EXPECT_EQ(TransformarVersion(c.texto, s), c.resultado) << c.texto;
    }
    Settings otra;
    otra.tabla_version = std::string(45, 'x');
    EXPECT_EQ(TransformarVersion("TORV", otra), "xxxx");
}

TEST(MarcaVersion, IsThirtyThreeBytesAroundTheTransformedVersion) {
    const Settings s;
    const std::string marca = MarcaVersion(s);
    ASSERT_EQ(marca.size(), 33u);
    EXPECT_EQ(marca.substr(0, 2), "\r\n");
    EXPECT_EQ(marca.substr(14, 12), "cXaeMMSSe372");
    EXPECT_EQ(marca.substr(31), "\r\n");
    EXPECT_EQ(marca.find_first_of("\r\n", 2), 31u);  // fillers carry no line break
}

TEST(VerificarVersionZip, FalseForMissingAndShortFiles) {
    const Settings s;
    test::TempDir dir;
    EXPECT_FALSE(VerificarVersionZip(dir / "NO.ZIP", s));
    WriteFile(dir / "CERO.ZIP", "");
    EXPECT_FALSE(VerificarVersionZip(dir / "CERO.ZIP", s));
    // 30 bytes that hold the whole mark text but one CR LF: still too short to be read.
    const std::string marca = MarcaVersion(s);
    WriteFile(dir / "TREINTA.ZIP", marca.substr(3));
    ASSERT_EQ(fs::file_size(dir / "TREINTA.ZIP"), 30u);
    EXPECT_FALSE(VerificarVersionZip(dir / "TREINTA.ZIP", s));
    WriteFile(dir / "TREINTAYUNO.ZIP", marca.substr(2));
    EXPECT_TRUE(VerificarVersionZip(dir / "TREINTAYUNO.ZIP", s));
}

TEST(VerificarVersionZip, LooksOnlyAtTheLastLineOfTheFile) {
    const Settings s;
    test::TempDir dir;
    const std::string marca = MarcaVersion(s);
    WriteFile(dir / "MARCADO.ZIP", std::string(500, 'z') + marca);
    EXPECT_TRUE(VerificarVersionZip(dir / "MARCADO.ZIP", s));
    // The mark followed by more data is no longer at the end.
    WriteFile(dir / "SEGUIDO.ZIP", std::string(500, 'z') + marca + std::string(40, 'z'));
    EXPECT_FALSE(VerificarVersionZip(dir / "SEGUIDO.ZIP", s));
    // Another key table reads another version.
    Settings otra;
    otra.tabla_version = std::string(45, 'x');
    EXPECT_FALSE(VerificarVersionZip(dir / "MARCADO.ZIP", otra));
}

class ContenidoZip : public ::testing::Test {
protected:
    fs::path Paquete(const std::vector<std::string>& nombres) {
        std::vector<fs::path> miembros;
        for (const auto& n : nombres) {
            WriteFile(dir / n, "contenido de " + n);
            miembros.push_back(dir / n);
        }
        const fs::path paquete = dir / "P.ZIP";
        EXPECT_TRUE(EscribirArchivoZip(paquete, miembros, "clave").ok);
        return paquete;
    }
    const std::vector<std::string> informes = {"X.DJ", "X.DJ1", "X.DJ2", "X.XLS"};
    test::TempDir dir;
    test::RecordingInteraccion ui;
};

TEST_F(ContenidoZip, AcceptsTheEightMembers) {
    const auto p = Paquete({"DEMFINAL.DBF", "AFIFINAL.DBF", "REVFINAL.DBF", "SALFINAL.DBF", "X.DJ",
                            "X.DJ1", "X.DJ2", "X.XLS"});
    EXPECT_TRUE(VerificarContenidoZip(p, informes, ui));
    EXPECT_TRUE(VerificarContenidoZip(p, {"x.dj", " X.DJ1", "X.DJ2 ", "X.xls"}, ui));
    // A caller that names the four tables too asks for the same eight members.
    EXPECT_TRUE(VerificarContenidoZip(p,
                                      {"DEMFINAL.DBF", "AFIFINAL.DBF", "REVFINAL.DBF",
                                       "SALFINAL.DBF", "X.DJ", "X.DJ1", "X.DJ2", "X.XLS"},
                                      ui));
    EXPECT_TRUE(ui.mensajes.empty());
}

TEST_F(ContenidoZip, FourTablesOnlyIsTheWrongCount) {
    const auto p = Paquete(kTablasFinales);
    EXPECT_FALSE(VerificarContenidoZip(p, informes, ui));
    ASSERT_EQ(ui.mensajes.size(), 1u);
    EXPECT_EQ(ui.mensajes[0].texto, "LA CANTIDAD DE ARCHIVOS DEL ZIP NO ES LA CORRECTA");
    EXPECT_EQ(ui.mensajes[0].titulo, " ERROR");
    EXPECT_EQ(ui.mensajes[0].icono, Icono::Critico);
}

TEST_F(ContenidoZip, NamesEachMissingMember) {
    // Eight members, but the report is there under a longer name and a table is missing.
    const auto p = Paquete({"DEMFINAL.DBF", "AFIFINAL.DBF", "REVFINAL.DBF", "OTRA.DBF", "X.DJ.BAK",
                            "X.DJ1", "X.DJ2", "X.XLS"});
    EXPECT_FALSE(VerificarContenidoZip(p, informes, ui));
    ASSERT_EQ(ui.mensajes.size(), 1u);
    EXPECT_EQ(ui.mensajes[0].texto,
              "NO SE ENCONTRARON EN EL ARCHIVO ZIP :\r\rSALFINAL.DBF\rX.DJ\r");
    EXPECT_EQ(ui.mensajes[0].titulo, " ERROR");
}

TEST_F(ContenidoZip, AFileThatIsNotAnArchiveFailsWithAMessage) {
    WriteFile(dir / "P.ZIP", std::string(200, 'x'));
    EXPECT_FALSE(VerificarContenidoZip(dir / "P.ZIP", informes, ui));
    EXPECT_FALSE(VerificarContenidoZip(dir / "NADA.ZIP", informes, ui));
    ASSERT_EQ(ui.mensajes.size(), 2u);
    EXPECT_EQ(ui.mensajes[0].texto, "NO SE PUEDE LEER EL ARCHIVO ZIP :\r\rP.ZIP");
    EXPECT_EQ(ui.mensajes[1].texto, "NO SE PUEDE LEER EL ARCHIVO ZIP :\r\rNADA.ZIP");
    EXPECT_EQ(ui.mensajes[1].icono, Icono::Critico);
}

TEST_F(ContenidoZip, ATruncatedArchiveFails) {
    const auto p = Paquete({"DEMFINAL.DBF", "AFIFINAL.DBF", "REVFINAL.DBF", "SALFINAL.DBF", "X.DJ",
                            "X.DJ1", "X.DJ2", "X.XLS"});
    const std::string bytes = ReadFile(p);
    WriteFile(p, bytes.substr(0, bytes.size() - 10));
    EXPECT_FALSE(VerificarContenidoZip(p, informes, ui));
    ASSERT_EQ(ui.mensajes.size(), 1u);
    EXPECT_EQ(ui.mensajes[0].texto, "NO SE PUEDE LEER EL ARCHIVO ZIP :\r\rP.ZIP");
}

class CompactarTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(app / "ENVIOS");
        for (const auto& t : kTablasFinales) {
            WriteFile(app / "ENVIOS" / t, test::TablaDePrueba(t, 2000));
        }
    }
    test::TempDir dir;
    fs::path app = dir.path();
    Settings s;
    const std::string paquete = "P40101_8135_032024_ON.ZIP";
};

TEST_F(CompactarTest, WritesTheFourTablesEncryptedWithTheVerifierPassword) {
    ASSERT_TRUE(Compactar(app, paquete, "8135", s));
    const fs::path p = app / "ENVIOS" / paquete;
    EXPECT_EQ(test::Listar7z(p), kTablasFinales);
    const std::string clave = ClaveArchivo("8135", s);
    EXPECT_EQ(test::Probar7z(p, clave), 0);
    EXPECT_NE(test::Probar7z(p, "W0V3M2W2"), 0);
    EXPECT_NE(test::Probar7z(p, ""), 0);
    // Every member is AES-256 and reads back as the table it came from.
    EXPECT_EQ(test::ExtraerConLibzip(p, "SALFINAL.DBF", clave),
              ReadFile(app / "ENVIOS" / "SALFINAL.DBF"));
    EXPECT_TRUE(test::TodosAes256(p));
    // No temporary file is left beside it.
    EXPECT_EQ(test::ArchivosEn(app / "ENVIOS").size(), 5u);
}

TEST_F(CompactarTest, ReplacesAnEarlierPackageOfTheSameName) {
    WriteFile(app / "ENVIOS" / paquete, "paquete anterior");
    ASSERT_TRUE(Compactar(app, paquete, "8135", s));
    EXPECT_EQ(test::Listar7z(app / "ENVIOS" / paquete), kTablasFinales);
}

TEST_F(CompactarTest, AMissingTableGivesFalseAndNoPackage) {
    WriteFile(app / "ENVIOS" / paquete, "paquete anterior");
    fs::remove(app / "ENVIOS" / "REVFINAL.DBF");
    EXPECT_FALSE(Compactar(app, paquete, "8135", s));
    EXPECT_FALSE(fs::exists(app / "ENVIOS" / paquete));
}

TEST_F(CompactarTest, ATableThatCannotBeReadGivesFalseAndNoPackage) {
    fs::remove(app / "ENVIOS" / "SALFINAL.DBF");
    fs::create_directory(app / "ENVIOS" / "SALFINAL.DBF");  // exists, but not a table file
    EXPECT_FALSE(Compactar(app, paquete, "8135", s));
    EXPECT_FALSE(fs::exists(app / "ENVIOS" / paquete));
}

}  // namespace
}  // namespace torv
