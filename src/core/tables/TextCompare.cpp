/*
 * Compares two UTF-8 texts without regard to case, one character at a time. ASCII letters are
 * folded to upper case inline, and any other character is decoded by Next and folded by ToUpper.
 * The first pair of differing upper-case code points decides the order.
 */
#include "tables/TextCompare.h"

#include <algorithm>

#include "base/Text.h"

namespace torv {
namespace {

// Decodes one UTF-8 character at `i` and advances; malformed bytes read as themselves.
char32_t Next(std::string_view s, std::size_t& i) {
    const auto b = static_cast<unsigned char>(s[i]);
    int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
    if (b < 0x80 || i + static_cast<std::size_t>(extra) >= s.size()) {
        ++i;
        return b;
    }
    char32_t c = b & (0x3F >> extra);
    ++i;
    for (; extra > 0 && i < s.size(); --extra, ++i) {
        c = (c << 6) | (static_cast<unsigned char>(s[i]) & 0x3F);
    }
    return c;
}

}  // namespace

int CompareNoCase(std::string_view a, std::string_view b) {
    // A common prefix of plain ASCII compares equal: skip it at once.
    const std::size_t common = std::min(a.size(), b.size());
    std::size_t i = 0;
    while (i < common && a[i] == b[i] && static_cast<unsigned char>(a[i]) < 0x80) ++i;
    std::size_t j = i;
    while (i < a.size() && j < b.size()) {
        const auto x = static_cast<unsigned char>(a[i]);
        const auto y = static_cast<unsigned char>(b[j]);
        char32_t cx, cy;
        if (x < 0x80 && y < 0x80) {
            cx = (x >= 'a' && x <= 'z') ? x - 32u : x;
            cy = (y >= 'a' && y <= 'z') ? y - 32u : y;
            ++i;
            ++j;
        } else {
            cx = ToUpper(Next(a, i));
            cy = ToUpper(Next(b, j));
        }
        if (cx != cy) return cx < cy ? -1 : 1;
    }
    // The texts are equal up to where one of them ends, so the longer sorts after: "ab" < "abc".
    if (i < a.size()) return 1;
    if (j < b.size()) return -1;
    return 0;
}

}  // namespace torv
