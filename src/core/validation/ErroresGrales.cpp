/*
 * Implements the shared field rules declared in the header, with private helpers for ASCII tests,
 * blank tests, number text and digit reading. Text values arrive as UTF-8 views. Where a rule
 * counts or tests characters, it first checks for pure ASCII and otherwise walks code points, so
 * positions and lengths count characters rather than bytes. Numbers are read from text through
 * ValorNumerico and written back with snprintf.
 */
#include "validation/ErroresGrales.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <string>

#include "base/Text.h"

namespace torv {
namespace {

bool EsAscii(std::string_view s) {
    for (const char c : s) {
        // A byte of 0x80 or more belongs to a multi-byte UTF-8 character.
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    }
    return true;
}

bool EsBlanco(TextoCampo valor) {
    return !valor || Trim(*valor).empty();
}

// The plain text of a number: no exponent, no trailing zeros, at most 15 significant digits.
std::string TextoNumero(double x) {
    char buffer[64];
    // %.15g drops trailing zeros: 2 gives "2" and 1.5 gives "1.5". A value large enough for an
    // exponent is printed again in fixed form without decimals.
    std::snprintf(buffer, sizeof buffer, "%.15g", x);
    std::string s = buffer;
    if (s.find('e') == std::string::npos) return s;
    std::snprintf(buffer, sizeof buffer, "%.0f", x);
    return buffer;
}

// The digit at 0-based character position `i` of an ASCII text (0 past its end or for a
// character that is not a digit).
int Digito(std::string_view s, std::size_t i) {
    if (i >= s.size() || s[i] < '0' || s[i] > '9') return 0;
    return s[i] - '0';
}

}  // namespace

bool Pieza_Erronea(TextoCampo valor, std::string_view permitidos) {
    if (!valor || valor->empty()) return true;
    // One ASCII character is upper-cased by hand and must be one of the letters: "m" becomes "M",
    // which is found in "MFX". Longer values go through ToUpper and pass when they occur anywhere
    // in `permitidos`.
    if (valor->size() == 1 && static_cast<unsigned char>(valor->front()) < 0x80) {
        char c = valor->front();
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        return permitidos.find(c) == std::string_view::npos;
    }
    return permitidos.find(ToUpper(*valor)) == std::string_view::npos;
}

Periodo LeerPeriodo(std::string_view per_liq) {
    Periodo p;
    p.anio = static_cast<int>(ValorNumerico(per_liq.substr(0, 4)));
    // A text of five characters or fewer leaves the month at 0.
    p.mes = per_liq.size() > 5 ? static_cast<int>(ValorNumerico(per_liq.substr(5))) : 0;
    return p;
}

double Transcurrido(const Date& fecha, const Periodo& periodo) {
    // When the period's month is before the date's, a year is borrowed. Date month 10 and period
    // month 3 give 5 months, so the result is (period year - 1 - date year) + 5/12.
    int meses = periodo.mes - fecha.month;
    int anio = periodo.anio;
    if (meses < 0) {
        meses += 12;
        anio -= 1;
    }
    return (anio - fecha.year) + meses / 12.0;
}

bool Emp_Erroneo(TextoCampo valor, std::string_view esperado) {
    if (EsBlanco(valor)) return true;
    // Compared as stored, without trimming, so a value with surrounding blanks fails.
    return *valor != esperado;
}

bool TipoDoc_Erroneo(NumeroCampo valor) {
    if (!valor) return true;
    // A substring search: 1 and 5 pass, while 3 and 9 fail, as does a multi-digit value not inside
    // "125678", such as 13.
    return std::string_view("125678").find(TextoNumero(*valor)) == std::string_view::npos;
}

bool Encuadre_Erroneo(TextoCampo encprev, TextoCampo modrev, std::string_view cod_emp) {
    if (!encprev || !modrev) return true;
    const double encuadre = ValorNumerico(*encprev);
    // The 12 test upper-cases the employer code; the 18 test compares it exactly.
    if (encuadre == 12 && ToUpper(cod_emp) != "P60004") return true;
    if (encuadre == 18 && cod_emp != "P40101" && cod_emp != "P40105") return true;
    if (encuadre < 1 || encuadre == 14 || encuadre > 19) return true;
    // Only "c" and "C" upper-case to "C".
    const bool modalidad_c = *modrev == "C" || *modrev == "c";
    // Modality C is refused only with frameworks 6 to 9, strictly between 5 and 10.
    return modalidad_c && encuadre > 5 && encuadre < 10;
}

bool Blanco_Marca(TextoCampo valor, bool marca) {
    return EsBlanco(valor) ? marca : false;
}

bool Prefijo_Ausente(std::string_view prefijo, std::span<const std::string_view> prefijos) {
    for (const std::string_view p : prefijos) {
        if (p == prefijo) return false;
    }
    return true;
}

bool Digito_Ok(std::string_view identificador) {
    std::string ascii;
    if (!EsAscii(identificador)) {
        // Positions count characters: a character outside ASCII is one non-digit.
        for (const char32_t c : Utf8ToUtf32(identificador)) {
            ascii.push_back(c < 0x80 ? static_cast<char>(c) : '?');
        }
        identificador = ascii;
    }
    // Example: the first ten digits 2012345678 weigh to 10+0+3+4+21+24+25+24+21+16 = 148. 148 mod
    // 11 is 5, so the expected digit is 6.
    static constexpr std::array<int, 10> kPesos{5, 4, 3, 2, 7, 6, 5, 4, 3, 2};
    int suma = 0;
    for (std::size_t i = 0; i < kPesos.size(); ++i) suma += Digito(identificador, i) * kPesos[i];
    const int resto = suma - 11 * (suma / 11);
    int digito = 11 - resto;
    // A remainder of 0 gives 11 and a remainder of 1 gives 10; both become 0.
    if (digito == 11 || digito == 10) digito = 0;
    // The check value is the number formed by everything from character 11 on, so an identifier of
    // exactly ten characters is compared with 0.
    const double verificador =
        identificador.size() > 10 ? ValorNumerico(identificador.substr(10)) : 0.0;
    return digito == verificador;
}

bool Cuil_Ok(TextoCampo identificador, NumeroCampo documento,
             std::span<const std::string_view> prefijos, double minimo) {
    if (EsBlanco(identificador)) return false;
    const std::string_view id = *identificador;
    // Length is counted in characters on the trimmed text, while the prefix and document positions
    // below are taken from the untrimmed text.
    if (CharCount(Trim(id)) < 11) return false;
    if (Prefijo_Ausente(CharSubstr(id, 0, 2), prefijos)) return false;
    if (!documento || *documento < minimo) return false;
    char numero[32];
    // The document is rounded and zero-padded to eight digits: 1234567 becomes "01234567", which
    // must equal characters 3 to 10.
    std::snprintf(numero, sizeof numero, "%08lld", std::llround(*documento));
    if (CharSubstr(id, 2, 8) != numero) return false;
    return Digito_Ok(id);
}

bool Caracteres_Erroneos(TextoCampo valor) {
    if (!valor) return false;
    // On the ASCII path only codes below 32 are rejected.
    if (EsAscii(*valor)) {
        for (const char c : *valor) {
            if (static_cast<unsigned char>(c) < 32) return true;
        }
        return false;
    }
    for (const char32_t c : Utf8ToUtf32(*valor)) {
        // Beyond ASCII, the C1 controls 0x80 to 0x9F fail, as does any code point for which
        // Cp1252Code gives no code.
        if (c < 32 || (c >= 0x80 && c <= 0x9F) || !Cp1252Code(c)) return true;
    }
    return false;
}

}  // namespace torv
