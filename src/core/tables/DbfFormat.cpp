#include "tables/DbfFormat.h"

#include <charconv>
#include <cstdint>

namespace torv {
namespace {

std::string_view TrimBlanks(std::string_view s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\0')) s.remove_suffix(1);
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    return s;
}

}  // namespace

double ParseDbfNumber(std::string_view s) {
    std::size_t i = 0, n = s.size();
    while (i < n && s[i] == ' ') ++i;
    bool negative = false;
    if (i < n && (s[i] == '-' || s[i] == '+')) {
        negative = s[i] == '-';
        ++i;
    }
    std::uint64_t mantissa = 0;
    int digits = 0, decimals = 0;
    bool point = false, fast = true;
    for (; i < n; ++i) {
        const char c = s[i];
        const unsigned digit = static_cast<unsigned char>(c) - unsigned{'0'};
        if (digit < 10) {
            mantissa = mantissa * 10 + digit;
            digits += mantissa != 0 ? 1 : 0;
            decimals += point ? 1 : 0;
            if (digits > 18) {
                fast = false;
                break;
            }
        } else if ((c == '.' || c == ',') && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (fast && i < n && s[i] != ' ' && s[i] != '\0') fast = false;
    if (fast) {
        static constexpr double kPow10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                            1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                            1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
        if (decimals <= 22 && mantissa <= (std::uint64_t{1} << 53)) {
            const double v = static_cast<double>(mantissa) / kPow10[decimals];
            return negative ? -v : v;
        }
    }
    const std::string_view t = TrimBlanks(s);
    double v = 0;
    const auto r = std::from_chars(t.data(), t.data() + t.size(), v);
    return r.ec == std::errc{} ? v : 0.0;
}

std::optional<Date> ParseDbfDate(std::string_view s) {
    s = TrimBlanks(s);
    std::string digits;
    for (char c : s) {
        if (c >= '0' && c <= '9') {
            digits.push_back(c);
        } else if (c != '-' && c != '/') {
            return std::nullopt;
        }
    }
    if (digits.size() != 8) return std::nullopt;
    Date d{std::stoi(digits.substr(0, 4)), std::stoi(digits.substr(4, 2)),
           std::stoi(digits.substr(6, 2))};
    if (d.month < 1 || d.month > 12 || d.day < 1 || d.day > 31) return std::nullopt;
    return d;
}

std::string ShortestNumber(double v) {
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 15);
    return std::string(buf, r.ptr);
}

// The number right-aligned in `width` characters with `decimals` decimals; nullopt when it
// does not fit.
std::optional<std::string> FixedNumber(double v, int width, int decimals) {
    char buf[400];
    const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, decimals);
    if (r.ec != std::errc{}) return std::nullopt;
    std::string text(buf, r.ptr);
    if (text == "-0" || text.find_first_not_of("-0.") == std::string::npos) {
        if (text.front() == '-') text.erase(0, 1);
    }
    if (text.size() > static_cast<std::size_t>(width)) return std::nullopt;
    return std::string(static_cast<std::size_t>(width) - text.size(), ' ') + text;
}

}  // namespace torv
