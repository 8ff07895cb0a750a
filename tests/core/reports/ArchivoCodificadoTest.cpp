// Encoded files read as decoded lines, whatever their line endings.
#include <gtest/gtest.h>

#include "base/CodificacionLineas.h"
#include "reports/ArchivoCodificado.h"
#include "support/Fakes.h"

namespace torv {
namespace {

TEST(ArchivoCodificado, DecodesEveryLineWhateverItsEnding) {
    test::TempDir dir;
    // The four lines end in CR LF, in CR, in LF and in nothing; all must decode, including the
    // non-ASCII "Nº;Peña".
    test::WriteFile(dir / "A.DJ1", CodificarTexto("Nº;Peña") + "\r\n" + CodificarTexto("0") + "\r" +
                                       CodificarTexto("-100,05") + "\n" + CodificarTexto("fin"));
    Aviso aviso;
    const auto lineas = LeerArchivoCodificado(dir / "A.DJ1", aviso);
    ASSERT_TRUE(lineas.has_value()) << aviso.texto;
    EXPECT_EQ(*lineas, (std::vector<std::string>{"Nº;Peña", "0", "-100,05", "fin"}));
}

TEST(ArchivoCodificado, ALineThatDoesNotDecodeOrAMissingFileIsRefused) {
    test::TempDir dir;
    // The second line is left unencoded, so decoding fails. The notice names the file and the
    // 1-based line number.
    test::WriteFile(dir / "A.DJ", CodificarTexto("uno") + "\r\n09x\r\n");
    Aviso aviso;
    EXPECT_FALSE(LeerArchivoCodificado(dir / "A.DJ", aviso).has_value());
    EXPECT_EQ(aviso.titulo, " ERROR");
    EXPECT_EQ(aviso.texto, "EL ARCHIVO A.DJ NO SE PUEDE DECODIFICAR (LINEA 2)");
    EXPECT_FALSE(LeerArchivoCodificado(dir / "B.DJ", aviso).has_value());
    EXPECT_EQ(aviso.texto, "NO SE ENCONTRO EL ARCHIVO B.DJ");
    // A directory path is refused too.
    EXPECT_FALSE(LeerArchivoCodificado(dir.path(), aviso).has_value());
}

}  // namespace
}  // namespace torv
