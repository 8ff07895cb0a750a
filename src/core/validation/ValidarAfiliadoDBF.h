#pragma once
// Stage-1 validator of the affiliate table AFILIADO: fourteen record rules over identity,
// personal and family data, against the run's employer code and period ("YYYY/MM").

#include <array>
#include <string>

#include "validation/ErroresGrales.h"
#include "validation/ValidadorConReglas.h"

namespace torv {

class ValidarAfiliadoDBF : public ValidadorConReglas<ValidarAfiliadoDBF, 14> {
public:
    ValidarAfiliadoDBF();

    void Cod_Emp(std::string valor) { cod_emp_ = std::move(valor); }
    void Per_liq(const std::string& valor);

    std::string Tabla() override { return "AFILIADO"; }
    static const TablaLayout& Layout() { return LayoutAfiliado(); }

private:
    friend class ValidadorConReglas<ValidarAfiliadoDBF, 14>;
    static const std::array<Regla, 14> kReglas;

    std::string cod_emp_;
    Periodo periodo_;
};

}  // namespace torv
