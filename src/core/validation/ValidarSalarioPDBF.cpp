/*
 * Implements the SALARIO validator as a table of thirteen rules, each pairing a message with a
 * lambda that reads the current record through campos_ by Campo position and returns true when the
 * record breaks the rule. The run's values (employer, period, liquidation number and types) come
 * in through the setters before validation. Tabla() must run before the concept-type rule, since
 * it fills tipos_concepto_ from one of two code lists according to the employer. Net-pay lines
 * (concept type LIQ) are exempt from the employer-concept-code, description and zero-amount rules.
 */
#include "validation/ValidarSalarioPDBF.h"

#include "import/Layouts.h"
#include "validation/ErroresGrales.h"

namespace torv {
namespace {

// Field positions in the same order as kCampos: each enumerator indexes the name at its position,
// so both lists must change together.
enum Campo : std::size_t {
    CODEMP,
    PERLIQ,
    NUMLIQ,
    TIPOLIQ,
    TIPDJUR,
    NCARGO,
    CODCEMP,
    TIPCONC,
    DESCRI,
    IMPORTE,
    FORPAGO,
    ENCPREV,
    MODREV
};
// Field names handed to the base class; the rule lambdas refer to them only through the Campo
// positions above.
constexpr std::array<std::string_view, 13> kCampos{
    "CODEMP",  "PERLIQ", "NUMLIQ",  "TIPOLIQ", "TIPDJUR", "NCARGO", "CODCEMP",
    "TIPCONC", "DESCRI", "IMPORTE", "FORPAGO", "ENCPREV", "MODREV"};

// Concept types allowed for employer P10501: the common list below plus DIP.
constexpr std::array<std::string_view, 8> kTiposConDocentes{"RCA", "RSA", "AFA", "DES",
                                                            "DPS", "DIP", "DAS", "LIQ"};
constexpr std::array<std::string_view, 7> kTiposComunes{"RCA", "RSA", "AFA", "DES",
                                                        "DPS", "DAS", "LIQ"};

// True when `texto` upper-cased equals `codigo` (an upper-case ASCII code): only ASCII letters
// can upper-case into ASCII, so a byte-wise comparison decides.
bool IgualEnMayusculas(std::string_view texto, std::string_view codigo) {
    // Different lengths can never match, so the loop may index both views with the same i.
    if (texto.size() != codigo.size()) return false;
    for (std::size_t i = 0; i < texto.size(); ++i) {
        char c = texto[i];
        // Only a to z are raised; every other byte is compared as it is, so "liq" matches "LIQ"
        // but "LIQ " fails on size alone.
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if (c != codigo[i]) return false;
    }
    return true;
}

// A net-pay line: its concept type, upper-cased, is "LIQ".
bool EsLiquido(TextoCampo tipo) {
    // A null type is never net pay, so lines without a type get none of the net-pay exemptions.
    return tipo && IgualEnMayusculas(*tipo, "LIQ");
}

// Null, or differing from the run's value as text.
bool DistintoDe(TextoCampo valor, std::string_view esperado) {
    // Byte-exact comparison: case and any trailing space make the value differ from the run's.
    return !valor || *valor != esperado;
}

}  // namespace

using V = ValidarSalarioPDBF;

// One row per rule, in rule order.
const std::array<V::Regla, 13> V::kReglas{{
    {"Código de Empleador erróneo o inexistente",
     [](const V& v, const RecordSet& r) {
         return Emp_Erroneo(v.campos_.Texto(r, CODEMP), v.cod_emp_);
     }},
    {"Período liquidado erróneo o no informado",
     [](const V& v, const RecordSet& r) {
         return DistintoDe(v.campos_.Texto(r, PERLIQ), v.per_liq_);
     }},
    {"Nº de Liquidación erróneo o no informado",
     [](const V& v, const RecordSet& r) {
         const NumeroCampo numero = v.campos_.Numero(r, NUMLIQ);
         // A null number, or any value other than the one Num_Liq parsed, breaks the rule;
         // num_liq_ stays 0 until Num_Liq is called.
         return !numero || *numero != v.num_liq_;
     }},
    {"Tipo de Liquidación errónea o no informada",
     [](const V& v, const RecordSet& r) {
         return DistintoDe(v.campos_.Texto(r, TIPOLIQ), v.tip_liq_);
     }},
    {"Tipo de Declaración Jurada errónea o no informada",
     [](const V& v, const RecordSet& r) {
         return DistintoDe(v.campos_.Texto(r, TIPDJUR), v.tip_djur_);
     }},
    {"Número de cargo erróneo o no informado",
     [](const V& v, const RecordSet& r) {
         const NumeroCampo cargo = v.campos_.Numero(r, NCARGO);
         // Zero and negative job numbers break the rule as well as a missing one.
         return !cargo || *cargo <= 0;
     }},
    {"Código de Concepto del Empleador inexistente",
     [](const V& v, const RecordSet& r) {
         // A missing employer concept code is an error only on lines that are not net pay.
         return v.campos_.Nulo(r, CODCEMP) && !EsLiquido(v.campos_.Texto(r, TIPCONC));
     }},
    {"Tipo de Concepto inexistente o erróneo",
     [](const V& v, const RecordSet& r) { return v.TipoErroneo(v.campos_.Texto(r, TIPCONC)); }},
    {"Descripción del Concepto inexistente",
     [](const V& v, const RecordSet& r) {
         return v.campos_.Nulo(r, DESCRI) && !EsLiquido(v.campos_.Texto(r, TIPCONC));
     }},
    {"Concepto informado en cero o nulo",
     [](const V& v, const RecordSet& r) {
         const NumeroCampo importe = v.campos_.Numero(r, IMPORTE);
         // A null amount always breaks the rule; a zero amount only on lines other than net pay,
         // so a LIQ line may be 0.
         return !importe || (*importe == 0 && !EsLiquido(v.campos_.Texto(r, TIPCONC)));
     }},
    {"Forma de Pago errónea o inexistente",
     [](const V& v, const RecordSet& r) {
         return Pieza_Erronea(v.campos_.Texto(r, FORPAGO), "MQJD");
     }},
    {"Encuadre Previsional no informado o mal informado",
     [](const V& v, const RecordSet& r) {
         // ENCPREV is taken as an owned optional string because Encuadre_Erroneo takes that type;
         // MODREV and the employer code also decide the result.
         const std::optional<std::string> encprev = v.campos_.TextoCopia(r, ENCPREV);
         return Encuadre_Erroneo(encprev, v.campos_.Texto(r, MODREV), v.cod_emp_);
     }},
    {"Modalidad de Revista no informada o mal informada",
     [](const V& v, const RecordSet& r) {
         return Pieza_Erronea(v.campos_.Texto(r, MODREV), "PTRCHIX");
     }},
}};

// Only the field list goes to the base here; the run's values arrive later through the setters.
ValidarSalarioPDBF::ValidarSalarioPDBF() : ValidadorConReglas(kCampos) {}

void ValidarSalarioPDBF::Num_Liq(const std::string& valor) {
    // Parsed once here so the liquidation-number rule compares numbers, not text.
    num_liq_ = ValorNumerico(valor);
}

std::string ValidarSalarioPDBF::Tabla() {
    // The list is rechosen on each call, so Tabla() must follow Cod_Emp and precede the rules; the
    // views point into the constant arrays above, which live for the whole program.
    if (cod_emp_ == "P10501") {
        tipos_concepto_.assign(kTiposConDocentes.begin(), kTiposConDocentes.end());
    } else {
        tipos_concepto_.assign(kTiposComunes.begin(), kTiposComunes.end());
    }
    return "SALARIO";
}

bool ValidarSalarioPDBF::TipoErroneo(TextoCampo tipo) const {
    // Until Tabla() has filled the list it is empty, and then every type, present or not, counts
    // as erroneous.
    if (!tipo) return true;
    for (const std::string_view codigo : tipos_concepto_) {
        if (IgualEnMayusculas(*tipo, codigo)) return false;
    }
    return true;
}

}  // namespace torv
