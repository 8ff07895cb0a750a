#pragma once
// Stage-1 validator of the affiliate table AFILIADO: fourteen record rules over identity,
// personal and family data, against the run's employer code and period ("YYYY/MM").

#include <array>
#include <string>

#include "validation/CamposLigados.h"
#include "validation/ErroresGrales.h"
#include "validation/ValidadorTabla.h"

namespace torv {

class ValidarAfiliadoDBF : public ValidadorTabla {
public:
    ValidarAfiliadoDBF();

    void Cod_Emp(std::string valor) { cod_emp_ = std::move(valor); }
    void Per_liq(const std::string& valor);

    std::string Tabla() override { return "AFILIADO"; }
    const std::vector<std::string>& Estructura() const override;
    int Items() const override { return 14; }
    bool Errores(int j, const RecordSet& registros) override;
    std::string_view Leyenda(int j) const override;
    void Preparar(const RecordSet& registros) override { campos_.Ligar(registros); }

private:
    // One record rule: its text and the test that fails it.
    struct Regla {
        std::string_view texto;
        bool (*falla)(const ValidarAfiliadoDBF& v, const RecordSet& r);
    };
    static const std::array<Regla, 14> kReglas;

    std::string cod_emp_;
    Periodo periodo_;
    CamposLigados<14> campos_;
};

}  // namespace torv
