/*
 * Converts between Windows-1252, UTF-8 and UTF-32, and measures, cuts, pads, upper-cases and trims
 * UTF-8 text by characters rather than bytes. Every decoding step goes through NextChar and every
 * encoding step through AppendUtf8. The one table kHigh serves both directions for the bytes
 * 0x80..0x9F, while every other Windows-1252 byte maps to the code point of the same value.
 * Malformed UTF-8 never stops a loop, because it decodes to U+FFFD one byte at a time.
 */
#include "base/Text.h"

#include <array>

namespace torv {
namespace {

// Characters of the bytes 0x80..0x9F; the unassigned bytes keep their own code.
constexpr std::array<char32_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// The range of c picks the number of bytes: U+00E9 is below 0x800 and gives C3 A9.
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

// Decodes one character at `pos`, advancing it; malformed input yields U+FFFD and one byte.
char32_t NextChar(std::string_view s, std::size_t& pos) {
    const auto b0 = static_cast<unsigned char>(s[pos]);
    if (b0 < 0x80) {
        ++pos;
        return b0;
    }
    int extra = 0;
    char32_t c = 0;
    if ((b0 & 0xE0) == 0xC0) {
        extra = 1;
        c = b0 & 0x1F;
    } else if ((b0 & 0xF0) == 0xE0) {
        extra = 2;
        c = b0 & 0x0F;
    } else if ((b0 & 0xF8) == 0xF0) {
        extra = 3;
        c = b0 & 0x07;
    } else {
        ++pos;
        return 0xFFFD;
    }
    // The lead byte promises `extra` more bytes; when they would run past the end, only the lead
    // is consumed and it becomes U+FFFD.
    if (pos + static_cast<std::size_t>(extra) >= s.size()) {
        ++pos;
        return 0xFFFD;
    }
    for (int i = 1; i <= extra; ++i) {
        const auto b = static_cast<unsigned char>(s[pos + i]);
        // A byte that is not a continuation byte (10xxxxxx) ends the decode with only the lead
        // consumed, so the next call starts at that byte.
        if ((b & 0xC0) != 0x80) {
            ++pos;
            return 0xFFFD;
        }
        c = (c << 6) | (b & 0x3F);
    }
    pos += static_cast<std::size_t>(extra) + 1;
    return c;
}

}  // namespace

std::string Cp1252ToUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        if (b < 0x80) {
            out.push_back(ch);
        } else if (b < 0xA0) {
            // Bytes 0x80..0x9F are taken from kHigh; bytes 0xA0..0xFF equal their code points.
            AppendUtf8(out, kHigh[b - 0x80]);
        } else {
            AppendUtf8(out, b);
        }
    }
    return out;
}

std::optional<unsigned char> Cp1252Code(char32_t c) {
    // ASCII and U+00A0..U+00FF map to themselves. Any other character is found by a linear search
    // of kHigh, whose index gives the byte, and a character not in it gives nullopt.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<unsigned char>(c);
    for (std::size_t i = 0; i < kHigh.size(); ++i) {
        if (kHigh[i] == c) return static_cast<unsigned char>(0x80 + i);
    }
    return std::nullopt;
}

std::string Utf8ToCp1252(std::string_view utf8, char replacement) {
    std::string out;
    out.reserve(utf8.size());
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        const auto b = static_cast<unsigned char>(utf8[pos]);
        // ASCII bytes are copied without decoding.
        if (b < 0x80) {
            out.push_back(utf8[pos++]);
            continue;
        }
        const auto code = Cp1252Code(NextChar(utf8, pos));
        // A character with no Windows-1252 byte becomes `replacement`, and so does malformed
        // input, since U+FFFD is not in kHigh.
        out.push_back(code ? static_cast<char>(*code) : replacement);
    }
    return out;
}

bool FitsCp1252(std::string_view utf8) {
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        // Malformed input also fails the check, since it decodes to U+FFFD, which has no
        // Windows-1252 byte.
        if (!Cp1252Code(NextChar(utf8, pos))) return false;
    }
    return true;
}

std::u32string Utf8ToUtf32(std::string_view utf8) {
    std::u32string out;
    // The reservation is one slot per byte, which is never fewer than the number of characters.
    out.reserve(utf8.size());
    std::size_t pos = 0;
    while (pos < utf8.size()) out.push_back(NextChar(utf8, pos));
    return out;
}

std::string Utf32ToUtf8(std::u32string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char32_t c : text) AppendUtf8(out, c);
    return out;
}

std::size_t CharCount(std::string_view utf8) {
    std::size_t n = 0;
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        NextChar(utf8, pos);
        ++n;
    }
    return n;
}

std::string CharSubstr(std::string_view utf8, std::size_t start, std::size_t count) {
    std::size_t pos = 0;
    // Skips `start` characters, then takes up to `count`; both loops stop at the end of the text,
    // so a start past the end gives "".
    for (std::size_t i = 0; i < start && pos < utf8.size(); ++i) NextChar(utf8, pos);
    const std::size_t begin = pos;
    for (std::size_t i = 0; i < count && pos < utf8.size(); ++i) NextChar(utf8, pos);
    return std::string(utf8.substr(begin, pos - begin));
}

std::string PadRight(std::string_view utf8, std::size_t width, char32_t fill) {
    std::string out = CharSubstr(utf8, 0, width);
    // The text is cut to `width` characters first, then fill is appended until the count reaches
    // `width`: "abc" at width 5 with fill U' ' gives "abc  ".
    for (std::size_t n = CharCount(out); n < width; ++n) AppendUtf8(out, fill);
    return out;
}

std::string PadLeft(std::string_view utf8, std::size_t width, char32_t fill) {
    std::string cut = CharSubstr(utf8, 0, width);
    std::string out;
    // The fill goes before the cut text; a text longer than `width` loses its end, not its start.
    for (std::size_t n = CharCount(cut); n < width; ++n) AppendUtf8(out, fill);
    return out + cut;
}

char32_t ToUpper(char32_t c) {
    if (c >= U'a' && c <= U'z') return c - 32;
    // Latin-1 lower-case letters 0xE0..0xFE sit 32 above their capitals. 0xF7 is not a letter and
    // is skipped, and 0xFF lies outside the range and stays.
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 32;
    if (c == 0x0161) return 0x0160;  // š
    if (c == 0x0153) return 0x0152;  // œ
    if (c == 0x017E) return 0x017D;  // ž
    return c;
}

std::string ToUpper(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        const auto b = static_cast<unsigned char>(utf8[pos]);
        if (b < 0x80) {
            // ASCII letters are shifted in place without decoding.
            out.push_back(b >= 'a' && b <= 'z' ? static_cast<char>(b - 32) : utf8[pos]);
            ++pos;
            continue;
        }
        // Any non-ASCII character goes through the character ToUpper and is encoded again;
        // malformed bytes come out as U+FFFD.
        AppendUtf8(out, ToUpper(NextChar(utf8, pos)));
    }
    return out;
}

std::string_view Trim(std::string_view text) {
    // Only the space character is trimmed; tabs and CR stay.
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(' ');
    // The result is a view into `text`, so it must not outlive the string it came from.
    return text.substr(first, last - first + 1);
}

std::string_view TrimRight(std::string_view text) {
    const auto last = text.find_last_not_of(' ');
    if (last == std::string_view::npos) return {};
    return text.substr(0, last + 1);
}

}  // namespace torv
