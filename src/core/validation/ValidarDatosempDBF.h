#pragma once
// Stage-1 validator of the employer table DATOSEMP: six record rules over the employer code,
// name, address fields and CUIT, against the run's employer code and CUIT.

#include <array>
#include <string>

#include "validation/CamposLigados.h"
#include "validation/ValidadorTabla.h"

namespace torv {

class ValidarDatosempDBF : public ValidadorTabla {
public:
    ValidarDatosempDBF();

    void Cod_Emp(std::string valor) { cod_emp_ = std::move(valor); }
    void Nu_Cuit(std::string valor) { nu_cuit_ = std::move(valor); }

    std::string Tabla() override { return "DATOSEMP"; }
    const std::vector<std::string>& Estructura() const override;
    int Items() const override { return 6; }
    bool Errores(int j, const RecordSet& registros) override;
    std::string_view Leyenda(int j) const override;
    void Preparar(const RecordSet& registros) override { campos_.Ligar(registros); }

private:
    // One record rule: its text and the test that fails it.
    struct Regla {
        std::string_view texto;
        bool (*falla)(const ValidarDatosempDBF& v, const RecordSet& r);
    };
    static const std::array<Regla, 6> kReglas;

    std::string cod_emp_;
    std::string nu_cuit_;
    CamposLigados<6> campos_;
};

}  // namespace torv
