#include "xls/PasswordHash.h"

#include "base/Text.h"

namespace torv::xls {

std::uint16_t LegacyPasswordHash(std::string_view utf8) {
    const std::string bytes = Utf8ToCp1252(utf8);
    if (bytes.empty()) return 0;
    std::uint32_t hash = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Each character is rotated left by its 1-based position within 15 bits.
        const std::uint32_t shifted =
            static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i])) << ((i + 1) % 15);
        hash ^= (shifted & 0x7FFF) | (shifted >> 15);
    }
    hash ^= static_cast<std::uint32_t>(bytes.size());
    hash ^= 0xCE4B;
    return static_cast<std::uint16_t>(hash & 0xFFFF);
}

}  // namespace torv::xls
