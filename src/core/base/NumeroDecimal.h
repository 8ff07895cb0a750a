#pragma once
// Amounts as decimal text. A double is read as its shortest decimal of at most 15 significant
// digits (0.1 + 0.2 reads 0.3), so rounding and writing follow the digits a user sees, not the
// binary value behind them.

#include <string>

namespace torv {

enum class Mitad { AlPar, LejosDeCero };

// `x` rounded to `decimales` decimals, a half going to the even digit (AlPar) or away from zero
// (LejosDeCero). Non-finite values give 0.
double Redondear(double x, int decimales, Mitad mitad = Mitad::AlPar);

// The plain text form: the shortest text with at most 15 significant digits, `separador` as
// decimal separator, no exponent, no thousands separator, no padding ("1234,5", "-0,25", "7").
std::string TextoNumero(double x, char separador);

// |x| rounded half away from zero to `decimales` decimals (at least 0) and written with at least
// `enteros` integer digits (zeros on the left) and exactly `decimales` decimals after
// `separador`; for decimales <= 0 no separator. Format(x, "000000000000.00") in digits.
std::string FormatoFijo(double x, int enteros, int decimales, char separador);

// Format(x, "0000") for `digitos` zeros: x rounded to a whole number (half to even, as the
// formatting it replaces), written with at least `digitos` digits after any minus sign.
std::string Ceros(double x, int digitos);

}  // namespace torv
