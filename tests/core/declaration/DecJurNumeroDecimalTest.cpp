/*
 * Checks the decimal helpers: plain text with at most fifteen significant digits, rounding to
 * cents under either tie rule, and zero-padded fixed formatting.
 */
#include <gtest/gtest.h>

#include "base/NumeroDecimal.h"

namespace torv {
namespace {

TEST(DecJurNumeroDecimal, TextoPlanoConQuinceCifrasSinExponente) {
    struct Caso {
        double x;
        char sep;
        const char* texto;
    };
    const Caso casos[] = {
        {0.1 + 0.2, ',', "0,3"},
        {1234.5, ',', "1234,5"},
        {1234.5, '.', "1234.5"},
        {100, ',', "100"},
        {-0.25, ',', "-0,25"},
        {0.0, ',', "0"},
        {-0.0, ',', "0"},
        {1e15, ',', "1000000000000000"},
        {1e-7, ',', "0,0000001"},
        {123456789012345678.0, ',', "123456789012346000"},
        {360.03 + 1e-13, ',', "360,03"},
        {1022.13, ',', "1022,13"},
    };
    for (const auto& c : casos) EXPECT_EQ(TextoNumero(c.x, c.sep), c.texto) << c.texto;
}

TEST(DecJurNumeroDecimal, RedondeoDeCentavos) {
    struct Caso {
        double x;
        Mitad mitad;
        double esperado;
    };
    const Caso casos[] = {
        {0.125, Mitad::AlPar, 0.12},         {0.135, Mitad::AlPar, 0.14},
        {2.675, Mitad::AlPar, 2.68},         {1.005, Mitad::AlPar, 1.0},
        {-0.125, Mitad::AlPar, -0.12},       {0.1251, Mitad::AlPar, 0.13},
        {48.012, Mitad::AlPar, 48.01},       {999.995, Mitad::AlPar, 1000.0},
        {0.004, Mitad::AlPar, 0.0},          {0.125, Mitad::LejosDeCero, 0.13},
        {-0.125, Mitad::LejosDeCero, -0.13}, {0.0049, Mitad::LejosDeCero, 0.0},
    };
    for (const auto& c : casos) EXPECT_EQ(Redondear(c.x, 2, c.mitad), c.esperado) << c.x;
}

// The integer part is padded to 12 digits but never cut, so 1e13 keeps all 14 digits. Ties round
// away from zero (1234.5 gives 1235, -0.125 gives 0.13), and the sign is dropped.
TEST(DecJurNumeroDecimal, FormatoFijoRellenaYRedondea) {
    EXPECT_EQ(FormatoFijo(1234.5, 12, 2, ','), "000000001234,50");
    EXPECT_EQ(FormatoFijo(-0.125, 12, 2, '.'), "000000000000.13");
    EXPECT_EQ(FormatoFijo(0.999, 12, 2, '.'), "000000000001.00");
    EXPECT_EQ(FormatoFijo(1234.5, 12, 0, '.'), "000000001235");
    EXPECT_EQ(FormatoFijo(1e13, 12, 2, '.'), "10000000000000.00");
}

}  // namespace
}  // namespace torv
