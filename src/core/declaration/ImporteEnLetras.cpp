/*
 * Spells an amount in Spanish words. ImporteEnLetras rounds it to a fixed-width decimal text,
 * splits off the cents as a fraction and passes the first twelve characters of the whole part to
 * Palabras12. Palabras12 walks those digits from units up to hundreds of thousands of millions,
 * prepending one piece per digit from the digit-indexed word tables, so the phrase comes out in
 * reading order.
 */
#include "declaration/ImporteEnLetras.h"

#include <array>
#include <cctype>
#include <cmath>

#include "base/NumeroDecimal.h"

namespace torv {
namespace {

using Palabras = std::array<const char*, 10>;

constexpr Palabras kUnidades = {"",       "uno ",  "dos ",   "tres ", "cuatro ",
                                "cinco ", "seis ", "siete ", "ocho ", "nueve "};
constexpr Palabras kPrefijoDecenas = {
    "",           "dieci",      "veinti",     "treinta y ", "cuarenta y ", "cincuenta y ",
    "sesenta y ", "setenta y ", "ochenta y ", "noventa y "};
constexpr Palabras kCentenas = {"",
                                "ciento ",
                                "doscientos ",
                                "trescientos ",
                                "cuatrocientos ",
                                "quinientos ",
                                "seiscientos ",
                                "setecientos ",
                                "ochocientos ",
                                "novecientos "};
constexpr Palabras kOnceQuince = {"",        "once ", "doce ", "trece ", "catorce ",
                                  "quince ", "",      "",      "",       ""};
constexpr Palabras kDecenasExactas = {"",           "diez ",    "veinte ",  "treinta ", "cuarenta ",
                                      "cincuenta ", "sesenta ", "setenta ", "ochenta ", "noventa "};

// The words of twelve digits (thousands of millions to units), each piece ending in a blank.
std::string Palabras12(const std::string& g, double importe) {
    // Position p counts from 1 at the leftmost character, so p 12 is units, 9 thousands, 6
    // millions and 3 thousands of millions.
    auto digito = [&g](int p) { return g[static_cast<std::size_t>(p - 1)] - '0'; };
    // True when the millions group (positions 4 to 6) is all zeros; the top group must then say
    // "mil millones" itself, since no "millones" comes from position 6.
    const bool z = g.compare(3, 3, "000") == 0;
    std::string palabras;
    // Set when a units digit already spoke for its tens digit (once to quince, or an exact ten),
    // so the tens position visited next writes nothing.
    bool saltar = false;
    for (int p = 12; p >= 1; --p) {
        const int d = digito(p);
        std::string pieza;
        if (p % 3 == 0) {
            const int t = digito(p - 1);
            std::string w;
            if (p == 9) w = "mil ";
            if (p == 6) w = "millones ";
            if (p == 3) w = z ? "mil millones " : "mil ";
            // Tens 1 with units 1 to 5 is a single word: 15 thousand reads "quince mil ".
            if (t == 1 && d >= 1 && d <= 5) {
                pieza = std::string(kOnceQuince[d]) + w;
                saltar = true;
            } else if (d == 0 && t >= 1) {
                pieza = std::string(kDecenasExactas[t]) + w;
                saltar = true;
            } else if (d > 0) {
                if (p == 12) {
                    pieza = kUnidades[d];
                } else if (p == 9) {
                    pieza = d == 1 ? "un mil " : std::string(kUnidades[d]) + "mil ";
                } else if (p == 6) {
                    // Only an amount under two million reads "un millón"; 21,000,000 gives
                    // "veinti" + "un millones ", that is "veintiun millones ".
                    if (d == 1) {
                        pieza = importe < 2000000 ? "un millón " : "un millones ";
                    } else {
                        pieza = std::string(kUnidades[d]) + "millones ";
                    }
                } else {
                    pieza = d == 1 ? "un " + w : std::string(kUnidades[d]) + w;
                }
            }
        } else if (p % 3 == 2) {
            if (!saltar && d > 0) pieza = kPrefijoDecenas[d];
            saltar = false;
        } else if (d > 0) {
            // When both digits after a hundreds digit are zero, no group word has been written
            // yet, so it is added here: 200,000 reads "doscientos mil ", 100 reads "cien " and 101
            // reads "ciento uno ".
            if (g.compare(static_cast<std::size_t>(p), 2, "00") == 0) {
                std::string grupo;
                if (p == 7) grupo = "mil ";
                if (p == 4) grupo = "millones ";
                if (p == 1) grupo = z ? "mil millones " : "mil ";
                pieza = (d == 1 ? std::string("cien ") : std::string(kCentenas[d])) + grupo;
            } else {
                pieza = kCentenas[d];
            }
        }
        // Pieces are prepended because digits are visited right to left. For g "000000001234": p
        // 12 gives "cuatro ", 11 "treinta y ", 10 "doscientos ", 9 "un mil ", so the result is "un
        // mil doscientos treinta y cuatro ".
        palabras.insert(0, pieza);
    }
    return palabras;
}

}  // namespace

std::string ImporteEnLetras(double importe, int decimales) {
    if (!std::isfinite(importe)) importe = 0;
    const double absoluto = std::fabs(importe);
    const std::string f = FormatoFijo(absoluto, 12, decimales, '.');
    // With no decimals the whole text is the integer part; otherwise the integer part ends at the
    // point.
    const std::size_t largo_entero = decimales < 1 ? f.size() : f.find('.');
    std::string centavos;
    if (decimales >= 1) {
        // The cents are the last `decimales` characters over 1 followed by that many zeros: 1234.5
        // at 2 decimals gives "con 50/100".
        centavos = "con " + f.substr(f.size() - static_cast<std::size_t>(decimales)) + "/1" +
                   std::string(static_cast<std::size_t>(decimales), '0');
    }
    std::string palabras;
    // Past twelve integer digits Palabras12 cannot reach, so the digits themselves are written.
    if (largo_entero > 12) {
        palabras = f.substr(0, largo_entero) + " ";
    } else if (std::trunc(absoluto) == 0) {
        palabras = "cero ";
    } else {
        palabras = Palabras12(f.substr(0, 12), absoluto);
    }
    // Tested on the rounded text, so an amount such as -0.001 at two decimals, which prints as
    // zero, gets no "Menos ".
    const bool cero = f.find_first_not_of("0.") == std::string::npos;
    // Under the "Menos " prefix the first word stays lower case; otherwise only its first letter
    // is raised.
    if (importe < 0 && !cero) {
        palabras.insert(0, "Menos ");
    } else if (!palabras.empty()) {
        palabras[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(palabras[0])));
    }
    return palabras + centavos;
}

}  // namespace torv
