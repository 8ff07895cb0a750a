#include "tables/AgregacionDirecta.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string_view>
#include <unordered_map>

#include "base/Progreso.h"
#include "base/Text.h"
#include "base/ValorNumerico.h"
#include "tables/DbfFile.h"
#include "tables/EngineError.h"
#include "tables/TextCompare.h"

namespace torv {
namespace {

// A value as SQLite holds it: null, a number or a text.
struct Dato {
    enum class Tipo { Nulo, Numero, Texto };
    Tipo tipo = Tipo::Nulo;
    double numero = 0;
    std::string texto;

    // Same bytes: the representative of a group does not depend on which member it comes from.
    bool Identico(const Dato& o) const {
        if (tipo != o.tipo) return false;
        if (tipo == Tipo::Numero) return std::memcmp(&numero, &o.numero, sizeof numero) == 0;
        return texto == o.texto;
    }
};

// SQLite's order of values: null, then numbers, then texts by the engine's collation.
int Comparar(const Dato& a, const Dato& b) {
    if (a.tipo != b.tipo) return a.tipo < b.tipo ? -1 : 1;
    if (a.tipo == Dato::Tipo::Numero) return a.numero < b.numero ? -1 : a.numero > b.numero;
    if (a.tipo == Dato::Tipo::Texto) return CompareNoCase(a.texto, b.texto);
    return 0;
}

// A grouping expression bound to its field.
struct Expresion {
    int campo = -1;
    bool val = false;
    bool numerico = false;  // an N or F field
};

std::optional<Expresion> Enlazar(const DbfFile& tabla, const ExpresionAgregada& e) {
    const int campo = tabla.FieldIndex(e.campo);
    if (campo < 0) return std::nullopt;
    const char tipo = tabla.Fields()[static_cast<std::size_t>(campo)].type;
    if (tipo != 'C' && tipo != 'N' && tipo != 'F') return std::nullopt;
    return Expresion{campo, e.val, tipo != 'C'};
}

// The value of `e` in `registro`, as the vtable and VAL give it to SQLite.
void Evaluar(const DbfFile& tabla, std::int64_t registro, const Expresion& e, std::string& scratch,
             Dato& out) {
    out.texto.clear();
    if (e.numerico) {
        const auto v = ReadDbfNumber(tabla.RawText(registro, e.campo));
        out.tipo = v || e.val ? Dato::Tipo::Numero : Dato::Tipo::Nulo;
        out.numero = v.value_or(0.0);  // VAL(NULL) is 0
        return;
    }
    if (tabla.IsNull(registro, e.campo)) {
        out.tipo = e.val ? Dato::Tipo::Numero : Dato::Tipo::Nulo;
        out.numero = 0;
        return;
    }
    const std::string_view texto = tabla.Text(registro, e.campo, scratch);
    if (e.val) {
        out.tipo = Dato::Tipo::Numero;
        out.numero = ValorNumerico(texto);
    } else {
        out.tipo = Dato::Tipo::Texto;
        out.texto.assign(texto);
    }
}

// The hash key part of a value: equal for values the engine's GROUP BY joins.
void AgregarClave(const Dato& d, std::string& clave) {
    clave.push_back(static_cast<char>('0' + static_cast<int>(d.tipo)));
    if (d.tipo == Dato::Tipo::Numero) {
        const double v = d.numero == 0 ? 0.0 : d.numero;
        clave.append(reinterpret_cast<const char*>(&v), sizeof v);
    } else if (d.tipo == Dato::Tipo::Texto) {
        const bool ascii = std::all_of(d.texto.begin(), d.texto.end(),
                                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
        std::string mayusculas = ascii ? d.texto : ToUpper(d.texto);
        if (ascii) {
            for (char& c : mayusculas) {
                if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
            }
        }
        clave += std::to_string(mayusculas.size());
        clave.push_back(':');
        clave += mayusculas;
    }
}

struct Suma {
    double real = 0;
    std::int64_t entero = 0;
    std::int64_t cantidad = 0;  // terms that were not null
};

struct Grupo {
    std::vector<Dato> claves;
    std::int64_t filas = 0;
    std::vector<Suma> sumas;  // one per output field
};

// An output bound to its fields.
struct Salida {
    SalidaAgregada::Tipo tipo;
    int grupo = -1;
    int importe = -1;
    int tipo_campo = -1;
    std::string literal;
};

}  // namespace

std::optional<std::int64_t> AgregarDirecto(const std::filesystem::path& origen,
                                           const std::filesystem::path& destino,
                                           const Agregacion& agregacion) {
    std::unique_ptr<DbfFile> tabla;
    std::unique_ptr<DbfFile> meta;
    try {
        tabla = std::make_unique<DbfFile>(origen);
        meta = std::make_unique<DbfFile>(destino, true);
    } catch (const EngineError&) {
        return std::nullopt;
    }
    const DbfFile& fuente = *tabla;
    DbfFile& objetivo = *meta;
    if (objetivo.RecordCount() != 0 || objetivo.Fields().size() != agregacion.salida.size()) {
        return std::nullopt;
    }
    std::vector<Expresion> grupo;
    for (const auto& e : agregacion.grupo) {
        const auto x = Enlazar(fuente, e);
        if (!x) return std::nullopt;
        grupo.push_back(*x);
    }
    std::optional<Expresion> filtro;
    if (agregacion.distinto_de) {
        filtro = Enlazar(fuente, *agregacion.distinto_de);
        if (!filtro || !filtro->val) return std::nullopt;
    }
    std::vector<Salida> salidas;
    for (const auto& s : agregacion.salida) {
        Salida b{s.tipo, s.grupo, -1, -1, s.literal};
        if (s.tipo == SalidaAgregada::Tipo::Grupo &&
            (s.grupo < 0 || static_cast<std::size_t>(s.grupo) >= grupo.size())) {
            return std::nullopt;
        }
        if (s.tipo == SalidaAgregada::Tipo::SumaSi || s.tipo == SalidaAgregada::Tipo::CuentaSi) {
            b.tipo_campo = fuente.FieldIndex(s.tipo_campo);
            if (b.tipo_campo < 0 ||
                fuente.Fields()[static_cast<std::size_t>(b.tipo_campo)].type != 'C') {
                return std::nullopt;
            }
        }
        if (s.tipo == SalidaAgregada::Tipo::SumaSi) {
            b.importe = fuente.FieldIndex(s.importe);
            if (b.importe < 0) return std::nullopt;
            const char t = fuente.Fields()[static_cast<std::size_t>(b.importe)].type;
            if (t != 'N' && t != 'F') return std::nullopt;
        }
        salidas.push_back(std::move(b));
    }

    std::vector<Grupo> grupos;
    std::unordered_map<std::string, std::size_t> indice;
    std::vector<Dato> fila(grupo.size());
    Dato excluido;
    std::string clave, scratch;
    for (std::int64_t r = 0; r < fuente.RecordCount(); ++r) {
        if (!LatidoMotor()) throw Cancelado{};
        if (fuente.IsDeleted(r)) continue;
        if (filtro) {
            Evaluar(fuente, r, *filtro, scratch, excluido);
            if (excluido.numero == agregacion.valor_excluido) continue;
        }
        clave.clear();
        for (std::size_t g = 0; g < grupo.size(); ++g) {
            Evaluar(fuente, r, grupo[g], scratch, fila[g]);
            AgregarClave(fila[g], clave);
        }
        const auto [it, nuevo] = indice.try_emplace(clave, grupos.size());
        if (nuevo) {
            grupos.push_back({fila, 0, std::vector<Suma>(salidas.size())});
        } else {
            for (std::size_t g = 0; g < grupo.size(); ++g) {
                if (!grupos[it->second].claves[g].Identico(fila[g])) return std::nullopt;
            }
        }
        Grupo& destino_grupo = grupos[it->second];
        ++destino_grupo.filas;
        for (std::size_t s = 0; s < salidas.size(); ++s) {
            const Salida& salida = salidas[s];
            if (salida.tipo_campo < 0) continue;
            if (fuente.IsNull(r, salida.tipo_campo)) continue;
            const bool igual =
                CompareNoCase(fuente.Text(r, salida.tipo_campo, scratch), salida.literal) == 0;
            Suma& suma = destino_grupo.sumas[s];
            if (salida.tipo == SalidaAgregada::Tipo::CuentaSi) {
                suma.entero += igual ? 1 : 0;
                ++suma.cantidad;
                continue;
            }
            const auto importe = ReadDbfNumber(fuente.RawText(r, salida.importe));
            if (!importe) continue;
            suma.real += *importe * (igual ? 1.0 : 0.0);
            ++suma.cantidad;
        }
    }

    std::vector<std::size_t> orden(grupos.size());
    for (std::size_t i = 0; i < orden.size(); ++i) orden[i] = i;
    const auto comparar = [&](std::size_t a, std::size_t b) {
        for (std::size_t g = 0; g < grupo.size(); ++g) {
            const int c = Comparar(grupos[a].claves[g], grupos[b].claves[g]);
            if (c != 0) return c;
        }
        return 0;
    };
    std::sort(orden.begin(), orden.end(),
              [&](std::size_t a, std::size_t b) { return comparar(a, b) < 0; });
    // Groups the hash kept apart but the collation joins would be one group in SQLite.
    for (std::size_t i = 1; i < orden.size(); ++i) {
        if (comparar(orden[i - 1], orden[i]) == 0) return std::nullopt;
    }

    try {
        std::vector<Value> valores(salidas.size());
        for (const std::size_t i : orden) {
            const Grupo& g = grupos[i];
            for (std::size_t s = 0; s < salidas.size(); ++s) {
                const Suma& suma = g.sumas[s];
                switch (salidas[s].tipo) {
                    case SalidaAgregada::Tipo::Grupo: {
                        const Dato& d = g.claves[static_cast<std::size_t>(salidas[s].grupo)];
                        if (d.tipo == Dato::Tipo::Numero) {
                            valores[s] = d.numero;
                        } else if (d.tipo == Dato::Tipo::Texto) {
                            valores[s] = d.texto;
                        } else {
                            valores[s] = Value{};
                        }
                        break;
                    }
                    case SalidaAgregada::Tipo::Cuenta:
                        valores[s] = static_cast<double>(g.filas);
                        break;
                    case SalidaAgregada::Tipo::SumaSi:
                        valores[s] = suma.cantidad > 0 ? Value(suma.real) : Value{};
                        break;
                    case SalidaAgregada::Tipo::CuentaSi:
                        valores[s] =
                            suma.cantidad > 0 ? Value(static_cast<double>(suma.entero)) : Value{};
                        break;
                }
            }
            objetivo.Append(valores);
            if (!LatidoMotor()) throw Cancelado{};
        }
        objetivo.Commit();
    } catch (const EngineError&) {
        objetivo.Rollback();
        return std::nullopt;
    } catch (...) {
        objetivo.Rollback();
        throw;
    }
    return static_cast<std::int64_t>(orden.size());
}

}  // namespace torv
