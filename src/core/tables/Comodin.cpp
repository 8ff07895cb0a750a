/*
 * Matches a file name against a wildcard pattern, comparing other characters through std::tolower
 * in the current C locale.
 */
#include "tables/Comodin.h"

#include <cctype>

namespace torv {
namespace {

bool Igual(char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) ==
           std::tolower(static_cast<unsigned char>(b));
}

}  // namespace

// When a mismatch follows a "*", that star swallows one more name character and the pattern
// restarts just after it. For example, "*.dbf" against "a.b.dbf" retries from name positions 0, 1
// and 2 until ".dbf" lines up at position 3.
bool CoincideComodin(std::string_view nombre, std::string_view patron) {
    // Greedy walk with one backtrack point: the last "*" seen and where its run ends.
    std::size_t n = 0;
    std::size_t p = 0;
    std::size_t estrella = std::string_view::npos;
    std::size_t reanudar = 0;
    while (n < nombre.size()) {
        if (p < patron.size() &&
            (patron[p] == '?' || (patron[p] != '*' && Igual(patron[p], nombre[n])))) {
            ++n;
            ++p;
        } else if (p < patron.size() && patron[p] == '*') {
            estrella = p++;
            reanudar = n;
        } else if (estrella != std::string_view::npos) {
            p = estrella + 1;
            n = ++reanudar;
        } else {
            return false;
        }
    }
    while (p < patron.size() && patron[p] == '*') ++p;
    return p == patron.size();
}

}  // namespace torv
