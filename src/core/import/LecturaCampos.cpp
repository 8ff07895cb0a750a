/*
 * Turns a day/month/year text into a Date. It trims surrounding blanks, reads each part with a
 * digit-run reader that rejects empty or overlong runs, and checks the month and day against the
 * Gregorian calendar, leap years included.
 */
#include "import/LecturaCampos.h"

namespace torv {
namespace {

bool EsDigito(char c) {
    return c >= '0' && c <= '9';
}

// Gregorian rule: 1900 is not a leap year, 2000 is.
bool Bisiesto(int anio) {
    return (anio % 4 == 0 && anio % 100 != 0) || anio % 400 == 0;
}

int DiasDelMes(int anio, int mes) {
    static constexpr int kDias[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Only called with a month from 1 to 12; LeerFecha checks the month first, so the index stays
    // inside kDias.
    return mes == 2 && Bisiesto(anio) ? 29 : kDias[mes - 1];
}

// Reads 1 to `maximo` digits at `pos`; -1 when there are none or too many.
int Entero(std::string_view t, std::size_t& pos, std::size_t maximo) {
    int valor = 0;
    std::size_t n = 0;
    while (pos < t.size() && EsDigito(t[pos])) {
        // Stops with -1 as soon as a run passes `maximo` digits, so the value never exceeds four
        // digits and cannot overflow an int.
        if (++n > maximo) return -1;
        valor = valor * 10 + (t[pos] - '0');
        ++pos;
    }
    return n == 0 ? -1 : valor;
}

}  // namespace

std::optional<Date> LeerFecha(std::string_view texto) {
    std::size_t a = 0;
    std::size_t b = texto.size();
    while (a < b && texto[a] == ' ') ++a;
    while (b > a && texto[b - 1] == ' ') --b;
    const std::string_view t = texto.substr(a, b - a);
    std::size_t pos = 0;
    const int dia = Entero(t, pos, 2);
    if (dia < 0 || pos >= t.size() || t[pos++] != '/') return std::nullopt;
    const int mes = Entero(t, pos, 2);
    if (mes < 0 || pos >= t.size() || t[pos++] != '/') return std::nullopt;
    const std::size_t antes = pos;
    const int anio = Entero(t, pos, 4);
    // The year must be exactly four digits and end the text: "1/2/80" and "01/02/1980x" both read
    // no value.
    if (anio < 0 || pos != t.size() || pos - antes != 4) return std::nullopt;
    // A four-digit year below 100, such as "01/01/0099", is refused.
    if (anio < 100 || mes < 1 || mes > 12 || dia < 1 || dia > DiasDelMes(anio, mes)) {
        return std::nullopt;
    }
    return Date{anio, mes, dia};
}

}  // namespace torv
