#pragma once
// The legacy 16-bit password hash of Excel's sheet and workbook protection (the PASSWORD
// record): Excel and LibreOffice compare the hash of what the user types with it.

#include <cstdint>
#include <string_view>

namespace torv::xls {

// Hash of a password given in UTF-8; each character counts by its Windows-1252 code (the
// algorithm works on single bytes). The empty password hashes to 0 (no password).
std::uint16_t LegacyPasswordHash(std::string_view utf8);

}  // namespace torv::xls
