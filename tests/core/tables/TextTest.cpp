#include "tables/Text.h"

#include <gtest/gtest.h>

namespace torv {
namespace {

TEST(Text, Cp1252RoundTripsEveryByte) {
    std::string all;
    for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
    EXPECT_EQ(Utf8ToCp1252(Cp1252ToUtf8(all)), all);
}

TEST(Text, ConvertsAccentedLettersAndWindowsExtras) {
    EXPECT_EQ(Cp1252ToUtf8("\xE1\xF1\xBA\x80"), "áñº€");
    EXPECT_EQ(Utf8ToCp1252("Bonificación por antigüedad Nº"),
              "Bonificaci\xF3n por antig\xFC"
              "edad N\xBA");
    EXPECT_EQ(Utf8ToCp1252("漢x"), "?x");
    EXPECT_TRUE(FitsCp1252("Peña – “ok”"));
    EXPECT_FALSE(FitsCp1252("漢"));
}

TEST(Text, WidthsCountCharactersNotBytes) {
    EXPECT_EQ(CharCount("Peña"), 4u);
    EXPECT_EQ(PadRight("Peña", 6), "Peña  ");
    EXPECT_EQ(PadRight("Peñaloza", 4), "Peña");
    EXPECT_EQ(PadLeft("ñ", 3, U'0'), "00ñ");
    EXPECT_EQ(CharSubstr("áéíóú", 1, 3), "éíó");
    EXPECT_EQ(CharSubstr("ab", 5, 3), "");
}

TEST(Text, UpperCaseKnowsAccentedLetters) {
    EXPECT_EQ(ToUpper("año camión ü ÿ ß"), "AÑO CAMIÓN Ü ÿ ß");
    EXPECT_EQ(ToUpper("šœž"), "ŠŒŽ");
}

TEST(Text, MalformedUtf8NeverReadsPastTheEnd) {
    const std::string cut = std::string("a\xC3", 2);
    EXPECT_EQ(CharCount(cut), 2u);
    EXPECT_EQ(Utf8ToCp1252(cut), "a?");
    EXPECT_EQ(Utf8ToCp1252(std::string("\xE2\x82", 2)), "??");
}

TEST(Text, TrimsBlanks) {
    EXPECT_EQ(Trim("  a b  "), "a b");
    EXPECT_EQ(TrimRight("  a  "), "  a");
    EXPECT_EQ(Trim("   "), "");
}

}  // namespace
}  // namespace torv
