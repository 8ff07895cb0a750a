/*
 * Filters and upper-cases the key codes of entry boxes in Windows-1252, changing the caller's code
 * in place through the reference.
 */
#include "base/Teclas.h"

#include "base/Text.h"

namespace torv {

std::string FiltroTeclas(std::string_view permitidos, int& codigo, std::string_view reemplazo) {
    constexpr int kRetroceso = 8;
    constexpr int kPunto = 46;
    // Codes outside 1..255 are never permitted, since they cannot be looked up in `permitidos` as
    // a char.
    const bool permitido = codigo > 0 && codigo < 256 &&
                           permitidos.find(static_cast<char>(codigo)) != std::string_view::npos;
    if (codigo != kRetroceso && !permitido) {
        codigo = 0;
    } else if (codigo == kPunto && !reemplazo.empty()) {
        codigo = static_cast<unsigned char>(reemplazo.front());
    }
    return std::to_string(codigo);
}

void MayusculaTecla(int& codigo) {
    if (codigo <= 0 || codigo > 255) return;
    // The code is decoded to UTF-8 so the character rules of ToUpper apply. When the upper form
    // has no single Windows-1252 byte, the code stays as it was.
    const std::string utf8 = Cp1252ToUtf8(std::string(1, static_cast<char>(codigo)));
    const auto upper = Utf8ToCp1252(ToUpper(utf8));
    if (upper.size() == 1) codigo = static_cast<unsigned char>(upper.front());
}

}  // namespace torv
