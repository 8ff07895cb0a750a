#pragma once
// Splits a line at a one-character separator into pieces numbered from 1, handed out by number
// or one after another. A separator at the very end makes no empty last piece; empty pieces
// elsewhere stay. A separator longer than one character never matches.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace torv {

class Tokenizen {
public:
    Tokenizen() { Iniciar(); }

    void Iniciar();
    // Appends the pieces of `texto` after those already held; resets the reading position.
    void GenerarCortes(std::string_view texto, std::string_view separador);
    // The next piece, or nullopt once every piece has been handed out.
    std::optional<std::string> Siguiente();
    // Enlarges the list by n empty pieces.
    void Adicionar(int n);

    int CantidadCortes() const { return static_cast<int>(cortes_.size()); }
    // Piece i, 1 to CantidadCortes().
    const std::string& Cortes(int i) const { return cortes_.at(static_cast<std::size_t>(i - 1)); }
    std::string& Cortes(int i) { return cortes_.at(static_cast<std::size_t>(i - 1)); }

private:
    std::vector<std::string> cortes_;
    int posicion_ = 0;
};

}  // namespace torv
