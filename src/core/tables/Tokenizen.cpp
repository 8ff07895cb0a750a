/*
 * Keeps the pieces in cortes_ together with a reading position, posicion_. GenerarCortes appends
 * pieces and rewinds, Siguiente copies out the piece at the position and advances, and Iniciar
 * empties both.
 */
#include "tables/Tokenizen.h"

namespace torv {

void Tokenizen::Iniciar() {
    cortes_.clear();
    posicion_ = 0;
}

void Tokenizen::GenerarCortes(std::string_view texto, std::string_view separador) {
    std::string acumulado;
    const bool un_caracter = separador.size() == 1;
    for (char c : texto) {
        if (un_caracter && c == separador.front()) {
            cortes_.push_back(std::move(acumulado));
            acumulado.clear();
        } else {
            acumulado.push_back(c);
        }
    }
    // Only a non-empty tail is kept: "a;b;" gives two pieces, while ";a" gives "" and "a".
    if (!acumulado.empty()) cortes_.push_back(std::move(acumulado));
    posicion_ = 0;
}

std::optional<std::string> Tokenizen::Siguiente() {
    if (posicion_ >= CantidadCortes()) return std::nullopt;
    return cortes_[static_cast<std::size_t>(posicion_++)];
}

void Tokenizen::Adicionar(int n) {
    for (int i = 0; i < n; ++i) cortes_.emplace_back();
}

}  // namespace torv
