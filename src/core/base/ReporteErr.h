#pragma once
// Lines of the error report (.ERR): every line is an 80-character text field (the UTF-8 text cut
// or padded with blanks) followed by a four-character style code (font size, bold, italic),
// written in Windows-1252 and ended by CR LF. Both stages of a verification write through these.

#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>

namespace torv {

inline constexpr std::string_view kEstiloNormal = "1000";   // 10 points, plain
inline constexpr std::string_view kEstiloCursiva = "1001";  // 10 points, italic
inline constexpr std::string_view kEstiloNegrita = "1010";  // 10 points, bold
inline constexpr std::size_t kAnchoTexto = 80;

inline constexpr std::string_view kReglaTildes =
    "~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~";
inline constexpr std::string_view kReglaGuiones =
    "_______________________________________________________________";

// One report line: `texto` in the 80-character field, then `estilo`, then CR LF.
void LineaErr(std::ostream& file, std::string_view texto, std::string_view estilo = kEstiloNormal);
// A text longer than the field, as several lines of at most 80 characters each, broken at blanks
// where it can (a word longer than a line is cut); every line gets `estilo`.
void LineasErr(std::ostream& file, std::string_view texto, std::string_view estilo = kEstiloNormal);
// A blank line: 80 blanks and "1000".
void BlancoErr(std::ostream& file);

// The report's file name: the employer code, "_", the declaration number with four digits, the
// number within the month with two, "_", the month with two digits, the year - 2000 with two,
// "_", the declaration and liquidation type letters, ".ERR" (P40101_000101_0324_ON.ERR).
std::string NombreReporteErr(std::string_view cod_emp, int declaracion, int del_mes, int mes,
                             int anio, char tipo_djur, char tipo_liq);

}  // namespace torv
