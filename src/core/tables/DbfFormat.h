#pragma once
// The text forms of dBASE field values: numbers as stored in numeric fields, dates as
// "YYYYMMDD". Independent of the C locale.

#include <optional>
#include <string>
#include <string_view>

#include "base/Value.h"

namespace torv {

// The number of a numeric field's text (blanks around, optional sign, decimal point); text
// that is not a number gives 0.
double ParseDbfNumber(std::string_view text);

// A date from "YYYYMMDD" (also with '-' or '/' between the parts); nullopt when it is none.
std::optional<Date> ParseDbfDate(std::string_view text);

// The shortest text of a number with at most 15 significant digits.
std::string ShortestNumber(double v);

// Writes the number right-aligned in `width` characters with `decimals` decimals at `out` (a
// negative zero loses its sign); false, writing nothing, when it does not fit.
bool FixedNumberInto(double v, int width, int decimals, char* out);

}  // namespace torv
