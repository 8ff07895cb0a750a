#include "import/LecturaCampos.h"

#include <cstdlib>
#include <string>

namespace torv {
namespace {

constexpr int kDigitosExactos = 18;

bool EsDigito(char c) {
    return c >= '0' && c <= '9';
}

bool Bisiesto(int anio) {
    return (anio % 4 == 0 && anio % 100 != 0) || anio % 400 == 0;
}

int DiasDelMes(int anio, int mes) {
    static constexpr int kDias[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return mes == 2 && Bisiesto(anio) ? 29 : kDias[mes - 1];
}

// Reads 1 to `maximo` digits at `pos`; -1 when there are none or too many.
int Entero(std::string_view t, std::size_t& pos, std::size_t maximo) {
    int valor = 0;
    std::size_t n = 0;
    while (pos < t.size() && EsDigito(t[pos])) {
        if (++n > maximo) return -1;
        valor = valor * 10 + (t[pos] - '0');
        ++pos;
    }
    return n == 0 ? -1 : valor;
}

}  // namespace

NumeroLeido LeerNumero(std::string_view texto) {
    static constexpr double kPotencias[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,
                                            1e7,  1e8,  1e9,  1e10, 1e11, 1e12, 1e13,
                                            1e14, 1e15, 1e16, 1e17, 1e18};
    NumeroLeido r;
    const char* p = texto.data();
    const char* const fin = p + texto.size();
    while (p < fin && *p == ' ') ++p;
    bool negativo = false;
    if (p < fin && (*p == '-' || *p == '+')) {
        negativo = *p == '-';
        ++p;
    }
    const char* const desde = p;
    std::uint64_t mantisa = 0;  // wraps past 19 digits; then the slow reading takes over
    int digitos = 0;
    int escala = 0;
    bool punto = false;
    for (; p < fin; ++p) {
        const auto d = static_cast<unsigned>(static_cast<unsigned char>(*p)) - '0';
        if (d < 10) {
            mantisa = mantisa * 10 + d;
            ++digitos;
            if (punto) ++escala;
        } else if (*p == '.' && !punto) {
            punto = true;
        } else {
            break;
        }
    }
    if (digitos > kDigitosExactos) {
        r.exacto = false;
        r.valor = std::strtod(std::string(desde, p).c_str(), nullptr);
    } else {
        r.mantisa = static_cast<std::int64_t>(mantisa);
        r.escala = escala;
        r.valor = static_cast<double>(mantisa) / kPotencias[escala];
    }
    if (negativo) {
        r.mantisa = -r.mantisa;
        r.valor = -r.valor;
    }
    if (r.valor == 0) r.valor = 0;  // no negative zero
    return r;
}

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
    if (anio < 0 || pos != t.size() || pos - antes != 4) return std::nullopt;
    if (anio < 100 || mes < 1 || mes > 12 || dia < 1 || dia > DiasDelMes(anio, mes)) {
        return std::nullopt;
    }
    return Date{anio, mes, dia};
}

}  // namespace torv
