#pragma once
// An amount of money held exactly, as a whole number of billionths, so that sums of amounts carry
// no binary noise: 0.1 + 0.2 is 0.3 and a million lines with cents add up to whole cents. An
// amount read from a double takes the double's shortest decimal of at most 15 significant
// digits. Converts to the nearest double where a double is wanted.

#include <compare>
#include <string>

namespace torv {

class ImporteExacto {
public:
    ImporteExacto() = default;
    // `x` as its decimal of at most 15 significant digits, rounded to nine decimals half to
    // even; a value that is not finite reads as 0, one beyond 10^26 as 10^26.
    ImporteExacto(double x);

    ImporteExacto& operator+=(const ImporteExacto& otro) {
        unidades_ += otro.unidades_;
        return *this;
    }
    ImporteExacto& operator-=(const ImporteExacto& otro) {
        unidades_ -= otro.unidades_;
        return *this;
    }
    friend ImporteExacto operator+(ImporteExacto a, const ImporteExacto& b) { return a += b; }
    friend ImporteExacto operator-(ImporteExacto a, const ImporteExacto& b) { return a -= b; }
    friend bool operator==(const ImporteExacto&, const ImporteExacto&) = default;
    friend auto operator<=>(const ImporteExacto&, const ImporteExacto&) = default;

    // The nearest double.
    operator double() const;

    // The plain text form: no thousands separator, no padding, no trailing decimal zeros,
    // `separador` between whole and decimals ("8917371,15", "-0,5", "7").
    std::string Texto(char separador) const;

private:
    __extension__ typedef __int128 Unidades;
    Unidades unidades_ = 0;
};

}  // namespace torv
