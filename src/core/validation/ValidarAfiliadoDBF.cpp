/*
 * Fourteen AFILIADO rules, one row each in kReglas, each reading its fields through campos_ by a
 * Campo index. kCampos lists the field names in exactly the enumeration's order, because a name's
 * position is the index the rules pass; a new field goes at the same position in both. Cod_Emp and
 * Per_liq must be set before records are checked. Rule 1 compares with the stored code, and rule 9
 * with the stored period, which starts as year 0, month 0.
 */
#include "validation/ValidarAfiliadoDBF.h"

#include "base/Text.h"
#include "import/Layouts.h"
#include "validation/ErroresGrales.h"

namespace torv {
namespace {

enum Campo : std::size_t {
    CODEMP,
    TIPODOC,
    NRODOC,
    CUIL,
    APENOM,
    DOMICILIO,
    LOCALIDAD,
    CODPOSTAL,
    FECNAC,
    NACIONA,
    SEXO,
    ESTCIVIL,
    ESTUAFI,
    PROFE
};
constexpr std::array<std::string_view, 14> kCampos{
    "CODEMP",    "TIPODOC", "NRODOC",  "CUIL", "APENOM",   "DOMICILIO", "LOCALIDAD",
    "CODPOSTAL", "FECNAC",  "NACIONA", "SEXO", "ESTCIVIL", "ESTUAFI",   "PROFE"};
// The two-digit starts a person's CUIL may have.
constexpr std::array<std::string_view, 4> kPrefijosPersona{"20", "23", "24", "27"};

// The name fails when missing, blank, holding a digit, or 3 characters or shorter once trimmed.
bool NombreErroneo(TextoCampo nombre) {
    if (!nombre) return true;
    const std::string_view t = Trim(*nombre);
    if (t.empty()) return true;
    if (t.find_first_of("0123456789") != std::string_view::npos) return true;
    // Counted in characters: a trimmed name of three letters fails and one of four passes, while a
    // digit anywhere fails.
    return CharCount(t) <= 3;
}

// The age at the period in whole years, from the period's year and month alone, must be 14 to
// 89.
bool EdadErronea(const std::optional<Date>& nacimiento, int anio_periodo, int mes_periodo) {
    if (!nacimiento) return true;
    // Only months count. With birth month 8, period month 3 and a period year 14 above the birth
    // year, one year is borrowed, giving 13 and a finding; period month 8 gives 14 and passes.
    const int anio = mes_periodo < nacimiento->month ? anio_periodo - 1 : anio_periodo;
    const int edad = anio - nacimiento->year;
    // Accepted ages run from 14 to 89.
    return !(edad > 13 && edad < 90);
}

}  // namespace

using V = ValidarAfiliadoDBF;

// One row per rule, in rule order.
const std::array<V::Regla, 14> V::kReglas{{
    {"Código de Empleador erróneo o inexistente",
     [](const V& v, const RecordSet& r) {
         return Emp_Erroneo(v.campos_.Texto(r, CODEMP), v.cod_emp_);
     }},
    {"Tipo de Documento no informado o mal informado",
     [](const V& v, const RecordSet& r) { return TipoDoc_Erroneo(v.campos_.Numero(r, TIPODOC)); }},
    {"Número de documento dudoso o no informado",
     [](const V& v, const RecordSet& r) {
         const NumeroCampo documento = v.campos_.Numero(r, NRODOC);
         // A missing document, or one below 1000, is doubtful; the same minimum applies to the
         // document inside the CUIL in rule 4.
         return !documento || *documento < 1000;
     }},
    {"Número de CUIL erróneo o no informado",
     [](const V& v, const RecordSet& r) {
         return !Cuil_Ok(v.campos_.Texto(r, CUIL), v.campos_.Numero(r, NRODOC), kPrefijosPersona,
                         1000);
     }},
    {"Nombre del Agente inexistente o posee caracteres no válidos",
     [](const V& v, const RecordSet& r) { return NombreErroneo(v.campos_.Texto(r, APENOM)); }},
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
    {"Fecha de Nacimiento errónea o dudosa",
     [](const V& v, const RecordSet& r) {
         return EdadErronea(v.campos_.Fecha(r, FECNAC), v.periodo_.anio, v.periodo_.mes);
     }},
    {"Nacionalidad errónea o no informada",
     [](const V& v, const RecordSet& r) {
         // A one-character value must be 1 or 2.
         return Pieza_Erronea(v.campos_.Texto(r, NACIONA), "12");
     }},
    {"Sexo no informado o mal informado",
     [](const V& v, const RecordSet& r) { return Pieza_Erronea(v.campos_.Texto(r, SEXO), "MFX"); }},
    {"Estado Civil no informado o mal informado",
     [](const V& v, const RecordSet& r) {
         return Pieza_Erronea(v.campos_.Texto(r, ESTCIVIL), "CSDVR");
     }},
    {"Estudios no informados o mal informados",
     [](const V& v, const RecordSet& r) {
         const NumeroCampo estudios = v.campos_.Numero(r, ESTUAFI);
         // A missing value, or one above 6, fails.
         return !estudios || *estudios > 6;
     }},
    {"Caracteres no válidos en Profesión",
     [](const V& v, const RecordSet& r) { return Caracteres_Erroneos(v.campos_.Texto(r, PROFE)); }},
}};

// Binds the fourteen field names to campos_; the rule rows themselves are static and shared by
// every instance.
ValidarAfiliadoDBF::ValidarAfiliadoDBF() : ValidadorConReglas(kCampos) {}

void ValidarAfiliadoDBF::Per_liq(const std::string& valor) {
    periodo_ = LeerPeriodo(valor);
}

}  // namespace torv
