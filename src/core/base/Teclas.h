#pragma once
// The key filters of the entry boxes: which key codes a box accepts and the upper-case form of a
// key, on the codes of the ANSI code page (Windows-1252).

#include <string>
#include <string_view>

namespace torv {

// The key filter of an entry box: swallows (0) a key not in `permitidos` (backspace, 8, always
// passes); turns a full stop (46) into the first character of `reemplazo` when it is given.
// Returns the resulting key code as text.
std::string FiltroTeclas(std::string_view permitidos, int& codigo, std::string_view reemplazo);

// The upper-case form of a key code of the ANSI code page.
void MayusculaTecla(int& codigo);

}  // namespace torv
