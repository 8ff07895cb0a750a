/*
 * Checks key filtering and the upper-casing of key codes, the three-digit text encoding and its
 * inverse, and the record counter written to the form.
 */
#include "base/CodificacionLineas.h"
#include "base/Progreso.h"
#include "base/Teclas.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "support/Fakes.h"

namespace torv {
namespace {

// A key that is not in the allowed list becomes 0, and the call returns the resulting key as
// decimal text. Backspace (8) passes even though it is not listed. When a replacement is given,
// "." comes back as ",".
TEST(FiltroTeclas, SwallowsWhatIsNotAllowed) {
    struct Caso {
        const char* permitidos;
        int tecla;
        const char* reemplazo;
        int esperado;
    };
    const Caso casos[] = {
        {"0123456789", '5', "", '5'},    {"0123456789", 'a', "", 0},
        {"0123456789", '.', "", 0},      {"0123456789", 8, "", 8},
        {"MP0123456789-", 'P', "", 'P'}, {"MP0123456789-", 'p', "", 0},
        {"0123456789.,", '.', ",", ','}, {"0123456789.,", ',', ",", ','},
    };
    for (const auto& c : casos) {
        int tecla = c.tecla;
        EXPECT_EQ(FiltroTeclas(c.permitidos, tecla, c.reemplazo), std::to_string(c.esperado));
        EXPECT_EQ(tecla, c.esperado) << c.permitidos << " " << c.tecla;
    }
}

TEST(MayusculaTecla, UpperCasesAnsiLetters) {
    int a = 'a';
    MayusculaTecla(a);
    EXPECT_EQ(a, 'A');
    // 0xF1 and 0xD1 are the single-byte ANSI codes of lower-case and upper-case eñe, so the
    // upper-casing covers ANSI letters and not only ASCII.
    int enie = 0xF1;
    MayusculaTecla(enie);
    EXPECT_EQ(enie, 0xD1);
    int digito = '7';
    MayusculaTecla(digito);
    EXPECT_EQ(digito, '7');
}

// Each character becomes its code plus one, written as three digits: 'a' (97) gives "098". "ÿ"
// counts as one character and gives 256. "Nº" gives 78+1 and 186+1.
TEST(CodificarTexto, WritesThreeDigitsPerCharacter) {
    EXPECT_EQ(CodificarTexto(""), "");
    EXPECT_EQ(CodificarTexto("abc"), "098099100");
    EXPECT_EQ(CodificarTexto("ÿ"), "256");
    EXPECT_EQ(CodificarTexto("Nº"), "079187");
    EXPECT_EQ(CodificarTexto("0"), "049");
}

TEST(DecodificarTexto, InvertsTheEncoding) {
    EXPECT_EQ(DecodificarTexto("098099100"), "abc");
    EXPECT_EQ(DecodificarTexto(CodificarTexto("Peña, José – 1.234,50")), "Peña, José – 1.234,50");
    // "098" decodes to 'a'. The short last group "99" is read as 99, and 99 minus one gives 'b'.
    EXPECT_EQ(DecodificarTexto("09899"), "ab") << "a short last group reads as a number";
    EXPECT_EQ(DecodificarTexto(""), "");
    EXPECT_THROW(DecodificarTexto("09x"), std::invalid_argument);
    // "000" would stand for code -1, so it is refused just like a non-digit group.
    EXPECT_THROW(DecodificarTexto("000"), std::invalid_argument);
}

TEST(ContadorProgreso, ShowsTheRecordNumber) {
    test::FakeFormulario form;
    ContadorProgreso(1234, form);
    EXPECT_EQ(form.cuentarg, "1234");
}

}  // namespace
}  // namespace torv
