#include "import/PlanRegistro.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "import/LecturaCampos.h"
#include "tables/EngineError.h"
#include "tables/Tokenizen.h"

namespace torv {
namespace {

bool MismoNombre(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               const auto mayus = [](char c) { return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c; };
               return mayus(x) == mayus(y);
           });
}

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
    constexpr double kMaximo = 1 << 20;
    return v <= 0 ? 0 : static_cast<std::size_t>(std::min(v, kMaximo));
}

}  // namespace

PlanRegistro::PlanRegistro(const std::vector<std::string>& diseño,
                           const std::vector<DbfField>& campos) {
    std::vector<std::size_t> offsets;
    for (const auto& c : campos) {
        offsets.push_back(largo_registro_);
        largo_registro_ += static_cast<std::size_t>(c.width);
    }
    for (const auto& descriptor : diseño) {
        Tokenizen partes;
        partes.GenerarCortes(descriptor, ";");
        const auto parte = [&](int i) {
            return i <= partes.CantidadCortes() ? partes.Cortes(i) : std::string();
        };
        const std::string clase = parte(2);
        if (clase != "C" && clase != "N" && clase != "D") continue;
        Paso paso{};
        paso.clase = clase.front();
        paso.nombre = parte(1);
        const std::size_t inicio = Posicion(ValorNumerico(parte(3)));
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
}

void PlanRegistro::Llenar(std::string_view linea, std::string& registro) const {
    registro.assign(largo_registro_, ' ');
    char* base = registro.data();
    for (const Paso& paso : pasos_) {
        const std::string_view texto =
            paso.inicio < linea.size() ? linea.substr(paso.inicio, paso.largo) : std::string_view();
        char* destino = base + paso.offset;
        switch (paso.clase) {
            case 'C':
                std::memcpy(destino, texto.data(), std::min(texto.size(), paso.ancho));
                break;
            case 'N':
                Numero(paso, texto, destino);
                break;
            default:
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
    const NumeroLeido n = LeerNumero(texto);
    char buf[512];
    std::size_t largo = 0;
    const int dec = paso.decimales;
    const int dec_campo = paso.decimales_campo;
    if (n.exacto && n.escala == 0 && dec_campo >= dec) {
        // The digits as they stand, the point put in by the implied decimals.
        char digitos[24];
        const std::uint64_t absoluto = n.mantisa < 0 ? static_cast<std::uint64_t>(-n.mantisa)
                                                     : static_cast<std::uint64_t>(n.mantisa);
        auto [fin, ec] = std::to_chars(digitos, digitos + sizeof digitos, absoluto);
        (void)ec;
        auto cantidad = static_cast<int>(fin - digitos);
        if (n.mantisa < 0) buf[largo++] = '-';
        const int enteros = cantidad - dec;
        if (enteros <= 0) {
            buf[largo++] = '0';
        } else {
            std::memcpy(buf + largo, digitos, static_cast<std::size_t>(enteros));
            largo += static_cast<std::size_t>(enteros);
        }
        if (dec_campo > 0) {
            buf[largo++] = '.';
            for (int i = 0; i < dec; ++i) {
                const int k = cantidad - dec + i;
                buf[largo++] = k >= 0 ? digitos[k] : '0';
            }
            for (int i = dec; i < dec_campo; ++i) buf[largo++] = '0';
        }
    } else {
        double v = n.valor / std::pow(10.0, dec);
        if (v == 0) v = 0;
        const int escritos = std::snprintf(buf, sizeof buf, "%.*f", dec_campo, v);
        largo = escritos < 0 ? sizeof buf : static_cast<std::size_t>(escritos);
    }
    if (largo > paso.ancho) {
        throw EngineError(
            engine_error::kTipoIncompatible,
            "El valor '" + std::string(texto) + "' no cabe en el campo '" + paso.nombre + "'.");
    }
    std::memcpy(destino + paso.ancho - largo, buf, largo);
}

}  // namespace torv
