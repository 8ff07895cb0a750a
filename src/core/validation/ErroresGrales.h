#pragma once
// Stateless rules shared by the table validators and the employer record: employer code,
// document type, pension framework, blank field, CUIT/CUIL with its modulo-11 check digit, and
// the character test of free-text fields. They take field values as read from a table (a field
// may have no value) and never write anything.

#include <optional>
#include <span>
#include <string_view>

#include "base/ValorNumerico.h"
#include "base/Value.h"

namespace torv {

// A field as the rules read it: nullopt when the field has no value.
using TextoCampo = std::optional<std::string_view>;
using NumeroCampo = std::optional<double>;

// True when the value is null or blank after trimming, or, as stored, differs from `esperado`.
bool Emp_Erroneo(TextoCampo valor, std::string_view esperado);

// True when the value is null, or its text (the number in its plain form) does not occur
// inside "125678".
bool TipoDoc_Erroneo(NumeroCampo valor);

// True when ENCPREV or MODREV is null, or the pair is not allowed for the run's employer
// (framework 1 to 13 and 15 to 19; 12 only for P60004, 18 only for P40101 and P40105; 6 to 9
// not with modality C).
bool Encuadre_Erroneo(TextoCampo encprev, TextoCampo modrev, std::string_view cod_emp);

// `marca` when the value is null or blank after trimming; otherwise false.
bool Blanco_Marca(TextoCampo valor, bool marca);

// True when the identifier is present, at least 11 characters long once trimmed, starts with one
// of `prefijos`, carries the document number (present, not below `minimo`) as characters 3 to
// 10 written with eight digits, and has a right check digit.
bool Cuil_Ok(TextoCampo identificador, NumeroCampo documento,
             std::span<const std::string_view> prefijos, double minimo);

// True when `prefijo` equals no entry of `prefijos`.
bool Prefijo_Ausente(std::string_view prefijo, std::span<const std::string_view> prefijos);

// Modulo 11 over the first ten characters with the weights 5432765432 (a non-digit counts 0);
// true when the resulting digit (11 and 10 become 0) equals the number value of the rest.
bool Digito_Ok(std::string_view identificador);

// True when a free text holds a character that cannot travel in the fixed-width files: a
// control character (below code 32, or a code Windows-1252 leaves unassigned) or a character
// outside Windows-1252. Null and blank values pass.
bool Caracteres_Erroneos(TextoCampo valor);

// True when the value is null or empty, or, in upper case, does not occur inside `permitidos`
// (a one-letter value must be one of its letters).
bool Pieza_Erronea(TextoCampo valor, std::string_view permitidos);

// A liquidated period "YYYY/MM": the year is the number value of characters 1 to 4, the month
// that of the characters from 6 on.
struct Periodo {
    int anio = 0;
    int mes = 0;
};
Periodo LeerPeriodo(std::string_view per_liq);

// Years from a date's year and month to the period (days ignored): below 0 exactly when the
// date's month is after the period's.
double Transcurrido(const Date& fecha, const Periodo& periodo);

}  // namespace torv
