#pragma once
// Little-endian byte building for the binary formats of this folder: appends fixed-width
// integers and doubles to a byte string, and reads and patches them in place.

#include <cstdint>
#include <cstring>
#include <string>

namespace torv::xls {

inline void PutU8(std::string& out, std::uint8_t v) {
    out.push_back(static_cast<char>(v));
}

inline void PutU16(std::string& out, std::uint16_t v) {
    PutU8(out, static_cast<std::uint8_t>(v & 0xFF));
    PutU8(out, static_cast<std::uint8_t>(v >> 8));
}

inline void PutU32(std::string& out, std::uint32_t v) {
    PutU16(out, static_cast<std::uint16_t>(v & 0xFFFF));
    PutU16(out, static_cast<std::uint16_t>(v >> 16));
}

inline void PutF64(std::string& out, double v) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    PutU32(out, static_cast<std::uint32_t>(bits & 0xFFFFFFFFu));
    PutU32(out, static_cast<std::uint32_t>(bits >> 32));
}

// Overwrites four bytes at `at` (which must lie inside `out`).
inline void PatchU32(std::string& out, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

inline std::uint32_t ReadU32(const std::string& in, std::size_t at) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(in[at + i]);
    return v;
}

}  // namespace torv::xls
