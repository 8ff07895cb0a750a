/*
 * Reads a number from a text in two passes. The first is a fast pass that takes only digits and
 * blanks and builds the value as an integer. The second is a general pass that collects the sign,
 * digits, point and exponent, dropping blanks, into a compact string and parses it with
 * std::from_chars.
 */
#include "base/ValorNumerico.h"

#include <charconv>
#include <cstdint>
#include <string>

namespace torv {

double ValorNumerico(std::string_view text) {
    // The common case, digits and blanks only: the whole number they make, exact up to 15
    // digits.
    std::int64_t whole = 0;
    int count = 0;
    bool plain = true;
    for (char c : text) {
        if (c >= '0' && c <= '9') {
            whole = whole * 10 + (c - '0');
            // A sixteenth digit ends the fast pass, and the general pass reads the text again, so
            // long digit runs still parse, as a double.
            if (++count > 15) break;
        } else if (c != ' ' && c != '\t' && c != '\n' && c != '\r') {
            plain = false;
            break;
        }
    }
    if (plain && count <= 15) return static_cast<double>(whole);
    std::string number;
    bool digits = false, point = false, exponent = false;
    for (char c : text) {
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r') continue;
        if (c >= '0' && c <= '9') {
            number.push_back(c);
            digits = true;
        } else if ((c == '-' || c == '+') && (number.empty() || number.back() == 'e')) {
            number.push_back(c);
        } else if (c == '.' && !point && !exponent) {
            number.push_back(c);
            point = true;
        } else if ((c == 'e' || c == 'E' || c == 'd' || c == 'D') && digits && !exponent) {
            number.push_back('e');
            exponent = true;
        } else {
            break;
        }
    }
    if (!digits) return 0.0;
    std::string_view n = number;
    // std::from_chars does not accept a leading plus sign.
    if (n.front() == '+') n.remove_prefix(1);
    double v = 0;
    std::from_chars(n.data(), n.data() + n.size(), v);
    return v;
}

}  // namespace torv
