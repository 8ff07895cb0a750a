// The archive writer: members under bare names, optional AES-256, and writes that never leave a
// partial file under the real name nor damage the archive they update.

#include <gtest/gtest.h>

#include "core/declaration/PaqueteTest.h"
#include "declaration/ArchivoZip.h"

namespace torv {
namespace {

namespace fs = std::filesystem;
using test::ReadFile;
using test::WriteFile;

class ArchivoZip : public ::testing::Test {
protected:
    // Writes a deterministic table file of `registros` records at dir/carpeta/nombre and creates
    // the folders first. Members sit in different folders so the tests can check that only the
    // bare file name reaches the archive.
    fs::path Miembro(const std::string& carpeta, const std::string& nombre, int registros = 50) {
        fs::create_directories(dir / carpeta);
        const fs::path p = dir / carpeta / nombre;
        WriteFile(p, test::TablaDePrueba(nombre, registros));
        return p;
    }
    test::TempDir dir;
    // The members live outside SALIDA, so ArchivosEn on this folder sees only the archive and
    // anything the writer leaves behind, such as a temporary file.
    fs::path archivo = dir / "SALIDA" / "ARCHIVO.ZIP";
    void SetUp() override { fs::create_directories(archivo.parent_path()); }
};

// Members from "uno" and "dos/tres" must come out as bare names in the order given, as read by 7z,
// unzip and the writer's own ListarArchivoZip. An empty password means no encryption, so the 7z
// test with an empty password passes.
TEST_F(ArchivoZip, WithoutPasswordStoresPlainDeflatedMembersUnderBareNames) {
    const auto a = Miembro("uno", "SALARIO.TXT", 5000);
    const auto b = Miembro("dos/tres", "OTRO.TXT");
    const ResultadoZip r = EscribirArchivoZip(archivo, {a, b}, "");
    ASSERT_TRUE(r.ok) << r.error;
    const std::vector<std::string> nombres = {"SALARIO.TXT", "OTRO.TXT"};
    EXPECT_EQ(test::Listar7z(archivo), nombres);
    EXPECT_EQ(test::ListarUnzip(archivo), nombres);
    EXPECT_EQ(test::Probar7z(archivo, ""), 0);
    EXPECT_EQ(test::ExtraerConLibzip(archivo, "SALARIO.TXT", ""), ReadFile(a));
    // The 5000 records repeat most of their text. An archive smaller than half of that one member
    // shows that the data was compressed rather than stored.
    EXPECT_LT(fs::file_size(archivo), fs::file_size(a) / 2);  // really deflated
    EXPECT_EQ(ListarArchivoZip(archivo), nombres);
}

TEST_F(ArchivoZip, WithPasswordEveryMemberNeedsIt) {
    const auto a = Miembro("uno", "A.DBF");
    ASSERT_TRUE(EscribirArchivoZip(archivo, {a}, "Q1M0H0X0").ok);
    EXPECT_TRUE(test::TodosAes256(archivo));
    EXPECT_EQ(test::Probar7z(archivo, "Q1M0H0X0"), 0);
    EXPECT_NE(test::Probar7z(archivo, "Q1M0H0X1"), 0);
    EXPECT_EQ(test::ExtraerConLibzip(archivo, "A.DBF", "Q1M0H0X0"), ReadFile(a));
    EXPECT_EQ(test::ExtraerConLibzip(archivo, "A.DBF", "otra"), "");
    EXPECT_EQ(test::ListarUnzip(archivo), std::vector<std::string>{"A.DBF"});
}

// Three kinds of failed write are tried: a member path that is a folder, a member that does not
// exist, and an empty member list. None of them may leave any file in SALIDA, temporary or final.
TEST_F(ArchivoZip, AFailedWriteLeavesNoFileAndKeepsTheOldOne) {
    const auto a = Miembro("uno", "A.DBF", 20000);
    // The path exists but is a directory, so opening it as a file to read fails.
    fs::create_directories(dir / "uno" / "B.DBF");  // a member that cannot be read
    EXPECT_FALSE(EscribirArchivoZip(archivo, {a, dir / "uno" / "B.DBF"}, "clave").ok);
    EXPECT_FALSE(EscribirArchivoZip(archivo, {a, dir / "uno" / "FALTA.DBF"}, "clave").ok);
    EXPECT_FALSE(EscribirArchivoZip(archivo, {}, "clave").ok);
    EXPECT_TRUE(test::ArchivosEn(archivo.parent_path()).empty());

    // The old file is not a zip, so it only has to survive unchanged; the writer replaces rather
    // than merges.
    WriteFile(archivo, "anterior");
    EXPECT_FALSE(EscribirArchivoZip(archivo, {a, dir / "uno" / "B.DBF"}, "clave").ok);
    EXPECT_EQ(ReadFile(archivo), "anterior");
    EXPECT_EQ(test::ArchivosEn(archivo.parent_path()), std::vector<std::string>{"ARCHIVO.ZIP"});
}

// B is replaced with new content, C is added and A is kept. The comment ends up as the file's last
// bytes: 2 + 10 + 2 = 14 bytes for "\r\nCOMENTARIO\r\n".
TEST_F(ArchivoZip, UpdateAddsReplacesAndSetsTheCommentAtTheEnd) {
    const auto a = Miembro("uno", "A.DBF");
    const auto b = Miembro("uno", "B.DBF");
    ASSERT_TRUE(EscribirArchivoZip(archivo, {a, b}, "clave").ok);
    WriteFile(b, "nuevo contenido de B");
    const auto c = Miembro("dos", "C.DJ");
    const ResultadoZip r = ActualizarArchivoZip(archivo, {b, c}, "clave", "\r\nCOMENTARIO\r\n");
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(test::Listar7z(archivo), (std::vector<std::string>{"A.DBF", "B.DBF", "C.DJ"}));
    EXPECT_EQ(test::Probar7z(archivo, "clave"), 0);
    EXPECT_EQ(test::ExtraerConLibzip(archivo, "B.DBF", "clave"), "nuevo contenido de B");
    const std::string bytes = ReadFile(archivo);
    EXPECT_EQ(bytes.substr(bytes.size() - 14), "\r\nCOMENTARIO\r\n");

    // A later update without a comment keeps it.
    ASSERT_TRUE(ActualizarArchivoZip(archivo, {c}, "clave", std::nullopt).ok);
    // After an update given std::nullopt, the earlier comment is still the tail of the file.
    // AbreConsistente reopens the archive with libzip's consistency check, and no temporary file
    // remains.
    const std::string despues = ReadFile(archivo);
    EXPECT_EQ(despues.substr(despues.size() - 14), "\r\nCOMENTARIO\r\n");
    EXPECT_TRUE(test::AbreConsistente(archivo));
    EXPECT_EQ(test::ArchivosEn(archivo.parent_path()), std::vector<std::string>{"ARCHIVO.ZIP"});
}

// A failed update must leave the archive byte-for-byte as it was, with no leftover file beside it.
TEST_F(ArchivoZip, AFailedUpdateLeavesTheArchiveUntouched) {
    const auto a = Miembro("uno", "A.DBF", 20000);
    ASSERT_TRUE(EscribirArchivoZip(archivo, {a}, "clave").ok);
    const std::string antes = ReadFile(archivo);
    fs::create_directories(dir / "uno" / "B.DBF");
    EXPECT_FALSE(ActualizarArchivoZip(archivo, {dir / "uno" / "B.DBF"}, "clave", "x").ok);
    EXPECT_FALSE(ActualizarArchivoZip(archivo, {dir / "uno" / "FALTA.DBF"}, "clave", "x").ok);
    EXPECT_EQ(ReadFile(archivo), antes);
    EXPECT_EQ(test::ArchivosEn(archivo.parent_path()), std::vector<std::string>{"ARCHIVO.ZIP"});
}

// The damaged archive must be refused for update and left exactly as damaged, and ListarArchivoZip
// gives no listing for it.
TEST_F(ArchivoZip, ADamagedOrMissingArchiveIsNotUpdated) {
    const auto a = Miembro("uno", "A.DBF", 2000);
    ASSERT_TRUE(EscribirArchivoZip(archivo, {a}, "clave").ok);
    std::string bytes = ReadFile(archivo);
    bytes[bytes.size() / 2] ^= 0x55;  // inside the member data: the local header now lies
    bytes.resize(bytes.size() - 4);   // and the central directory is cut
    WriteFile(archivo, bytes);
    EXPECT_FALSE(ActualizarArchivoZip(archivo, {a}, "clave", "x").ok);
    EXPECT_EQ(ReadFile(archivo), bytes);
    EXPECT_FALSE(ListarArchivoZip(archivo));
    // Updating an archive that does not exist fails and must not create it.
    EXPECT_FALSE(ActualizarArchivoZip(dir / "NO.ZIP", {a}, "clave", std::nullopt).ok);
    EXPECT_FALSE(fs::exists(dir / "NO.ZIP"));
}

}  // namespace
}  // namespace torv
