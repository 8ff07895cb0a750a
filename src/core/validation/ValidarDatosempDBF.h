#pragma once
// Stage-1 validator of the employer table DATOSEMP: six record rules over the employer code,
// name, address fields and CUIT, against the run's employer code and CUIT.

#include <array>
#include <string>

#include "validation/ValidadorConReglas.h"

namespace torv {

class ValidarDatosempDBF : public ValidadorConReglas<ValidarDatosempDBF, 6> {
public:
    ValidarDatosempDBF();

    void Cod_Emp(std::string valor) { cod_emp_ = std::move(valor); }
    void Nu_Cuit(std::string valor) { nu_cuit_ = std::move(valor); }

    std::string Tabla() override { return "DATOSEMP"; }
    static const TablaLayout& Layout() { return LayoutDatosemp(); }

private:
    friend class ValidadorConReglas<ValidarDatosempDBF, 6>;
    static const std::array<Regla, 6> kReglas;

    std::string cod_emp_;
    std::string nu_cuit_;
};

}  // namespace torv
