/*
 * Rounds and writes doubles by their decimal digits. Leer turns a double into a digit string and
 * point position, taking 15 significant digits from snprintf. RedondearDecimal cuts and rounds
 * that string. ParteEntera and ParteDecimal split it at the point for writing. Redondear uses
 * binary arithmetic when the value is clearly away from a half and the digit path otherwise.
 */
#include "base/NumeroDecimal.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace torv {
namespace {

// Indexed by the number of decimals; every power up to 1e15 is exact in a double.
constexpr std::array<double, 16> kPotencias = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                               1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

// |value| = 0.digitos × 10^punto; no leading or trailing zeros in `digitos` ("" is zero).
struct Decimal {
    bool negativo = false;
    std::string digitos;
    int punto = 0;
};

Decimal Leer(double x) {
    Decimal d;
    // NaN, infinities and zero all read as the empty digit string, which every caller here treats
    // as zero.
    if (!std::isfinite(x) || x == 0.0) return d;
    d.negativo = x < 0;
    char buf[40];
    // %.14e gives 15 significant digits, so 0.1 + 0.2 prints as 3.00000000000000e-01 and reads as
    // digits "3" with punto 0.
    std::snprintf(buf, sizeof buf, "%.14e", std::fabs(x));  // "d.dddddddddddddde+XX"
    const std::string texto(buf);
    const std::size_t e = texto.find('e');
    d.digitos = texto.substr(0, 1) + texto.substr(2, e - 2);
    // The exponent plus one puts the point before the first digit: 1234.5 prints as
    // 1.23450000000000e+03, giving digitos "12345" and punto 4.
    d.punto = std::atoi(texto.c_str() + e + 1) + 1;
    while (!d.digitos.empty() && d.digitos.back() == '0') d.digitos.pop_back();
    return d;
}

Decimal RedondearDecimal(Decimal d, int decimales, Mitad mitad) {
    // guardados is the number of digits kept. Rounding 2.675 (digits "2675", punto 1) to 2
    // decimals keeps 3 digits, "267", and leaves "5" as the rest.
    const long guardados = static_cast<long>(d.punto) + decimales;
    if (guardados >= static_cast<long>(d.digitos.size())) return d;
    bool subir = false;
    std::string resto;
    // Below zero kept digits, the value is under a tenth of the last place kept, so it rounds to
    // zero.
    if (guardados < 0) {
        d.digitos.clear();
    } else {
        resto = d.digitos.substr(static_cast<std::size_t>(guardados));
        d.digitos.resize(static_cast<std::size_t>(guardados));
        // Only the first dropped digit, and whether anything nonzero follows it, decides the
        // rounding. With AlPar, 2.665 keeps "266" and stays 2.66, while 2.675 keeps "267", which
        // is odd, and goes up to 2.68.
        if (resto[0] > '5') {
            subir = true;
        } else if (resto[0] == '5') {
            const bool exacta = resto.find_first_not_of('0', 1) == std::string::npos;
            // With nothing kept, impar is false: 0.5 rounded to 0 decimals gives 0 under AlPar and
            // 1 under LejosDeCero.
            const bool impar = !d.digitos.empty() && (d.digitos.back() - '0') % 2 == 1;
            subir = !exacta || mitad == Mitad::LejosDeCero || impar;
        }
    }
    if (subir) {
        // A carry passes through trailing nines. If every digit is a nine, a leading 1 is added
        // and the point moves: 999.6 rounded to 0 decimals becomes "1" at punto 4, that is 1000.
        long i = static_cast<long>(d.digitos.size()) - 1;
        while (i >= 0 && d.digitos[static_cast<std::size_t>(i)] == '9') {
            d.digitos[static_cast<std::size_t>(i)] = '0';
            --i;
        }
        if (i >= 0) {
            ++d.digitos[static_cast<std::size_t>(i)];
        } else {
            d.digitos.insert(d.digitos.begin(), '1');
            ++d.punto;
        }
    }
    while (!d.digitos.empty() && d.digitos.back() == '0') d.digitos.pop_back();
    // A result with no digits left is reset to the plain zero, which also drops the sign.
    if (d.digitos.empty()) d = Decimal{};
    return d;
}

// The integer digits ("" for zero) and the decimals of a Decimal.
std::string ParteEntera(const Decimal& d) {
    if (d.punto <= 0) return {};
    // Missing digits before the point become zeros: "12" at punto 4 gives "1200".
    std::string s = d.digitos.substr(0, static_cast<std::size_t>(d.punto));
    s.resize(static_cast<std::size_t>(d.punto), '0');
    return s;
}

std::string ParteDecimal(const Decimal& d) {
    if (d.punto >= static_cast<int>(d.digitos.size())) return {};
    if (d.punto >= 0) return d.digitos.substr(static_cast<std::size_t>(d.punto));
    // A negative point adds leading zeros: "5" at punto -2 gives "005", that is 0.005.
    return std::string(static_cast<std::size_t>(-d.punto), '0') + d.digitos;
}

}  // namespace

