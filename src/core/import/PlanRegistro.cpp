/*
 * Compiles text-layout descriptors into a list of Paso steps against the table's fields, then uses
 * them to fill records byte by byte. The constructor resolves each descriptor to a field's offset
 * and width and then merges adjacent text steps. Llenar blanks the record and runs every step,
 * copying text, formatting numbers through Numero (or NumeroGeneral when the fast path does not
 * apply) and writing dates as YYYYMMDD. NoCabe raises the error for any number too wide for its
 * field.
 */
#include "import/PlanRegistro.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "base/ValorNumerico.h"
#include "import/LecturaCampos.h"
#include "tables/EngineError.h"
#include "tables/Tokenizen.h"

namespace torv {
namespace {

// Case folding covers only ASCII letters a to z; other bytes must match exactly.
bool MismoNombre(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               const auto mayus = [](char c) { return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c; };
               return mayus(x) == mayus(y);
           });
}

// A numeric descriptor also fits a field of type 'F'.
bool TipoAdmite(char tipo, char clase) {
    switch (clase) {
        case 'C':
            return tipo == 'C';
        case 'N':
            return tipo == 'N' || tipo == 'F';
        case 'D':
            return tipo == 'D';
        default:
            return false;
    }
}

// A position or length of a descriptor, read as a number and kept within reason.
std::size_t Posicion(double v) {
    // Zero and negative values give 0; larger values are capped at 2^20.
    constexpr double kMaximo = 1 << 20;
    return v <= 0 ? 0 : static_cast<std::size_t>(std::min(v, kMaximo));
}

}  // namespace

PlanRegistro::PlanRegistro(const std::vector<std::string>& diseño,
                           const std::vector<DbfField>& campos) {
    // Offsets begin at 1 because largo_registro_ starts at 1 for the deletion flag: widths 10 and
    // 8 give offsets 1 and 11 and a record of 19 bytes.
    std::vector<std::size_t> offsets;
    for (const auto& c : campos) {
        offsets.push_back(largo_registro_);
        largo_registro_ += static_cast<std::size_t>(c.width);
    }
    for (const auto& descriptor : diseño) {
        Tokenizen partes;
        partes.GenerarCortes(descriptor, ";");
        // Parts are numbered from 1 ("IMPORTE;N;75;12;2": 1 is the name, 2 the kind, 3 the start,
        // 4 the length, 5 the decimals); a missing part reads as an empty string.
        const auto parte = [&](int i) {
            return i <= partes.CantidadCortes() ? partes.Cortes(i) : std::string();
        };
        const std::string clase = parte(2);
        // Other kinds are skipped before the name lookup, so they never raise an error.
        if (clase != "C" && clase != "N" && clase != "D") continue;
        Paso paso{};
        paso.clase = clase.front();
        paso.nombre = parte(1);
        const std::size_t inicio = Posicion(ValorNumerico(parte(3)));
        // Converts a 1-based column to a 0-based one ("75" gives 74); a start of 0 or less maps to
        // 0.
        paso.inicio = inicio > 0 ? inicio - 1 : 0;
        paso.largo = Posicion(ValorNumerico(parte(4)));
        paso.decimales =
            paso.clase == 'N' ? static_cast<int>(Posicion(ValorNumerico(parte(5)))) : 0;
        const auto it = std::find_if(campos.begin(), campos.end(), [&](const DbfField& c) {
            return MismoNombre(c.name, paso.nombre);
        });
        if (it == campos.end()) {
            throw EngineError(engine_error::kCampoInexistente,
                              "No se encuentra el campo '" + paso.nombre + "' en la tabla.");
        }
        if (!TipoAdmite(it->type, paso.clase)) {
            throw EngineError(engine_error::kTipoIncompatible,
                              "El campo '" + paso.nombre + "' no admite el tipo " + clase + ".");
        }
        const auto i = static_cast<std::size_t>(it - campos.begin());
        paso.offset = offsets[i];
        paso.ancho = static_cast<std::size_t>(it->width);
        paso.decimales_campo = it->decimals;
        pasos_.push_back(std::move(paso));
    }
    Unir();
}

// Text fields that follow one another both in the line and in the record, each as wide as its
// text, are copied in one piece.
void PlanRegistro::Unir() {
    std::vector<Paso> unidos;
    for (Paso& paso : pasos_) {
        if (!unidos.empty()) {
            Paso& previo = unidos.back();
            // Merging needs the earlier step to be exactly as wide as its field, so the merged
            // copy still lands aligned. For example, inicio 0 largo 5 at offset 1 followed by
            // inicio 5 largo 3 at offset 6 becomes inicio 0 largo 8 at offset 1 with ancho 8.
            if (previo.clase == 'C' && paso.clase == 'C' && previo.largo == previo.ancho &&
                paso.inicio == previo.inicio + previo.largo &&
                paso.offset == previo.offset + previo.ancho) {
                previo.largo += paso.largo;
                previo.ancho += paso.ancho;
                continue;
            }
        }
        unidos.push_back(std::move(paso));
    }
    pasos_ = std::move(unidos);
}

