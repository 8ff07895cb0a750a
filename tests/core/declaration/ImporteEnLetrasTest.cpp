/*
 * Table-driven tests of ImporteEnLetras, which writes an amount in Spanish words followed by its
 * fraction over the matching power of ten. Each Caso gives the amount, the number of decimals and
 * the exact expected text. Four instantiations cover declaration amounts, word groups and teens,
 * rounding of the fraction, and amounts outside the words' range. A last test covers NaN, infinity
 * and 1e300.
 */
#include "declaration/ImporteEnLetras.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace torv {
namespace {

struct Caso {
    double importe;
    int decimales;
    const char* texto;
};

// Each instantiation feeds its Caso rows to the same single check.
class ImporteEnLetrasTabla : public ::testing::TestWithParam<Caso> {};

// The cases show the rules the function keeps. "Un mil" and "Veintiun mil" shorten before mil and
// millones, and amounts from 1e12 up are written in digits. Rounding to 999999999999.996 first
// carries it to 1e12 and so into digits. -0.004 rounds to zero and loses its sign. Zero or
// negative decimals leave no fraction, only a trailing blank.
TEST_P(ImporteEnLetrasTabla, EscribeElImporte) {
    const Caso& c = GetParam();
    // The amount is streamed on failure to tell which row failed.
    EXPECT_EQ(ImporteEnLetras(c.importe, c.decimales), c.texto) << c.importe;
}

// The amounts printed on the declaration, with two decimals.
INSTANTIATE_TEST_SUITE_P(
    Declaracion, ImporteEnLetrasTabla,
    ::testing::Values(Caso{0.5, 2, "Cero con 50/100"}, Caso{1, 2, "Uno con 00/100"},
                      Caso{15, 2, "Quince con 00/100"}, Caso{16, 2, "Dieciseis con 00/100"},
                      Caso{21, 2, "Veintiuno con 00/100"}, Caso{30, 2, "Treinta con 00/100"},
                      Caso{100, 2, "Cien con 00/100"}, Caso{101, 2, "Ciento uno con 00/100"},
                      Caso{1000, 2, "Un mil con 00/100"},
                      Caso{1234.5, 2, "Un mil doscientos treinta y cuatro con 50/100"},
                      Caso{21000, 2, "Veintiun mil con 00/100"},
                      Caso{100000, 2, "Cien mil con 00/100"},
                      Caso{1000000, 2, "Un millón con 00/100"},
                      Caso{1500000, 2, "Un millón quinientos mil con 00/100"},
                      Caso{21000000, 2, "Veintiun millones con 00/100"},
                      Caso{200000000, 2, "Doscientos millones con 00/100"}));

// Groups, teens, whole tens and the thousands of millions.
INSTANTIATE_TEST_SUITE_P(
    Grupos, ImporteEnLetrasTabla,
    ::testing::Values(
        Caso{11, 2, "Once con 00/100"}, Caso{110, 2, "Ciento diez con 00/100"},
        Caso{45.678, 2, "Cuarenta y cinco con 68/100"},
        Caso{6508.12, 2, "Seis mil quinientos ocho con 12/100"},
        Caso{215013, 2, "Doscientos quince mil trece con 00/100"},
        Caso{3000000, 2, "Tres millones con 00/100"},
        Caso{1000000000, 2, "Un mil millones con 00/100"},
        Caso{2500000000, 2, "Dos mil quinientos millones con 00/100"},
        Caso{100000000000, 2, "Cien mil millones con 00/100"},
        Caso{999999999999, 2,
             "Novecientos noventa y nueve mil novecientos noventa y nueve millones novecientos "
             "noventa y nueve mil novecientos noventa y nueve con 00/100"}));

// Rounding of the cents (halves away from zero, on the decimal digits), other decimals.
INSTANTIATE_TEST_SUITE_P(Decimales, ImporteEnLetrasTabla,
                         ::testing::Values(Caso{0.999, 2, "Cero con 00/100"},
                                           Caso{0.125, 2, "Cero con 13/100"},
                                           Caso{2.675, 2, "Dos con 68/100"},
                                           Caso{1.999, 2, "Dos con 00/100"},
                                           Caso{1.5, 3, "Uno con 500/1000"}, Caso{15, 0, "Quince "},
                                           Caso{7.25, -1, "Siete "}));

// Amounts the words cannot hold: the sign as a word, too large amounts in digits.
INSTANTIATE_TEST_SUITE_P(
    FueraDeRango, ImporteEnLetrasTabla,
    ::testing::Values(Caso{-1234.5, 2, "Menos un mil doscientos treinta y cuatro con 50/100"},
                      Caso{-0.5, 2, "Menos cero con 50/100"}, Caso{-0.004, 2, "Cero con 00/100"},
                      Caso{1e12, 2, "1000000000000 con 00/100"},
                      Caso{1234567890123.45, 2, "1234567890123 con 45/100"},
                      Caso{999999999999.996, 2, "1000000000000 con 00/100"},
                      Caso{-2e12, 2, "Menos 2000000000000 con 00/100"},
                      Caso{3e12, 0, "3000000000000 "}));

// NaN and infinity are written as zero with the two-decimal fraction.
TEST(ImporteEnLetras, ValoresNoFinitosNoRompen) {
    EXPECT_EQ(ImporteEnLetras(std::numeric_limits<double>::quiet_NaN(), 2), "Cero con 00/100");
    EXPECT_EQ(ImporteEnLetras(std::numeric_limits<double>::infinity(), 2), "Cero con 00/100");
    // 1e300 is finite but beyond the words' range, so it comes out in digits. Only its first four
    // characters and its tail are checked.
    const std::string enorme = ImporteEnLetras(1e300, 2);
    EXPECT_EQ(enorme.substr(0, 4), "1000");
    // Counting back 14 characters reaches the tail "000 con 00/100", so the exact length of the
    // digit run need not be known.
    EXPECT_EQ(enorme.substr(enorme.size() - 14), "000 con 00/100");
}

}  // namespace
}  // namespace torv
