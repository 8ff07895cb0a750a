#pragma once
// A field value as the table engine hands it out: no value (null), text, number, date or
// logical. Text is UTF-8.

#include <compare>
#include <string>
#include <variant>

namespace torv {

struct Date {
    int year = 0;
    int month = 0;
    int day = 0;
    auto operator<=>(const Date&) const = default;
};

using Value = std::variant<std::monostate, std::string, double, Date, bool>;

inline bool IsNull(const Value& v) {
    return std::holds_alternative<std::monostate>(v);
}

// The text of a value; null and non-text values give "".
inline std::string AsText(const Value& v) {
    if (const auto* s = std::get_if<std::string>(&v)) return *s;
    return {};
}

// The number of a value; null and non-number values give 0.
inline double AsNumber(const Value& v) {
    if (const auto* d = std::get_if<double>(&v)) return *d;
    return 0.0;
}

}  // namespace torv
