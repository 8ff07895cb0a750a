/*
 * Builds byte strings whose plain byte comparison orders records of a DbfFile by their key fields.
 * The constructor fixes one Part per field with its encoded width. Append encodes a stored record,
 * and Prefix encodes seek values through the same Text and Number routines, so a seek prefix
 * compares byte for byte against record keys. Text is cut or padded to the field width and
 * upper-cased in Windows-1252, numbers take 9 bytes, and other types use their stored bytes.
 */
#include "tables/IndexKey.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <cstring>

#include "base/Text.h"

namespace torv {
namespace {

// One marker byte (0x01, or 0 for null) followed by the 8 bytes of the double.
constexpr std::size_t kNumberWidth = 9;

// Windows-1252 byte -> the byte of its upper-case letter.
const std::array<unsigned char, 256>& UpperTable() {
    // Built once on first use. ASCII letters shift by 32, and each high byte is upper-cased by a
    // round trip through UTF-8. The result is kept only when it is again a single Windows-1252
    // byte; every other byte maps to itself.
    static const std::array<unsigned char, 256> table = [] {
        std::array<unsigned char, 256> t{};
        for (int b = 0; b < 256; ++b) {
            t[b] = static_cast<unsigned char>(b);
            if (b < 0x80) {
                if (b >= 'a' && b <= 'z') t[b] = static_cast<unsigned char>(b - 32);
                continue;
            }
            const std::string one(1, static_cast<char>(b));
            const std::string up = Utf8ToCp1252(ToUpper(Cp1252ToUtf8(one)));
            if (up.size() == 1) t[b] = static_cast<unsigned char>(up[0]);
        }
        return t;
    }();
    return table;
}

void Number(bool null, double v, std::string& out) {
    // A null becomes nine zero bytes, below every value, since values start with 0x01.
    if (null) {
        out.append(kNumberWidth, '\0');
        return;
    }
    if (v == 0) v = 0;  // -0 orders as 0
    std::uint64_t bits;
    std::memcpy(&bits, &v, 8);
    // Makes unsigned big-endian order follow numeric order: positives get the sign bit set and
    // negatives are inverted. For example, 1.0 (0x3FF0…) becomes 0xBFF0…, and -1.0 (0xBFF0…)
    // becomes 0x400F…, so -1 sorts first.
    bits = (bits & 0x8000000000000000ULL) ? ~bits : bits | 0x8000000000000000ULL;
    out.push_back('\x01');
    for (int i = 7; i >= 0; --i) out.push_back(static_cast<char>((bits >> (8 * i)) & 0xFF));
}

}  // namespace

// Field indexes are used unchecked and must be valid for file. Numeric parts take kNumberWidth
// whatever the field's own width.
IndexKey::IndexKey(const DbfFile& file, std::vector<int> fields) : file_(file) {
    for (int f : fields) {
        const DbfField& d = file.Fields()[static_cast<std::size_t>(f)];
        const std::size_t w =
            (d.type == 'N' || d.type == 'F') ? kNumberWidth : static_cast<std::size_t>(d.width);
        parts_.push_back({f, d.type, w});
        width_ += w;
    }
}

void IndexKey::Text(std::string_view text, bool raw, const Part& p, std::string& out) const {
    const auto& upper = UpperTable();
    std::string bytes;
    // UTF-8 input is converted to Windows-1252 first, so both paths upper-case the same kind of
    // bytes.
    if (!raw) {
        bytes = Utf8ToCp1252(text);
        text = bytes;
    }
    // Cut to the part width and padded with spaces; for example, width 5 and 'ab' give 'AB   '.
    const std::size_t n = std::min(text.size(), p.width);
    for (std::size_t i = 0; i < n; ++i) {
        out.push_back(static_cast<char>(upper[static_cast<unsigned char>(text[i])]));
    }
    out.append(p.width - n, ' ');
}

void IndexKey::Append(std::int64_t record, std::string& out) const {
    const char* data = file_.RecordData(record);
    for (const Part& p : parts_) {
        const std::string_view raw(data + file_.FieldOffset(p.field),
                                   p.type == 'N' || p.type == 'F' ? 0 : p.width);
        switch (p.type) {
            case 'C':
                // Windows-1252 files are keyed straight from their bytes; other code pages are
                // decoded first and converted back inside Text.
                if (file_.Code() == CodePage::Windows1252) {
                    Text(raw, true, p, out);
                } else {
                    std::string scratch;
                    Text(file_.DecodeText(raw, scratch), false, p, out);
                }
                break;
            case 'N':
            case 'F':
                Number(file_.IsNull(record, p.field), file_.Number(record, p.field), out);
                break;
            default:
                // Dates and other types compare by their stored bytes.
                out.append(raw);
        }
    }
}

std::string IndexKey::Prefix(const std::vector<Value>& keys) const {
    std::string out;
    // Only as many parts as there are values are encoded, which gives a prefix of a full record
    // key.
    for (std::size_t i = 0; i < keys.size() && i < parts_.size(); ++i) {
        const Part& p = parts_[i];
        const Value& v = keys[i];
        switch (p.type) {
            case 'C': {
                std::string text = AsText(v);
                // A double is written in general format with up to 15 significant digits, so 2.5
                // becomes '2.5', instead of going through AsText.
                if (const auto* d = std::get_if<double>(&v)) {
                    char buf[64];
                    const auto r =
                        std::to_chars(buf, buf + sizeof buf, *d, std::chars_format::general, 15);
                    text.assign(buf, r.ptr);
                }
                Text(text, false, p, out);
                break;
            }
            case 'N':
            case 'F':
                if (const auto* s = std::get_if<std::string>(&v)) {
                    // A string seek value for a number field counts as null when blank; otherwise
                    // it is parsed as a DBF number.
                    Number(Trim(*s).empty(), ParseDbfNumber(*s), out);
                } else {
                    Number(IsNull(v), AsNumber(v), out);
                }
                break;
            case 'D': {
                std::string text(p.width, ' ');
                if (const auto* d = std::get_if<Date>(&v)) {
                    char buf[16];
                    // Written as YYYYMMDD to match the stored bytes that Append copies; a value
                    // that is not a Date leaves spaces.
                    std::snprintf(buf, sizeof buf, "%04d%02d%02d", d->year, d->month, d->day);
                    text.replace(0, std::min<std::size_t>(8, p.width), buf,
                                 std::min<std::size_t>(8, p.width));
                }
                out += text;
                break;
            }
            default: {
                std::string text(p.width, ' ');
                // Any other type keys as spaces, with a bool setting the first byte to T or F.
                if (const auto* b = std::get_if<bool>(&v)) text[0] = *b ? 'T' : 'F';
                out += text;
            }
        }
    }
    return out;
}

}  // namespace torv
