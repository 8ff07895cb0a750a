#pragma once
// An amount of money in Spanish words followed by its cents as a fraction, as printed on the
// declaration: ImporteEnLetras(1234.5, 2) is "Un mil doscientos treinta y cuatro con 50/100".

#include <string>

namespace torv {

// `decimales` < 1 writes no cents. The amount is first rounded (halves away from zero) to
// `decimales` decimals. A negative amount is written as its absolute value preceded by "Menos "
// ("Menos un mil con 00/100"); an amount of 10^12 or more (after rounding) is written in digits
// ("1000000000000 con 00/100"). A value that is not finite counts as 0.
std::string ImporteEnLetras(double importe, int decimales);

}  // namespace torv
