#pragma once
// The OLE2 compound file container (version 3, 512-byte sectors) holding one stream, as an
// Excel 97 workbook needs it. A stream shorter than the mini-stream cutoff (4096 bytes) is padded
// with zero bytes to 4096 so that it lives in regular sectors for every reader.

#include <optional>
#include <string>
#include <string_view>

namespace torv::xls {

// The bytes of a compound file whose root storage holds the stream `name` (at most 31
// characters, ASCII) with `content`. nullopt when the content is too large for a file without
// extra FAT-list sectors (about 6.8 MB).
std::optional<std::string> CompoundFileWithStream(std::string_view name, std::string_view content);

}  // namespace torv::xls
