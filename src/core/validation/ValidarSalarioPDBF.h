#pragma once
// Stage-1 validator of the salary table SALARIO: thirteen record rules; every line must carry
// the run's period, liquidation number and types. Reading Tabla() fixes the allowed concept
// types for the run's employer (employer P10501 may also declare "DIP").

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "validation/CamposLigados.h"
#include "validation/ErroresGrales.h"
#include "validation/ValidadorTabla.h"

namespace torv {

class ValidarSalarioPDBF : public ValidadorTabla {
public:
    ValidarSalarioPDBF();

    void Cod_Emp(std::string valor) { cod_emp_ = std::move(valor); }
    void Per_liq(std::string valor) { per_liq_ = std::move(valor); }
    void Tip_Liq(std::string valor) { tip_liq_ = std::move(valor); }
    void Tip_Djur(std::string valor) { tip_djur_ = std::move(valor); }
    void Num_Liq(const std::string& valor);

    std::string Tabla() override;
    const std::vector<std::string>& Estructura() const override;
    int Items() const override { return 13; }
    bool Errores(int j, const RecordSet& registros) override;
    std::string_view Leyenda(int j) const override;
    void Preparar(const RecordSet& registros) override { campos_.Ligar(registros); }

private:
    // One record rule: its text and the test that fails it.
    struct Regla {
        std::string_view texto;
        bool (*falla)(const ValidarSalarioPDBF& v, const RecordSet& r);
    };
    static const std::array<Regla, 13> kReglas;

    // True when the type, upper-cased, is none of the allowed concept types.
    bool TipoErroneo(TextoCampo tipo) const;

    std::string cod_emp_;
    std::string per_liq_;
    std::string tip_liq_;
    std::string tip_djur_;
    double num_liq_ = 0;
    std::vector<std::string_view> tipos_concepto_;
    CamposLigados<13> campos_;
};

}  // namespace torv
