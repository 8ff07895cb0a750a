/*
 * Converts between dBASE field text and values without the C locale. ReadDbfNumber scans the text
 * once, answering from an exact integer mantissa when it is small enough and otherwise handing the
 * trimmed text to std::from_chars; ParseDbfDate gathers eight digits, skipping '-' and '/';
 * FixedNumberInto renders a number right-aligned in a field's width. TrimBlanks serves only the
 * date parser.
 */
#include "tables/DbfFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace torv {
namespace {

std::string_view TrimBlanks(std::string_view s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\0')) s.remove_suffix(1);
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    return s;
}

}  // namespace

std::optional<double> ReadDbfNumber(std::string_view s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\0')) s.remove_suffix(1);
    std::size_t i = 0;
    const std::size_t n = s.size();
    while (i < n && s[i] == ' ') ++i;
    const std::size_t start = i;
    bool negative = false;
    // `start` stays before the sign so the from_chars fallback still sees a minus.
    if (i < n && (s[i] == '-' || s[i] == '+')) negative = s[i++] == '-';
    std::uint64_t mantissa = 0;
    int significant = 0, decimals = 0, digits = 0;
    bool point = false;
    for (; i < n; ++i) {
        const char c = s[i];
        const unsigned digit = static_cast<unsigned char>(c) - unsigned{'0'};
        if (digit < 10) {
            ++digits;
            // Leading zeros add nothing to `significant`, so "0012.50" yields mantissa 1250, 4
            // significant digits and 2 decimals, giving 1250 / 100 = 12.5. Past 19 significant
            // digits, fraction digits are ignored and integer digits force the fallback.
            if (significant < 19) {
                mantissa = mantissa * 10 + digit;
                significant += mantissa != 0 ? 1 : 0;
                decimals += point ? 1 : 0;
            } else if (!point) {
                significant = 99;  // too many digits for the exact path
            }
        } else if (c == '.' && !point) {
            point = true;
        } else {
            return std::nullopt;
        }
    }
    if (digits == 0) return std::nullopt;
    static constexpr double kPow10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                        1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                        1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    // Both the mantissa (at most 2^53) and powers of ten up to 1e22 are exact doubles, so the one
    // division rounds only once.
    if (significant <= 18 && decimals <= 22 && mantissa <= (std::uint64_t{1} << 53)) {
        const double v = static_cast<double>(mantissa) / kPow10[decimals];
        return negative ? -v : v;
    }
    std::string_view t = s.substr(start);
    // from_chars takes no leading '+', so it is removed; a leading '-' stays.
    if (!t.empty() && t.front() == '+') t.remove_prefix(1);
    std::string text(t);
    if (!text.empty() && text.back() == '.') text.pop_back();
    if (text.empty() || text == "-") return 0.0;
    double v = 0;
    const auto r = std::from_chars(text.data(), text.data() + text.size(), v);
    // Any text that from_chars does not consume to the end gives no number.
    if (r.ec != std::errc{} || r.ptr != text.data() + text.size()) return std::nullopt;
    return v;
}

std::optional<Date> ParseDbfDate(std::string_view s) {
    s = TrimBlanks(s);
    int digits[8] = {};
    std::size_t count = 0;
    for (char c : s) {
        if (c >= '0' && c <= '9') {
            // A ninth digit ends the parse at once; "2024-03-07" gives year 2024, month 3, day 7.
            if (count == 8) return std::nullopt;
            digits[count++] = c - '0';
        } else if (c != '-' && c != '/') {
            return std::nullopt;
        }
    }
    if (count != 8) return std::nullopt;
    Date d{digits[0] * 1000 + digits[1] * 100 + digits[2] * 10 + digits[3],
           digits[4] * 10 + digits[5], digits[6] * 10 + digits[7]};
    // The day is checked against 1..31 only, not against the month.
    if (d.month < 1 || d.month > 12 || d.day < 1 || d.day > 31) return std::nullopt;
    return d;
}

bool FixedNumberInto(double v, int width, int decimals, char* out) {
    if (!std::isfinite(v)) return false;
    char buf[400];
    char* end = nullptr;
    // Whole numbers below 9e15 in magnitude go through the integer form; 42 with 2 decimals
    // becomes "42.00".
    if (decimals >= 0 && decimals < 40 && v > -9e15 && v < 9e15 &&
        static_cast<double>(static_cast<std::int64_t>(v)) == v) {
        // A whole number: its digits and as many zero decimals, exactly as the general path.
        end = std::to_chars(buf, buf + 64, static_cast<std::int64_t>(v)).ptr;
        if (decimals > 0) {
            *end++ = '.';
            std::memset(end, '0', static_cast<std::size_t>(decimals));
            end += decimals;
        }
    } else {
        const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, decimals);
        if (r.ec != std::errc{}) return false;
        end = r.ptr;
    }
    const char* text = buf;
    // A value that rounds to zero, such as -0.001 with 2 decimals giving "-0.00", is written
    // unsigned as "0.00".
    if (*text == '-' && std::all_of(text + 1, static_cast<const char*>(end),
                                    [](char c) { return c == '0' || c == '.'; })) {
        ++text;
    }
    const auto size = static_cast<std::size_t>(end - text);
    if (size > static_cast<std::size_t>(width)) return false;
    // Width 8 and the text "12.50" give three leading blanks.
    const std::size_t pad = static_cast<std::size_t>(width) - size;
    std::memset(out, ' ', pad);
    std::memcpy(out + pad, text, size);
    return true;
}

}  // namespace torv
