#pragma once
// How a fixed-width text field is read: numbers by the leading-number reading, dates as
// day/month/year. Both never fail: a text that is no number reads 0, one that is no real date
// reads no value.

#include <cstdint>
#include <optional>
#include <string_view>

#include "tables/Value.h"

namespace torv {

// A number read from the front of a text: its digits as an integer and how many of them stood
// after the decimal point. `exacto` is false when there were too many digits for the integer
// (then only `valor` holds the number).
struct NumeroLeido {
    std::int64_t mantisa = 0;
    int escala = 0;
    bool exacto = true;
    double valor = 0;
};

// Leading blanks are skipped, then an optional sign, digits and at most one decimal point;
// reading stops at the first character that cannot continue the number. Empty or non-numeric
// text reads 0.
NumeroLeido LeerNumero(std::string_view texto);
inline double ValorNumerico(std::string_view texto) {
    return LeerNumero(texto).valor;
}

// "dd/mm/yyyy" (a one-digit day or month and blanks around are accepted), years 100 to 9999;
// nullopt for anything that is not a real date (31/02/1980, blanks).
std::optional<Date> LeerFecha(std::string_view texto);

}  // namespace torv
