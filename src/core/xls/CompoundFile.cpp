#include "xls/CompoundFile.h"

#include <cstdint>

#include "xls/Bytes.h"

namespace torv::xls {
namespace {

constexpr std::size_t kSector = 512;
constexpr std::size_t kMiniCutoff = 4096;
constexpr std::size_t kHeaderFatSlots = 109;
constexpr std::uint32_t kFreeSect = 0xFFFFFFFF;
constexpr std::uint32_t kEndOfChain = 0xFFFFFFFE;
constexpr std::uint32_t kFatSect = 0xFFFFFFFD;
constexpr std::uint32_t kNoStream = 0xFFFFFFFF;

std::size_t SectorsFor(std::size_t bytes) {
    return (bytes + kSector - 1) / kSector;
}

// One 128-byte directory entry.
void PutEntry(std::string& out, std::string_view name, std::uint8_t type, std::uint32_t child,
              std::uint32_t start, std::uint32_t size) {
    const std::size_t begin = out.size();
    for (char c : name) PutU16(out, static_cast<std::uint8_t>(c));
    out.resize(begin + 64, '\0');
    PutU16(out, static_cast<std::uint16_t>(name.empty() ? 0 : 2 * (name.size() + 1)));
    PutU8(out, type);
    PutU8(out, type == 0 ? 0 : 1);  // colour: black
    PutU32(out, kNoStream);         // left sibling
    PutU32(out, kNoStream);         // right sibling
    PutU32(out, child);
    out.resize(out.size() + 16 + 4 + 8 + 8, '\0');  // CLSID, state bits, two time stamps
    PutU32(out, start);
    PutU32(out, size);
    PutU32(out, 0);  // size, high half (version 3)
}

}  // namespace

std::optional<std::string> CompoundFileWithStream(std::string_view name, std::string_view content) {
    std::string stream(content);
    if (stream.size() < kMiniCutoff) stream.resize(kMiniCutoff, '\0');

    const std::size_t stream_sectors = SectorsFor(stream.size());
    const std::size_t dir_sectors = 1;
    std::size_t fat_sectors = 1;
    while (fat_sectors * (kSector / 4) < stream_sectors + dir_sectors + fat_sectors) ++fat_sectors;
    if (fat_sectors > kHeaderFatSlots) return std::nullopt;

    const auto dir_start = static_cast<std::uint32_t>(stream_sectors);
    const auto fat_start = static_cast<std::uint32_t>(stream_sectors + dir_sectors);

    std::string out;
    out.reserve(kSector * (1 + stream_sectors + dir_sectors + fat_sectors));

    // Header.
    out.append("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    out.append(16, '\0');  // CLSID
    PutU16(out, 0x003E);   // minor version
    PutU16(out, 0x0003);   // major version
    PutU16(out, 0xFFFE);   // byte order
    PutU16(out, 9);        // sector shift: 512
    PutU16(out, 6);        // mini sector shift: 64
    out.append(6, '\0');   // reserved
    PutU32(out, 0);        // directory sectors (always 0 in version 3)
    PutU32(out, static_cast<std::uint32_t>(fat_sectors));
    PutU32(out, dir_start);
    PutU32(out, 0);  // transaction signature
    PutU32(out, static_cast<std::uint32_t>(kMiniCutoff));
    PutU32(out, kEndOfChain);  // first mini FAT sector
    PutU32(out, 0);            // mini FAT sectors
    PutU32(out, kEndOfChain);  // first DIFAT sector
    PutU32(out, 0);            // DIFAT sectors
    for (std::size_t i = 0; i < kHeaderFatSlots; ++i)
        PutU32(out, i < fat_sectors ? fat_start + static_cast<std::uint32_t>(i) : kFreeSect);

    // The stream, padded to whole sectors.
    out.append(stream);
    out.resize(kSector * (1 + stream_sectors), '\0');

    // Directory: root storage, the stream, two unused entries.
    PutEntry(out, "Root Entry", 5, 1, kEndOfChain, 0);
    PutEntry(out, name, 2, kNoStream, 0, static_cast<std::uint32_t>(stream.size()));
    PutEntry(out, "", 0, kNoStream, 0, 0);
    PutEntry(out, "", 0, kNoStream, 0, 0);

    // FAT: the stream's chain, the directory's, the FAT's own sectors, the rest free.
    for (std::size_t i = 0; i < stream_sectors; ++i)
        PutU32(out, i + 1 < stream_sectors ? static_cast<std::uint32_t>(i + 1) : kEndOfChain);
    PutU32(out, kEndOfChain);
    for (std::size_t i = 0; i < fat_sectors; ++i) PutU32(out, kFatSect);
    out.resize(kSector * (1 + stream_sectors + dir_sectors + fat_sectors), static_cast<char>(0xFF));
    return out;
}

}  // namespace torv::xls
