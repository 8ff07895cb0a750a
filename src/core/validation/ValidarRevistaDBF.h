#pragma once
// Stage-1 validator of the employment-status table REVISTA: eighteen record rules over dates,
// framework, modality, grouping, categories, hours, payment form and school numbers, against
// the run's employer code and period ("YYYY/MM"); several rules depend on the employer.

#include <array>
#include <string>

#include "validation/CamposLigados.h"
#include "validation/ErroresGrales.h"
#include "validation/ValidadorTabla.h"

namespace torv {

class ValidarRevistaDBF : public ValidadorTabla {
public:
    ValidarRevistaDBF();

    void Cod_Emp(std::string valor) { cod_emp_ = std::move(valor); }
    void Per_liq(const std::string& valor);

    std::string Tabla() override { return "REVISTA"; }
    const std::vector<std::string>& Estructura() const override;
    int Items() const override { return 18; }
    bool Errores(int j, const RecordSet& registros) override;
    std::string_view Leyenda(int j) const override;
    void Preparar(const RecordSet& registros) override { campos_.Ligar(registros); }

private:
    // One record rule: its text and the test that fails it.
    struct Regla {
        std::string_view texto;
        bool (*falla)(const ValidarRevistaDBF& v, const RecordSet& r);
    };
    static const std::array<Regla, 18> kReglas;

    std::string cod_emp_;
    Periodo periodo_;
    CamposLigados<18> campos_;
};

}  // namespace torv
