/*
 * Formats numbers, dates and times by the settings held in a Regional. A private pattern expander
 * turns runs of d, M, y, H, h, m and s into zero-padded numbers, and the date and time methods
 * feed it the short-date or time pattern with the unused fields set to zero. Agrupado builds a
 * grouped number by hand from fixed-point printf output, using only the separators held in the
 * struct.
 */
#include "base/Regional.h"

#include <cmath>
#include <cstdio>

namespace torv {
namespace {

// Expands d/dd, M/MM, yy/yyyy (and H/HH, h/hh, m/mm, s/ss) in a pattern.
std::string Expand(const std::string& pattern, int year, int month, int day, int hour, int minute,
                   int second) {
    std::string out;
    // Each pass takes a whole run of one repeated letter, so "dd" is one field, and "ddd" is also
    // one field printed with two digits.
    for (std::size_t i = 0; i < pattern.size();) {
        const char c = pattern[i];
        std::size_t run = 1;
        while (i + run < pattern.size() && pattern[i + run] == c) ++run;
        int value = -1;
        switch (c) {
            case 'd':
                value = day;
                break;
            case 'M':
                value = month;
                break;
            case 'y':
                // One or two y give the year modulo 100. Three or more give the full year, padded
                // to four digits: 2024 gives "24" with "yy" and "2024" with "yyyy".
                value = run <= 2 ? year % 100 : year;
                break;
            case 'H':
                value = hour;
                break;
            case 'h':
                value = hour % 12 == 0 ? 12 : hour % 12;
                break;
            case 'm':
                value = minute;
                break;
            case 's':
                value = second;
                break;
            default:
                break;
        }
        // Any other character, separators such as '/' or ':' included, is copied with its whole
        // run unchanged.
        if (value < 0) {
            out.append(pattern, i, run);
        } else {
            char buf[16];
            // A single letter prints without padding (day 5 with "d" gives "5"). Two or more
            // letters pad to two digits ("05"), except a long year run, which pads to four.
            const int digits = c == 'y' && run > 2 ? 4 : static_cast<int>(run < 2 ? 1 : 2);
            std::snprintf(buf, sizeof buf, "%0*d", digits, value);
            out += buf;
        }
        i += run;
    }
    return out;
}

}  // namespace

// Item numbers outside these three give an empty string rather than failing.
std::string Regional::Informacion(int tipo) const {
    switch (tipo) {
        case 14:
            return std::string(1, decimal);
        case 15:
            return std::string(1, miles);
        case 31:
            return fecha_corta;
        default:
            return {};
    }
}

std::string Regional::Agrupado(double x, int decimales) const {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimales, std::fabs(x));
    const std::string fijo = buf;
    // With zero decimals printf writes no point, so the whole text is the integer part.
    const std::size_t punto = decimales > 0 ? fijo.find('.') : fijo.size();
    const std::string enteros = fijo.substr(0, punto);
    // The sign comes from x but is dropped when the rounded text is zero, so -0.004 with two
    // decimals gives "0,00", not "-0,00".
    std::string out = x < 0 && std::stod(fijo) != 0 ? "-" : "";
    for (std::size_t i = 0; i < enteros.size(); ++i) {
        // A separator goes before each digit that starts a group of three counted from the right:
        // "1234567" gives "1.234.567".
        if (i > 0 && (enteros.size() - i) % 3 == 0) out.push_back(miles);
        out.push_back(enteros[i]);
    }
    // The digits after the printf point follow the regional decimal separator.
    if (decimales > 0) out += decimal + fijo.substr(punto + 1);
    return out;
}

std::string Regional::FormatoFecha(const Date& d) const {
    return Expand(fecha_corta, d.year, d.month, d.day, 0, 0, 0);
}

std::string Regional::FormatoHora(int h, int m, int s) const {
    return Expand(hora, 0, 0, 0, h, m, s);
}

}  // namespace torv
