#pragma once
// Record-level pieces of the BIFF8 format shared by the workbook writer: record framing,
// the two Unicode string forms, and the shared string table with its CONTINUE records and
// EXTSST index.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace torv::xls {

// Records carry at most this many payload bytes; longer data goes on in CONTINUE records.
constexpr std::size_t kMaxRecordData = 8224;

// Appends one record (type, length, payload). REQUIRES: payload.size() <= kMaxRecordData.
void PutRecord(std::string& out, std::uint16_t type, std::string_view payload);

// A UTF-8 text as BIFF8 characters: Latin-1 bytes when every character fits ("compressed"),
// else UTF-16LE. `count` is the number of characters (UTF-16 code units).
struct BiffText {
    std::string bytes;
    std::size_t count = 0;
    bool wide = false;
};
BiffText EncodeText(std::string_view utf8);

// ShortXLUnicodeString: 8-bit length, flags, characters (at most 255).
void PutShortString(std::string& out, std::string_view utf8);

// Appends the SST record (with CONTINUE records as needed) and the EXTSST record to `out`,
// which holds the workbook stream so far. `total` is the number of cells that refer to it.
// Texts longer than a cell can hold (32767 characters) are cut.
void PutSharedStrings(std::string& out, const std::vector<std::string>& unique,
                      std::uint32_t total);

}  // namespace torv::xls