double Redondear(double x, int decimales, Mitad mitad) {
    // Far from a half, the binary product rounds as the decimal digits do; k / 10^d is then the
    // double nearest to the rounded decimal, as reading it back would give.
    if (std::isfinite(x) && decimales >= 0 && decimales <= 15) {
        const double escala = kPotencias[static_cast<std::size_t>(decimales)];
        const double y = std::fabs(x) * escala;
        const double fraccion = y - std::floor(y);
        // The fast path needs y below 1e15 and a fraction farther from .5 than a tolerance that
        // grows with y. 2.675 × 100 lands just under 267.5, so it goes the digit way.
        if (y < 1e15 && std::fabs(fraccion - 0.5) > y * 1e-14 + 1e-9) {
            const double k = std::round(y);
            // A result that rounds to zero returns +0.0, so -0.001 rounded to 2 decimals has no
            // sign.
            return k == 0 ? 0.0 : std::copysign(k, x) / escala;
        }
    }
    const Decimal d = RedondearDecimal(Leer(x), decimales, mitad);
    if (d.digitos.empty()) return 0.0;
    const std::string texto =
        std::string(d.negativo ? "-" : "") + "0." + d.digitos + "e" + std::to_string(d.punto);
    // The rounded digits are rebuilt as "0.<digits>e<punto>" text and parsed back, giving the
    // double nearest that decimal.
    return std::strtod(texto.c_str(), nullptr);
}

std::string TextoNumero(double x, char separador) {
    const Decimal d = Leer(x);
    if (d.digitos.empty()) return "0";
    std::string entera = ParteEntera(d);
    if (entera.empty()) entera = "0";
    const std::string fraccion = ParteDecimal(d);
    return (d.negativo ? "-" : "") + entera + (fraccion.empty() ? "" : separador + fraccion);
}

std::string FormatoFijo(double x, int enteros, int decimales, char separador) {
    const int lugares = decimales > 0 ? decimales : 0;
    // The sign is dropped first: FormatoFijo(-3.5, 3, 2, ',') gives "003,50".
    const Decimal d = RedondearDecimal(Leer(std::fabs(x)), lugares, Mitad::LejosDeCero);
    std::string entera = ParteEntera(d);
    // An integer part longer than `enteros` is kept whole and never cut.
    if (static_cast<int>(entera.size()) < enteros) {
        entera.insert(0, static_cast<std::size_t>(enteros) - entera.size(), '0');
    }
    if (lugares == 0) return entera;
    std::string fraccion = ParteDecimal(d);
    fraccion.resize(static_cast<std::size_t>(lugares), '0');
    return entera + separador + fraccion;
}

std::string Ceros(double x, int digitos) {
    // x is rounded half to even first (2.5 gives 2, 3.5 gives 4). For a negative value the width
    // grows by one, so the minus sign does not take a digit's place: Ceros(-7, 4) gives "-0007".
    const double entero = std::isfinite(x) ? Redondear(x, 0) : 0.0;
    char buf[48];
    std::snprintf(buf, sizeof buf, "%0*.0f", digitos + (entero < 0 ? 1 : 0), entero);
    return buf;
}

}  // namespace torv
