/*
 * Checks the text helpers: conversion between UTF-8 and Windows-1252, widths and substrings
 * counted in characters rather than bytes, upper-casing of accented letters, trimming, and
 * case-insensitive comparison. Malformed UTF-8 must give '?' or a character count without reading
 * past the end of the text.
 */
#include "base/Text.h"

#include <gtest/gtest.h>

#include "tables/TextCompare.h"

namespace torv {
namespace {

TEST(Text, Cp1252RoundTripsEveryByte) {
    std::string all;
    // Every byte value 0–255 must come back unchanged after a round trip through UTF-8.
    for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
    EXPECT_EQ(Utf8ToCp1252(Cp1252ToUtf8(all)), all);
}

TEST(Text, ConvertsAccentedLettersAndWindowsExtras) {
    EXPECT_EQ(Cp1252ToUtf8("\xE1\xF1\xBA\x80"), "áñº€");
    EXPECT_EQ(Utf8ToCp1252("Bonificación por antigüedad Nº"),
              "Bonificaci\xF3n por antig\xFC"
              "edad N\xBA");
    // A character with no Windows-1252 form becomes '?'.
    EXPECT_EQ(Utf8ToCp1252("漢x"), "?x");
    EXPECT_TRUE(FitsCp1252("Peña – “ok”"));
    EXPECT_FALSE(FitsCp1252("漢"));
}

TEST(Text, WidthsCountCharactersNotBytes) {
    EXPECT_EQ(CharCount("Peña"), 4u);
    EXPECT_EQ(PadRight("Peña", 6), "Peña  ");
    // PadRight also cuts to the width, counting characters, so ñ counts as one.
    EXPECT_EQ(PadRight("Peñaloza", 4), "Peña");
    EXPECT_EQ(PadLeft("ñ", 3, U'0'), "00ñ");
    EXPECT_EQ(CharSubstr("áéíóú", 1, 3), "éíó");
    // A start beyond the end gives an empty string.
    EXPECT_EQ(CharSubstr("ab", 5, 3), "");
}

TEST(Text, UpperCaseKnowsAccentedLetters) {
    // ÿ and ß are left as they are.
    EXPECT_EQ(ToUpper("año camión ü ÿ ß"), "AÑO CAMIÓN Ü ÿ ß");
    EXPECT_EQ(ToUpper("šœž"), "ŠŒŽ");
}

TEST(Text, MalformedUtf8NeverReadsPastTheEnd) {
    const std::string cut = std::string("a\xC3", 2);
    // A lead byte with no continuation still counts as one character.
    EXPECT_EQ(CharCount(cut), 2u);
    EXPECT_EQ(Utf8ToCp1252(cut), "a?");
    EXPECT_EQ(Utf8ToCp1252(std::string("\xE2\x82", 2)), "??");
}

// Equal leading bytes, accented letters after them, a character split across the point where
// the texts part, and malformed bytes.
TEST(Text, ComparesIgnoringCase) {
    struct Caso {
        const char* a;
        const char* b;
        int sign;
    };
    for (const Caso& c :
         {Caso{"20123456789", "20123456789", 0}, Caso{"20123456789", "20123456780", 1},
          Caso{"abc", "ABC", 0}, Caso{"ab", "abc", -1}, Caso{"", "", 0}, Caso{"", "a", -1},
          Caso{"Peña", "PEÑA", 0}, Caso{"peñb", "PEÑA", 1}, Caso{"aá", "aÁ", 0},
          Caso{"xá", "xé", -1}, Caso{"x\xC3", "x\xC3\xA1", 1}, Caso{"a[", "A{", -1},
          Caso{"a_", "AB", 1}, Caso{"\xC3\xA1z", "\xC3\xA1Z", 0}}) {
        const int r = CompareNoCase(c.a, c.b);
        // The result is reduced to its sign and checked with the arguments swapped too. "a_" vs
        // "AB" is 1 because '_' sorts above 'B' once letters are folded.
        EXPECT_EQ((r > 0) - (r < 0), c.sign) << c.a << " / " << c.b;
        const int back = CompareNoCase(c.b, c.a);
        EXPECT_EQ((back > 0) - (back < 0), -c.sign) << c.b << " / " << c.a;
    }
}

TEST(Text, TrimsBlanks) {
    EXPECT_EQ(Trim("  a b  "), "a b");
    EXPECT_EQ(TrimRight("  a  "), "  a");
    EXPECT_EQ(Trim("   "), "");
}

}  // namespace
}  // namespace torv
