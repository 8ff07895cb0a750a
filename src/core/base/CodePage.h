#pragma once
// The single-byte code pages a dBASE table may name in its language-driver byte: Windows-1252
// (the default, also for an unknown driver), DOS 437 and DOS 850. Decoding gives UTF-8;
// encoding turns a character the code page lacks into '?'.

#include <cstdint>
#include <string>
#include <string_view>

namespace torv {

enum class CodePage { Windows1252, Dos437, Dos850 };

// The code page of a language-driver byte (0, 0x03, 0x57 and unknown bytes: Windows-1252).
CodePage CodePageOfDriver(std::uint8_t driver);

std::string DecodeCodePage(std::string_view bytes, CodePage cp);
// The same into `out`, reusing its storage (no allocation once it is large enough).
void DecodeCodePageInto(std::string_view bytes, CodePage cp, std::string& out);
std::string EncodeCodePage(std::string_view utf8, CodePage cp);

}  // namespace torv
