#pragma once
// The one number reader of texts: the number value of a text as VAL reads it. Blanks anywhere
// are skipped, then an optional sign, digits with an optional decimal point and an optional
// exponent (E or D); reading stops at the first character that cannot continue the number; a
// text without digits is 0.

#include <string_view>

namespace torv {

double ValorNumerico(std::string_view texto);

}  // namespace torv
