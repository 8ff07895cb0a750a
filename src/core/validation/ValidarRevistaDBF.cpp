/*
 * Eighteen REVISTA rules in kReglas, each reading the current record through campos_ by Campo
 * index; kCampos must keep the enumeration's order. Several rules depend on the run's employer
 * code (framework, working hours, school numbers) and several on the period (entry, leaving and
 * possession dates). Cod_Emp and Per_liq must therefore be set before records are checked. Dates
 * meet the period by year and month only, through Transcurrido.
 */
#include "validation/ValidarRevistaDBF.h"

#include "base/Text.h"
#include "import/Layouts.h"

namespace torv {
namespace {

enum Campo : std::size_t {
    CODEMP,
    TIPODOC,
    NRODOC,
    NROLEG,
    FINGEMP,
    FECBAJA,
    ENCPREV,
    MODREV,
    AGRUP,
    CATRE,
    CATFU,
    FECPOS,
    REGH,
    FORPAGO,
    NCARGO,
    NDIPREGEP,
    NCUE,
    CUIL
};
constexpr std::array<std::string_view, 18> kCampos{
    "CODEMP", "TIPODOC", "NRODOC", "NROLEG", "FINGEMP", "FECBAJA", "ENCPREV",   "MODREV", "AGRUP",
    "CATRE",  "CATFU",   "FECPOS", "REGH",   "FORPAGO", "NCARGO",  "NDIPREGEP", "NCUE",   "CUIL"};
constexpr std::array<std::string_view, 4> kPrefijosPersona{"20", "23", "24", "27"};
// Compared as code points, so Ñ and º are one character each.
constexpr std::u32string_view kCaracteresCategoria = U"0123456789ABCDEFGHIJKLMNÑOPQRSTUVWXYZ-º ";

// A date that is missing, before 1940 or after the period's month.
bool FechaErronea(const std::optional<Date>& fecha, const Periodo& periodo) {
    // A date in the period's own month gives 0 and passes; one month later gives a negative value
    // and fails.
    return !fecha || fecha->year < 1940 || Transcurrido(*fecha, periodo) < 0;
}

// A leaving date, when there is one with a date of entry, may not be after the period's month
// nor before the date of entry.
bool BajaErronea(const std::optional<Date>& ingreso, const std::optional<Date>& baja,
                 const Periodo& periodo) {
    // Missing dates give no finding here; a missing entry date is reported by rule 5.
    if (!ingreso || !baja) return false;
    return Transcurrido(*baja, periodo) < 0 || *baja < *ingreso;
}

// A category: digits, capital letters with Ñ, hyphen, ordinal sign and blank, once trimmed and
// upper-cased.
bool CategoriaErronea(TextoCampo categoria) {
    // Lower-case letters pass because the text is upper-cased first, and interior blanks pass, so
    // "a 1" is accepted.
    if (!categoria || Trim(*categoria).empty()) return true;
    for (const char32_t c : Utf8ToUtf32(ToUpper(Trim(*categoria)))) {
        if (kCaracteresCategoria.find(c) == std::u32string_view::npos) return true;
    }
    return false;
}

bool EsAlguno(std::string_view codigo, std::initializer_list<std::string_view> codigos) {
    for (const std::string_view c : codigos) {
        if (c == codigo) return true;
    }
    return false;
}

// Working hours: employers "M..." need some hours (or framework 6); the others one of the
// usual regimes, or an exception of their employer or framework.
bool HorarioErroneo(NumeroCampo regh, TextoCampo encprev, std::string_view cod_emp) {
    if (!regh || !encprev) return true;
    const double horas = *regh;
    const double encuadre = ValorNumerico(*encprev);
    // For employers whose code starts with M, any positive hours pass, and so does framework 6
    // with any hours.
    if (!cod_emp.empty() && cod_emp.front() == 'M') return !(horas > 0 || encuadre == 6);
    // For the other employers, one of these values passes whatever the framework.
    for (const double h : {21, 24, 28, 30, 35, 36, 40, 42, 44, 45, 48}) {
        if (horas == h) return false;
    }
    if ((horas == 25 || horas == 34) && EsAlguno(cod_emp, {"P10605", "P40103"})) return false;
    // Framework 9 accepts any hours, 0 included.
    if (encuadre == 9) return false;
    // Example: 20 hours with framework 2 passes for P40101 and P40105 but fails for any other code
    // not starting with M.
    if ((encuadre == 2 || encuadre == 4) && EsAlguno(cod_emp, {"P40101", "P40105"})) return false;
    return true;
}

// A school number must be above 0 for the employers that declare schools, 0 for the others.
bool NumeroEscuelaErroneo(NumeroCampo numero, bool con_escuelas) {
    // A missing or negative number always fails. Then employers with schools need above 0 and the
    // others exactly 0: 0 with con_escuelas true fails.
    if (!numero || *numero < 0) return true;
    return con_escuelas ? *numero == 0 : *numero > 0;
}

}  // namespace

using V = ValidarRevistaDBF;

// One row per rule, in rule order.
const std::array<V::Regla, 18> V::kReglas{{
    {"Código de Empleador erróneo o inexistente",
     [](const V& v, const RecordSet& r) {
         return Emp_Erroneo(v.campos_.Texto(r, CODEMP), v.cod_emp_);
     }},
    {"Tipo de Documento no informado o mal informado",
     [](const V& v, const RecordSet& r) { return TipoDoc_Erroneo(v.campos_.Numero(r, TIPODOC)); }},
    {"Número de documento dudoso o no informado",
     [](const V& v, const RecordSet& r) {
         const NumeroCampo documento = v.campos_.Numero(r, NRODOC);
         return !documento || *documento < 1000;
     }},
    {"Nº de Legajo Inexistente",
     [](const V& v, const RecordSet& r) { return Blanco_Marca(v.campos_.Texto(r, NROLEG), true); }},
    {"Fecha de Ingreso del Empleador inexistente o dudosa",
     [](const V& v, const RecordSet& r) {
         return FechaErronea(v.campos_.Fecha(r, FINGEMP), v.periodo_);
     }},
    {"Fecha de Baja dudosa",
     [](const V& v, const RecordSet& r) {
         return BajaErronea(v.campos_.Fecha(r, FINGEMP), v.campos_.Fecha(r, FECBAJA), v.periodo_);
     }},
    {"Encuadre Previsional no informado o mal informado",
     [](const V& v, const RecordSet& r) {
         // ENCPREV is read as an owned copy. The optional string becomes the view Encuadre_Erroneo
         // reads, valid while `encprev` lives through this call.
         const std::optional<std::string> encprev = v.campos_.TextoCopia(r, ENCPREV);
         return Encuadre_Erroneo(encprev, v.campos_.Texto(r, MODREV), v.cod_emp_);
     }},
    {"Modalidad de Revista no informada o mal informada",
     [](const V& v, const RecordSet& r) {
         return Pieza_Erronea(v.campos_.Texto(r, MODREV), "PTRCHIX");
     }},
    {"Agrupamiento no informado o mal informado",
     [](const V& v, const RecordSet& r) {
         const TextoCampo agrupamiento = v.campos_.Texto(r, AGRUP);
         // Only AGRUP is trimmed before the piece test, so " s" passes here. A blank-padded MODREV
         // or FORPAGO value such as " P" matches no letter and fails.
         return Pieza_Erronea(agrupamiento ? TextoCampo(Trim(*agrupamiento)) : std::nullopt,
                              "SOATPJRBDNC");
     }},
    {"Categoría de Revista dudosa o no informada",
     [](const V& v, const RecordSet& r) { return CategoriaErronea(v.campos_.Texto(r, CATRE)); }},
    {"Categoría Funcional dudosa o no informada",
     [](const V& v, const RecordSet& r) { return CategoriaErronea(v.campos_.Texto(r, CATFU)); }},
    {"Fecha Posesión del cargo inexistente o dudosa",
     [](const V& v, const RecordSet& r) {
         return FechaErronea(v.campos_.Fecha(r, FECPOS), v.periodo_);
     }},
    {"Régimen Horario erróneo o inexistente",
     [](const V& v, const RecordSet& r) {
         return HorarioErroneo(v.campos_.Numero(r, REGH), v.campos_.Texto(r, ENCPREV), v.cod_emp_);
     }},
    {"Forma de Pago errónea o inexistente",
     [](const V& v, const RecordSet& r) {
         return Pieza_Erronea(v.campos_.Texto(r, FORPAGO), "MQJD");
     }},
    {"Número de Cargo erróneo o no informado",
     [](const V& v, const RecordSet& r) {
         const NumeroCampo cargo = v.campos_.Numero(r, NCARGO);
         // A missing, 0 or negative number fails.
         return !cargo || *cargo <= 0;
     }},
    {"Número Dipregep nulo, erróneo o no corresponde información",
     [](const V& v, const RecordSet& r) {
         // Only P40105 must give a DIPREGEP number; every other employer must give 0.
         return NumeroEscuelaErroneo(v.campos_.Numero(r, NDIPREGEP), v.cod_emp_ == "P40105");
     }},
    {"Número CUE nulo, erróneo o no corresponde información",
     [](const V& v, const RecordSet& r) {
         // CUE numbers are required for P40101 and P40105 and must be 0 for every other employer.
         return NumeroEscuelaErroneo(v.campos_.Numero(r, NCUE),
                                     EsAlguno(v.cod_emp_, {"P40101", "P40105"}));
     }},
    {"Número de CUIL erróneo o no informado",
     [](const V& v, const RecordSet& r) {
         // The same CUIL rule as in AFILIADO: person prefixes and a document of at least 1000.
         return !Cuil_Ok(v.campos_.Texto(r, CUIL), v.campos_.Numero(r, NRODOC), kPrefijosPersona,
                         1000);
     }},
}};

// Binds the eighteen field names to campos_ in Campo order.
ValidarRevistaDBF::ValidarRevistaDBF() : ValidadorConReglas(kCampos) {}

void ValidarRevistaDBF::Per_liq(const std::string& valor) {
    // Splits the "YYYY/MM" text into the year and month that rules 5, 6 and 12 compare against.
    periodo_ = LeerPeriodo(valor);
}

}  // namespace torv
