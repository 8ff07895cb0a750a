/*
 * Counts distinct CUILs with bounded memory. Contar skips a repeat of the previous CUIL and
 * appends the rest unsorted. The pending lists are sorted and deduplicated when they grow large
 * enough, and always before Cantidad reads the count.
 */
#include "declaration/DecJurContador.h"

#include <algorithm>

namespace torv {
namespace {

template <typename T>
void SinRepetidos(std::vector<T>& v) {
    std::sort(v.begin(), v.end());
    v.erase(std::unique(v.begin(), v.end()), v.end());
}

}  // namespace

void ContadorCuil::Contar(const std::string& cuil) {
    if (cuil == ultimo_) return;
    ultimo_ = cuil;
    // Only an eleven-digit all-digit CUIL is stored as a number, so std::stoull always succeeds
    // and fits in 64 bits. A value like "20-1234567-8" stays text.
    const bool numerico = cuil.size() == 11 && std::all_of(cuil.begin(), cuil.end(), [](char c) {
                              return c >= '0' && c <= '9';
                          });
    if (numerico) {
        numericos_.push_back(std::stoull(cuil));
    } else {
        textos_.push_back(cuil);
    }
    // Compaction runs when the lists outgrow twice the last unique count plus 4096. With 1000
    // unique entries, the next compaction comes once the lists pass 6096 entries.
    if (numericos_.size() + textos_.size() > 2 * compactos_ + 4096) Compactar();
}

std::int64_t ContadorCuil::Cantidad() const {
    Compactar();
    return static_cast<std::int64_t>(compactos_);
}

void ContadorCuil::Compactar() const {
    SinRepetidos(numericos_);
    SinRepetidos(textos_);
    compactos_ = numericos_.size() + textos_.size();
}

}  // namespace torv
