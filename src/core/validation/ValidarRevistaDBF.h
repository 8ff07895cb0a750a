#pragma once
// Stage-1 validator of the employment-status table REVISTA: eighteen record rules over dates,
// framework, modality, grouping, categories, hours, payment form and school numbers, against
// the run's employer code and period ("YYYY/MM"); several rules depend on the employer.

#include <array>
#include <string>

#include "validation/ErroresGrales.h"
#include "validation/ValidadorConReglas.h"

namespace torv {

class ValidarRevistaDBF : public ValidadorConReglas<ValidarRevistaDBF, 18> {
public:
    ValidarRevistaDBF();

    void Cod_Emp(std::string valor) { cod_emp_ = std::move(valor); }
    void Per_liq(const std::string& valor);

    std::string Tabla() override { return "REVISTA"; }
    static const TablaLayout& Layout() { return LayoutRevista(); }

private:
    friend class ValidadorConReglas<ValidarRevistaDBF, 18>;
    static const std::array<Regla, 18> kReglas;

    std::string cod_emp_;
    Periodo periodo_;
};

}  // namespace torv
