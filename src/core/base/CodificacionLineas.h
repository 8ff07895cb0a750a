#pragma once
// The line encoding of the declaration report, its adjustment files and the receipt: each
// character as three decimal digits of its Windows-1252 code plus one ("abc" -> "098099100").

#include <string>
#include <string_view>

namespace torv {

// The text is UTF-8; a character outside Windows-1252 encodes as "?".
std::string CodificarTexto(std::string_view texto);

// The inverse; a short last group is read as a number of one or two digits. Throws
// std::invalid_argument for a group that is not a number.
std::string DecodificarTexto(std::string_view codigos);

}  // namespace torv
