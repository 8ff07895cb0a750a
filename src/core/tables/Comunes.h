#pragma once
// Small helpers shared by forms and classes: key filters, the report text encoding of the
// declaration report and the receipt, the progress counter and the table-count record.

#include <cstdint>
#include <string>
#include <string_view>

namespace torv {

class FormularioTrabajo;

// The key filter of an entry box: swallows (0) a key not in `permitidos` (backspace, 8, always
// passes); turns a full stop (46) into the first character of `reemplazo` when it is given.
// Returns the resulting key code as text.
std::string FiltroTeclas(std::string_view permitidos, int& codigo, std::string_view reemplazo);

// The upper-case form of a key code of the ANSI code page.
void MayusculaTecla(int& codigo);

// Report text encoding: each character as three decimal digits of its Windows-1252 code plus
// one ("abc" -> "098099100"). The text is UTF-8; a character outside Windows-1252 encodes as "?".
std::string CodificarTexto(std::string_view texto);

// The inverse; a short last group is read as a number of one or two digits. Throws
// std::invalid_argument for a group that is not a number.
std::string DecodificarTexto(std::string_view codigos);

// Shows the current record number on the form (CUENTARG) and lets pending events run.
void ContadorProgreso(std::int64_t valor, FormularioTrabajo& form);

// One table counted during a run.
struct CantidadRegTablas {
    std::string NombreTabla;
    double CantidadRegistros = 0;
};

}  // namespace torv
