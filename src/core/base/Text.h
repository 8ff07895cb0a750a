#pragma once
// Text at the edge: every file the system reads or writes is single-byte Windows-1252, text
// inside the core is UTF-8. Widths, padding and cutting count characters, not bytes;
// upper-casing knows the accented letters (á -> Á, ñ -> Ñ).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace torv {

// Windows-1252 bytes to UTF-8. Every byte maps to one character (the five unassigned bytes map
// to the control characters of the same code), so the conversion always round-trips.
std::string Cp1252ToUtf8(std::string_view bytes);

// UTF-8 to Windows-1252 bytes; a character outside Windows-1252 becomes `replacement`.
std::string Utf8ToCp1252(std::string_view utf8, char replacement = '?');

// The Windows-1252 code of one character, nullopt when it has none.
std::optional<unsigned char> Cp1252Code(char32_t c);

// True when every character of `utf8` has a Windows-1252 code.
bool FitsCp1252(std::string_view utf8);

// Decodes UTF-8 into code points; malformed bytes decode as U+FFFD.
std::u32string Utf8ToUtf32(std::string_view utf8);
std::string Utf32ToUtf8(std::u32string_view text);

// Number of characters of a UTF-8 text.
std::size_t CharCount(std::string_view utf8);

// The characters [start, start + count) of a UTF-8 text (0-based; clipped to the text).
std::string CharSubstr(std::string_view utf8, std::size_t start,
                       std::size_t count = std::string_view::npos);

// The text cut or padded with blanks on the right to exactly `width` characters.
std::string PadRight(std::string_view utf8, std::size_t width, char32_t fill = U' ');
// The text cut to its first `width` characters, or padded with `fill` on the left.
std::string PadLeft(std::string_view utf8, std::size_t width, char32_t fill = U' ');

// Upper case for the Latin-1 letters (a-z, à-þ except ÷; ÿ stays) and the Windows-1252
// extras š, œ, ž.
std::string ToUpper(std::string_view utf8);
char32_t ToUpper(char32_t c);

// Trims blanks (spaces only) at both ends, or at the right only.
std::string_view Trim(std::string_view text);
std::string_view TrimRight(std::string_view text);

}  // namespace torv
