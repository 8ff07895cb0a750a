#pragma once
// Stage-1 validator of the salary table SALARIO: thirteen record rules; every line must carry
// the run's period, liquidation number and types. Reading Tabla() fixes the allowed concept
// types for the run's employer (employer P10501 may also declare "DIP").

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "validation/ErroresGrales.h"
#include "validation/ValidadorConReglas.h"

namespace torv {

class ValidarSalarioPDBF : public ValidadorConReglas<ValidarSalarioPDBF, 13> {
public:
    ValidarSalarioPDBF();

    void Cod_Emp(std::string valor) { cod_emp_ = std::move(valor); }
    void Per_liq(std::string valor) { per_liq_ = std::move(valor); }
    void Tip_Liq(std::string valor) { tip_liq_ = std::move(valor); }
    void Tip_Djur(std::string valor) { tip_djur_ = std::move(valor); }
    void Num_Liq(const std::string& valor);

    std::string Tabla() override;
    static const TablaLayout& Layout() { return LayoutSalario(); }

private:
    friend class ValidadorConReglas<ValidarSalarioPDBF, 13>;
    static const std::array<Regla, 13> kReglas;

    // True when the type, upper-cased, is none of the allowed concept types.
    bool TipoErroneo(TextoCampo tipo) const;

    std::string cod_emp_;
    std::string per_liq_;
    std::string tip_liq_;
    std::string tip_djur_;
    double num_liq_ = 0;
    std::vector<std::string_view> tipos_concepto_;
};

}  // namespace torv
