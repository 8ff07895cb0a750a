/*
 * Builds BIFF8 records into a byte string. PutRecord frames a payload, EncodeText turns UTF-8 into
 * the compressed or UTF-16 character form, and PutShortString writes a length-prefixed name.
 * PutSharedStrings splits the string table over SST and CONTINUE records and then indexes it with
 * EXTSST. EXTSST positions come from out.size(), so out must already hold the whole stream that
 * comes before the SST.
 */
#include "xls/Biff8.h"

#include <algorithm>

#include "base/Text.h"
#include "xls/Bytes.h"

namespace torv::xls {
namespace {

constexpr std::uint16_t kSst = 0x00FC;
constexpr std::uint16_t kContinue = 0x003C;
constexpr std::uint16_t kExtSst = 0x00FF;
constexpr std::size_t kMaxCellChars = 32767;

}  // namespace

void PutRecord(std::string& out, std::uint16_t type, std::string_view payload) {
    PutU16(out, type);
    // Only the low 16 bits of the size are stored; the kMaxRecordData bound keeps payloads far
    // below that.
    PutU16(out, static_cast<std::uint16_t>(payload.size()));
    out.append(payload);
}

BiffText EncodeText(std::string_view utf8) {
    const std::u32string chars = Utf8ToUtf32(utf8);
    BiffText t;
    // A single character above 0xFF makes the whole text wide; otherwise each character is written
    // as one Latin-1 byte.
    t.wide = std::any_of(chars.begin(), chars.end(), [](char32_t c) { return c > 0xFF; });
    for (char32_t c : chars) {
        if (!t.wide) {
            PutU8(t.bytes, static_cast<std::uint8_t>(c));
            ++t.count;
        } else if (c > 0xFFFF) {
            // Characters beyond U+FFFF become a surrogate pair and count twice: U+1F600 gives v =
            // 0xF600, high 0xD83D and low 0xDE00.
            const char32_t v = c - 0x10000;
            PutU16(t.bytes, static_cast<std::uint16_t>(0xD800 + (v >> 10)));
            PutU16(t.bytes, static_cast<std::uint16_t>(0xDC00 + (v & 0x3FF)));
            t.count += 2;
        } else {
            PutU16(t.bytes, static_cast<std::uint16_t>(c));
            ++t.count;
        }
    }
    return t;
}

void PutShortString(std::string& out, std::string_view utf8) {
    const BiffText t = EncodeText(utf8);
    const std::size_t unit = t.wide ? 2 : 1;
    // Cut to 255 characters, that is count × unit bytes of the encoded text.
    const std::size_t count = std::min<std::size_t>(t.count, 255);
    PutU8(out, static_cast<std::uint8_t>(count));
    PutU8(out, t.wide ? 1 : 0);
    out.append(t.bytes, 0, count * unit);
}

void PutSharedStrings(std::string& out, const std::vector<std::string>& unique,
                      std::uint32_t total) {
    // Every dsst-th string is indexed in EXTSST by its stream position; at most 128 buckets.
    const std::size_t dsst = std::max<std::size_t>(8, (unique.size() + 127) / 128);
    struct Bucket {
        std::uint32_t stream_pos;
        std::uint16_t record_offset;
    };
    // For 2000 strings dsst is (2000 + 127) / 128 = 16, giving 125 buckets; below 1024 strings it
    // stays 8.
    std::vector<Bucket> buckets;

    // The first flush writes the SST record; every later one writes CONTINUE.
    std::uint16_t type = kSst;
    std::string data;
    // The SST opens with the number of cell references and the number of unique strings.
    PutU32(data, total);
    PutU32(data, static_cast<std::uint32_t>(unique.size()));
    auto flush = [&] {
        PutRecord(out, type, data);
        type = kContinue;
        data.clear();
    };

    for (std::size_t i = 0; i < unique.size(); ++i) {
        BiffText t = EncodeText(unique[i]);
        const std::size_t unit = t.wide ? 2 : 1;
        if (t.count > kMaxCellChars) {  // a cell holds at most this many characters
            t.count = kMaxCellChars;
            t.bytes.resize(kMaxCellChars * unit);
        }
        // The length and flags never split from the first character.
        const std::size_t head = 3 + (t.count > 0 ? unit : 0);
        // A wide non-empty string needs a 5-byte head, so if fewer bytes remain the record is
        // closed and the string starts the next CONTINUE.
        if (data.size() + head > kMaxRecordData) flush();
        if (i % dsst == 0) {
            // The offset includes the 4-byte record header, and out.size() is where the current
            // record will begin because data is not flushed yet.
            const std::size_t offset = 4 + data.size();
            buckets.push_back({static_cast<std::uint32_t>(out.size() + offset),
                               static_cast<std::uint16_t>(offset)});
        }
        PutU16(data, static_cast<std::uint16_t>(t.count));
        PutU8(data, t.wide ? 1 : 0);
        std::size_t done = 0;
        while (true) {
            // Room is counted in whole characters, so a wide character is never split across two
            // records.
            const std::size_t room = (kMaxRecordData - data.size()) / unit;
            const std::size_t n = std::min(t.count - done, room);
            data.append(t.bytes, done * unit, n * unit);
            done += n;
            if (done == t.count) break;
            // A string that goes on in a CONTINUE record repeats its flags byte there.
            flush();
            PutU8(data, t.wide ? 1 : 0);
        }
    }
    // Writes the last record; with no strings this is an SST holding only its 8-byte head.
    flush();

    std::string ext;
    PutU16(ext, static_cast<std::uint16_t>(dsst));
    for (const Bucket& b : buckets) {
        PutU32(ext, b.stream_pos);
        PutU16(ext, b.record_offset);
        // Reserved word of each EXTSST entry.
        PutU16(ext, 0);
    }
    PutRecord(out, kExtSst, ext);
}

}  // namespace torv::xls
