#pragma once
// The text forms of dBASE field values: numbers as stored in numeric fields, dates as
// "YYYYMMDD". Independent of the C locale.

#include <optional>
#include <string>
#include <string_view>

#include "base/Value.h"

namespace torv {

// The number of a numeric field's text when it is a plain dBASE number: blanks around (NULs
// after), an optional sign, digits with an optional decimal point and digits. nullopt for a
// blank field and for any other text ("inf", "nan", "1,5", "1.5e3", "46197.30xyz"): such a
// field has no value.
std::optional<double> ReadDbfNumber(std::string_view text);

// ReadDbfNumber, 0 when the text holds no number.
inline double ParseDbfNumber(std::string_view text) {
    return ReadDbfNumber(text).value_or(0.0);
}

// A date from "YYYYMMDD" (also with '-' or '/' between the parts); nullopt when it is none.
std::optional<Date> ParseDbfDate(std::string_view text);

// Writes the number right-aligned in `width` characters with `decimals` decimals at `out` (a
// negative zero loses its sign); false, writing nothing, when it does not fit or is not finite.
bool FixedNumberInto(double v, int width, int decimals, char* out);

}  // namespace torv
