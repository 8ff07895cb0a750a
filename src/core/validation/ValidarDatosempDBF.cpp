/*
 * Six DATOSEMP rules in kReglas read fields bound by name through kCampos, whose order must match
 * the Campo enumeration. Cod_Emp and Nu_Cuit store the values that rules 1 and 6 compare with, and
 * both start empty.
 */
#include "validation/ValidarDatosempDBF.h"

#include <array>

#include "base/Text.h"
#include "import/Layouts.h"
#include "validation/ErroresGrales.h"

namespace torv {
namespace {

enum Campo : std::size_t { CODEMP, NOMEMP, DOMICILIO, LOCALIDAD, CODPOSTAL, NCUIT };
constexpr std::array<std::string_view, 6> kCampos{"CODEMP",    "NOMEMP",    "DOMICILIO",
                                                  "LOCALIDAD", "CODPOSTAL", "NCUIT"};
// The two-digit starts a company CUIT may have.
constexpr std::array<std::string_view, 7> kPrefijosEmpresa{"30", "33", "34", "35",
                                                           "36", "37", "38"};

}  // namespace

using V = ValidarDatosempDBF;

// One row per rule, in rule order.
const std::array<V::Regla, 6> V::kReglas{{
    {"Código de Empleador erróneo o inexistente",
     [](const V& v, const RecordSet& r) {
         return Emp_Erroneo(v.campos_.Texto(r, CODEMP), v.cod_emp_);
     }},
    {"Nombre del Empleador inexistente o posee caracteres no válidos",
     [](const V& v, const RecordSet& r) { return Blanco_Marca(v.campos_.Texto(r, NOMEMP), true); }},
    {"Caracteres no válidos en Domicilio",
     [](const V& v, const RecordSet& r) {
         return Caracteres_Erroneos(v.campos_.Texto(r, DOMICILIO));
     }},
    {"Caracteres no válidos en Localidad",
     [](const V& v, const RecordSet& r) {
         return Caracteres_Erroneos(v.campos_.Texto(r, LOCALIDAD));
     }},
    {"Caracteres no válidos en Código Postal",
     [](const V& v, const RecordSet& r) {
         return Caracteres_Erroneos(v.campos_.Texto(r, CODPOSTAL));
     }},
    {"Nº de C.U.I.T. erróneo o inexistente",
     [](const V& v, const RecordSet& r) {
         const TextoCampo cuit = v.campos_.Texto(r, NCUIT);
         // The CUIT must first equal the run's CUIT exactly as stored. A missing or blank value
         // stops here, so *cuit below always holds a value.
         if (Emp_Erroneo(cuit, v.nu_cuit_)) return true;
         // The document comes from the CUIT itself: characters 3 to 10 "01234567" give 1234567,
         // which Cuil_Ok writes back as "01234567". All zeros give 0 and fail the minimum of 1.
         const NumeroCampo documento = ValorNumerico(CharSubstr(*cuit, 2, 8));
         return !Cuil_Ok(cuit, documento, kPrefijosEmpresa, 1);
     }},
}};

ValidarDatosempDBF::ValidarDatosempDBF() : ValidadorConReglas(kCampos) {}

}  // namespace torv
