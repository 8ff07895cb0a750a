#include "declaration/ImporteExacto.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace torv {
namespace {

constexpr int kDecimales = 9;

}  // namespace

ImporteExacto::ImporteExacto(double x) {
    if (!std::isfinite(x) || x == 0.0) return;
    // 15 significant digits: "d.dddddddddddddde+XX".
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.14e", std::fabs(x));
    const char* e = buf;
    while (*e != 'e') ++e;
    const int exponente = std::atoi(e + 1);
    if (exponente > 25) {
        // Far beyond any amount: held as the largest one, never as an overflow.
        Unidades tope = 1;
        for (int k = 0; k < 26 + kDecimales; ++k) tope *= 10;
        unidades_ = x < 0 ? -tope : tope;
        return;
    }
    // The digits are d.ddd...: digit i (from 0) is worth 10^(exponente - i); in billionths,
    // 10^(exponente - i + 9).
    Unidades valor = 0;
    int resto = -1;          // the first digit below a billionth, -1 when none
    bool mas_resto = false;  // a nonzero digit after it
    int i = 0;
    for (const char* p = buf; p != e; ++p) {
        if (*p == '.') continue;
        const int digito = *p - '0';
        const int lugar = exponente - i + kDecimales;
        if (lugar >= 0) {
            Unidades potencia = 1;
            for (int k = 0; k < lugar; ++k) potencia *= 10;
            valor += digito * potencia;
        } else if (resto < 0) {
            resto = lugar == -1 ? digito : 0;
            mas_resto = lugar < -1 && digito != 0;
        } else {
            mas_resto = mas_resto || digito != 0;
        }
        ++i;
    }
    if (resto > 5 || (resto == 5 && (mas_resto || valor % 2 == 1))) ++valor;
    unidades_ = x < 0 ? -valor : valor;
}

ImporteExacto::operator double() const {
    return std::strtod(Texto('.').c_str(), nullptr);
}

std::string ImporteExacto::Texto(char separador) const {
    Unidades v = unidades_ < 0 ? -unidades_ : unidades_;
    std::string digitos;
    do {
        digitos.insert(digitos.begin(), static_cast<char>('0' + static_cast<int>(v % 10)));
        v /= 10;
    } while (v != 0);
    if (digitos.size() <= kDecimales) {
        digitos.insert(0, kDecimales + 1 - digitos.size(), '0');
    }
    std::string entera = digitos.substr(0, digitos.size() - kDecimales);
    std::string fraccion = digitos.substr(digitos.size() - kDecimales);
    while (!fraccion.empty() && fraccion.back() == '0') fraccion.pop_back();
    std::string texto = unidades_ < 0 ? "-" : "";
    texto += entera;
    if (!fraccion.empty()) texto += separador + fraccion;
    return texto;
}

}  // namespace torv