void PlanRegistro::Llenar(std::string_view linea, std::string& registro) const {
    // Every call resets the whole record to blanks, deletion flag included, so fields no step
    // writes stay empty.
    registro.assign(largo_registro_, ' ');
    char* base = registro.data();
    for (const Paso& paso : pasos_) {
        const std::string_view texto =
            paso.inicio < linea.size() ? linea.substr(paso.inicio, paso.largo) : std::string_view();
        char* destino = base + paso.offset;
        switch (paso.clase) {
            case 'C':
                if (!texto.empty()) {
                    // Text longer than its field is cut at the field width.
                    std::memcpy(destino, texto.data(), std::min(texto.size(), paso.ancho));
                }
                break;
            case 'N':
                Numero(paso, texto, destino);
                break;
            default:
                // A date is written only when it reads as a real date and the field is at least 8
                // wide; otherwise the field stays blank.
                if (const auto fecha = LeerFecha(texto); fecha && paso.ancho >= 8) {
                    char ymd[9];
                    std::snprintf(ymd, sizeof ymd, "%04d%02d%02d", fecha->year, fecha->month,
                                  fecha->day);
                    std::memcpy(destino, ymd, 8);
                }
                break;
        }
    }
}

void PlanRegistro::Numero(const Paso& paso, std::string_view texto, char* destino) const {
    const int dec = paso.decimales;
    const int dec_campo = paso.decimales_campo;
    // Blanks, a sign and whole digits (all the layouts hold): the digits are written as they
    // stand, right-aligned, the point put in by the implied decimals. Anything else goes
    // through a double.
    const char* p = texto.data();
    const char* const fin = p + texto.size();
    while (p < fin && *p == ' ') ++p;
    const bool negativo = p < fin && *p == '-';
    if (p < fin && (*p == '-' || *p == '+')) ++p;
    while (p < fin && *p == '0') ++p;
    const char* const digitos = p;
    while (p < fin && static_cast<unsigned>(*p - '0') < 10) ++p;
    const auto cantidad = static_cast<int>(p - digitos);
    // Fast path: no decimal point after the digits, field decimals at least the implied ones, and
    // at most 18 significant digits. Trailing non-digit characters are ignored. Example:
    // "000012345" with dec 2, dec_campo 2 and ancho 12 gives digits "12345", enteros 3, largo 6,
    // and writes "123.45" right-aligned.
    if ((p == fin || *p != '.') && dec_campo >= dec && cantidad <= 18) {
        // At least one integer digit is written, so "5" with dec 2 becomes "0.05".
        const int enteros = cantidad > dec ? cantidad - dec : 1;
        const std::size_t largo = static_cast<std::size_t>(
            enteros + (dec_campo > 0 ? dec_campo + 1 : 0) + (negativo && cantidad > 0 ? 1 : 0));
        if (largo > paso.ancho) NoCabe(paso, texto);
        char* out = destino + paso.ancho;
        if (dec_campo > 0) {
            // Field decimals beyond the implied ones are zero-filled: "7" with dec 0 and dec_campo
            // 2 becomes "7.00".
            for (int i = dec; i < dec_campo; ++i) *--out = '0';
            // Missing low digits become zeros when there are fewer digits than implied decimals.
            for (int i = 1; i <= dec; ++i) *--out = cantidad - i >= 0 ? digitos[cantidad - i] : '0';
            *--out = '.';
        }
        if (cantidad > dec) {
            for (int k = cantidad - dec - 1; k >= 0; --k) *--out = digitos[k];
        } else {
            *--out = '0';
        }
        // The sign is written only when a nonzero digit remains, so "-000" writes "0", not "-0".
        if (negativo && cantidad > 0) *--out = '-';
        return;
    }
    NumeroGeneral(paso, texto, destino);
}

void PlanRegistro::NumeroGeneral(const Paso& paso, std::string_view texto, char* destino) {
    char buf[512];
    // Scales by the implied decimals and prints with the field's decimals: "123.456" with dec 0
    // and dec_campo 2 gives "123.46".
    double v = ValorNumerico(texto) / std::pow(10.0, paso.decimales);
    // Turns -0 into 0 so a negative zero does not print as "-0.00".
    if (v == 0) v = 0;
    const int escritos = std::snprintf(buf, sizeof buf, "%.*f", paso.decimales_campo, v);
    const std::size_t largo = escritos < 0 ? sizeof buf : static_cast<std::size_t>(escritos);
    // NoCabe throws, so the copy below runs only when the text fits; it is right-aligned in the
    // field.
    if (largo > paso.ancho) NoCabe(paso, texto);
    std::memcpy(destino + paso.ancho - largo, buf, largo);
}

void PlanRegistro::NoCabe(const Paso& paso, std::string_view texto) {
    throw EngineError(
        engine_error::kTipoIncompatible,
        "El valor '" + std::string(texto) + "' no cabe en el campo '" + paso.nombre + "'.");
}

}  // namespace torv
