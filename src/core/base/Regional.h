#pragma once
// Regional settings the front end supplies: decimal separator and date forms. The CLI uses the
// conventions of es_AR (decimal comma, dd/mm/yyyy) so its output is the same on every machine.

#include <string>

#include "base/Value.h"

namespace torv {

struct Regional {
    char decimal = ',';
    char miles = '.';
    // Short date as a pattern of d, M, y (e.g. "dd/MM/yyyy"), and the time pattern with H/h,
    // m, s ("HH:mm:ss").
    std::string fecha_corta = "dd/MM/yyyy";
    std::string hora = "HH:mm:ss";

    // es_AR conventions.
    static Regional Argentina() { return {}; }

    // Locale information by the Windows item number: 14 is the decimal separator, 15 the
    // thousands separator, 31 the short date pattern; any other item gives "".
    std::string Informacion(int tipo) const;

    // x rounded to `decimales` decimals, thousands grouped with `miles` and the
    // regional decimal separator: Format(x, "###,###,##0.00") for decimales = 2.
    std::string Agrupado(double x, int decimales) const;

    std::string FormatoFecha(const Date& d) const;
    std::string FormatoHora(int hora, int minuto, int segundo) const;
};

}  // namespace torv
