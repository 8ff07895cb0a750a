/*
 * Computes a grouped aggregate of one DBF table straight into another, giving what SQLite would
 * give for the same Agregacion. AgregarDirecto binds the grouping expressions, the optional filter
 * and the outputs to fields. It then makes one pass over the records: AgregarClave packs each
 * row's grouping values into a byte key, a hash map gives the group's index, and counts and sums
 * accumulate in flat arrays. The groups are then sorted in SQLite's value order and written one
 * record each. nullopt means the fields could not be bound, SQLite's grouping could not be
 * reproduced, or writing failed; Cancelado from the heartbeat propagates.
 */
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
    // The enumerator order Nulo, Numero, Texto is SQLite's order between types, which Comparar
    // relies on. The enumerator's value is also the tag byte of a key.
    enum class Tipo { Nulo, Numero, Texto };
    Tipo tipo = Tipo::Nulo;
    double numero = 0;
    // Not owned: it points into scratch storage or a key and is valid only as long as that
    // storage.
    std::string_view texto;
};

// A grouping expression bound to its field.
struct Expresion {
    int campo = -1;
    // True when VAL is applied: the value becomes a number, and 0 when null.
    bool val = false;
    bool numerico = false;  // an N or F field
};

std::optional<Expresion> Enlazar(const DbfFile& tabla, const ExpresionAgregada& e) {
    const int campo = tabla.FieldIndex(e.campo);
    // An unknown field, or a type other than C, N or F, makes the whole direct aggregation give
    // up.
    if (campo < 0) return std::nullopt;
    const char tipo = tabla.Fields()[static_cast<std::size_t>(campo)].type;
    if (tipo != 'C' && tipo != 'N' && tipo != 'F') return std::nullopt;
    return Expresion{campo, e.val, tipo != 'C'};
}

// The value of `e` in `registro`, as the vtable and VAL give it to SQLite.
void Evaluar(const DbfFile& tabla, std::int64_t registro, const Expresion& e, std::string& scratch,
             Dato& out) {
    out.texto = {};
    if (e.numerico) {
        const auto v = ReadDbfNumber(tabla.RawText(registro, e.campo));
        // An N or F field that does not read as a number is null unless VAL is applied.
        out.tipo = v || e.val ? Dato::Tipo::Numero : Dato::Tipo::Nulo;
        out.numero = v.value_or(0.0);  // VAL(NULL) is 0
        return;
    }
    // For C fields, nullness comes from IsNull, not from the text.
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
        out.texto = texto;
    }
}

// The key part of a value: its exact bytes (a number by its bits, so 0 and -0 differ).
void AgregarClave(const Dato& d, std::string& clave) {
    // The tag byte separates types, so a null, the number 0 and an empty text give different keys.
    clave.push_back(static_cast<char>(d.tipo));
    if (d.tipo == Dato::Tipo::Numero) {
        // The double's raw bytes are stored, so 0 and -0 form separate keys here; Comparar later
        // treats them as equal.
        clave.append(reinterpret_cast<const char*>(&d.numero), sizeof d.numero);
    } else if (d.tipo == Dato::Tipo::Texto) {
        // The 4-byte length keeps keys unambiguous: without it, ("ab","c") and ("a","bc") would
        // pack to the same bytes.
        const auto largo = static_cast<std::uint32_t>(d.texto.size());
        clave.append(reinterpret_cast<const char*>(&largo), sizeof largo);
        clave.append(d.texto);
    }
}

// The next value of a key made by AgregarClave; the texts point into the key.
Dato LeerClave(std::string_view& clave) {
    Dato d;
    // Values must be read in the order AgregarClave wrote them. A Nulo tag has no payload.
    d.tipo = static_cast<Dato::Tipo>(clave[0]);
    clave.remove_prefix(1);
    if (d.tipo == Dato::Tipo::Numero) {
        std::memcpy(&d.numero, clave.data(), sizeof d.numero);
        clave.remove_prefix(sizeof d.numero);
    } else if (d.tipo == Dato::Tipo::Texto) {
        std::uint32_t largo = 0;
        std::memcpy(&largo, clave.data(), sizeof largo);
        d.texto = clave.substr(sizeof largo, largo);
        clave.remove_prefix(sizeof largo + largo);
    }
    return d;
}

// SQLite's order of values: null, then numbers, then texts by the engine's collation.
int Comparar(const Dato& a, const Dato& b) {
    if (a.tipo != b.tipo) return a.tipo < b.tipo ? -1 : 1;
    // Numbers give -1, 0 or 1, and 0 and -0 compare equal.
    if (a.tipo == Dato::Tipo::Numero) return a.numero < b.numero ? -1 : a.numero > b.numero;
    // Texts compare with CompareNoCase, so "abc" and "ABC" are equal here even though their keys
    // differ.
    if (a.tipo == Dato::Tipo::Texto) return CompareNoCase(a.texto, b.texto);
    return 0;
}

int CompararClaves(std::string_view a, std::string_view b) {
    // Both keys come from the same grouping expressions, so they hold the same number of values
    // and end together.
    while (!a.empty() && !b.empty()) {
        const int c = Comparar(LeerClave(a), LeerClave(b));
        if (c != 0) return c;
    }
    return 0;
}

// A field of the current record, read once however many outputs use it.
struct Lectura {
    std::int64_t registro = -1;
    bool nulo = true;
    double numero = 0;
    std::string_view texto;
    std::string scratch;
};

const Lectura& TextoDe(const DbfFile& tabla, std::int64_t registro, int campo,
                       std::vector<Lectura>& lecturas) {
    // lecturas has one slot per field, refreshed when the record number changes. No field is ever
    // read both ways, because a tipo_campo must be C and an importe must be N or F.
    Lectura& l = lecturas[static_cast<std::size_t>(campo)];
    // registro starts at -1, so the first use always reads the field.
    if (l.registro != registro) {
        l.registro = registro;
        l.nulo = tabla.IsNull(registro, campo);
        if (!l.nulo) l.texto = tabla.Text(registro, campo, l.scratch);
    }
    return l;
}

const Lectura& NumeroDe(const DbfFile& tabla, std::int64_t registro, int campo,
                        std::vector<Lectura>& lecturas) {
    Lectura& l = lecturas[static_cast<std::size_t>(campo)];
    if (l.registro != registro) {
        l.registro = registro;
        const auto v = ReadDbfNumber(tabla.RawText(registro, campo));
        l.nulo = !v;
        l.numero = v.value_or(0.0);
    }
    return l;
}

// An output bound to its fields.
struct Salida {
    SalidaAgregada::Tipo tipo;
    int grupo = -1;
    int importe = -1;
    // These are -1 when the output has no such field. tipo_campo >= 0 is what gives an output a
    // sum slot.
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
    // The destination must be empty and have exactly one field per output, because the outputs are
    // written by position.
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
        // The filter is compared as a number, so it must use VAL.
        if (!filtro || !filtro->val) return std::nullopt;
    }
    std::vector<Salida> salidas;
    for (const auto& s : agregacion.salida) {
        Salida b{s.tipo, s.grupo, -1, -1, s.literal};
        // A Grupo output must name an existing grouping expression by its index.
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

    // The sums of each group side by side: slot k of group i at [i * sumas + k].
    std::vector<std::size_t> ranura(salidas.size(), 0);
    // For example, outputs Grupo, SumaSi, Cuenta, CuentaSi give ranura 0,0,0,1 and sumas 2, so
    // group 3 keeps its two sums at positions 6 and 7.
    std::size_t sumas = 0;
    for (std::size_t s = 0; s < salidas.size(); ++s) {
        if (salidas[s].tipo_campo >= 0) ranura[s] = sumas++;
    }
    std::unordered_map<std::string, std::uint32_t> indice;
    std::vector<const std::string*> claves;
    std::vector<std::int64_t> filas;
    std::vector<double> total;
    std::vector<std::uint8_t> con_valor;  // whether a sum met a term that was not null
    std::vector<Dato> fila(grupo.size());
    std::vector<Lectura> lecturas(fuente.Fields().size());
    Dato excluido;
    std::string clave, scratch;
    std::vector<std::string> scratch_grupo(grupo.size());
    // LatidoMotor is polled once per record. When it returns false, Cancelado is thrown before
    // anything is written to the destination.
    for (std::int64_t r = 0; r < fuente.RecordCount(); ++r) {
        if (!LatidoMotor()) throw Cancelado{};
        if (fuente.IsDeleted(r)) continue;
        if (filtro) {
            Evaluar(fuente, r, *filtro, scratch, excluido);
            // With VAL the filter value is always a number, so records whose value equals
            // valor_excluido are left out of every group.
            if (excluido.numero == agregacion.valor_excluido) continue;
        }
        clave.clear();
        for (std::size_t g = 0; g < grupo.size(); ++g) {
            Evaluar(fuente, r, grupo[g], scratch_grupo[g], fila[g]);
            AgregarClave(fila[g], clave);
        }
        // A new group gets the next index, filas.size(), and its count and sums start at zero.
        const auto [it, nuevo] =
            indice.try_emplace(clave, static_cast<std::uint32_t>(filas.size()));
        if (nuevo) {
            // The pointer stays valid for the map's lifetime because unordered_map never moves its
            // elements on rehash. The views decoded from keys later point into these strings.
            claves.push_back(&it->first);
            filas.push_back(0);
            total.resize(total.size() + sumas, 0.0);
            con_valor.resize(con_valor.size() + sumas, 0);
        }
        const std::size_t i = it->second;
        ++filas[i];
        for (std::size_t s = 0; s < salidas.size(); ++s) {
            const Salida& salida = salidas[s];
            if (salida.tipo_campo < 0) continue;
            const Lectura& tipo = TextoDe(fuente, r, salida.tipo_campo, lecturas);
            // A null type field adds nothing and does not mark the sum as having a value.
            if (tipo.nulo) continue;
            const bool igual = CompareNoCase(tipo.texto, salida.literal) == 0;
            const std::size_t k = i * sumas + ranura[s];
            if (salida.tipo == SalidaAgregada::Tipo::CuentaSi) {
                // Every non-null type marks the count, so a group that met any non-null type gets
                // 0 rather than null when nothing matched.
                total[k] += igual ? 1.0 : 0.0;  // a whole count, exact as a double
                con_valor[k] = 1;
                continue;
            }
            const Lectura& importe = NumeroDe(fuente, r, salida.importe, lecturas);
            if (importe.nulo) continue;
            // A non-matching amount still adds its product with 0 and marks the slot, so such a
            // sum comes out 0 rather than null. Only null amounts are skipped.
            total[k] += importe.numero * (igual ? 1.0 : 0.0);
            con_valor[k] = 1;
        }
    }

    std::vector<std::uint32_t> orden(filas.size());
    for (std::size_t i = 0; i < orden.size(); ++i) orden[i] = static_cast<std::uint32_t>(i);
    // Sorting many groups takes a while: the front end stays responsive meanwhile.
    std::uint32_t comparaciones = 0;
    std::sort(orden.begin(), orden.end(), [&](std::uint32_t a, std::uint32_t b) {
        // The heartbeat is checked every 65536 comparisons. A Cancelado thrown from the comparator
        // leaves both std::sort and this function.
        if ((++comparaciones & 0xFFFFU) == 0 && !LatidoMotor()) throw Cancelado{};
        return CompararClaves(*claves[a], *claves[b]) < 0;
    });
    // Groups of different bytes that the collation joins (case, 0 and -0) are one group in
    // SQLite, whose representative the direct path cannot promise.
    for (std::size_t i = 1; i < orden.size(); ++i) {
        if (!LatidoMotor()) throw Cancelado{};
        // Equal neighbours after sorting are keys that differ in bytes but not in SQLite's order,
        // such as "abc" and "ABC", or 0 and -0. The direct path returns nullopt rather than pick
        // one of them.
        if (CompararClaves(*claves[orden[i - 1]], *claves[orden[i]]) == 0) return std::nullopt;
    }

    try {
        std::vector<Value> valores(salidas.size());
        std::vector<Dato> datos(grupo.size());
        for (const std::uint32_t i : orden) {
            std::string_view k = *claves[i];
            // Decodes the group's values from its key. Texts become views into the key string held
            // in indice.
            for (auto& d : datos) d = LeerClave(k);
            for (std::size_t s = 0; s < salidas.size(); ++s) {
                const std::size_t slot = i * sumas + ranura[s];
                switch (salidas[s].tipo) {
                    case SalidaAgregada::Tipo::Grupo: {
                        const Dato& d = datos[static_cast<std::size_t>(salidas[s].grupo)];
                        if (d.tipo == Dato::Tipo::Numero) {
                            valores[s] = d.numero;
                        } else if (d.tipo == Dato::Tipo::Texto) {
                            valores[s] = std::string(d.texto);
                        } else {
                            valores[s] = Value{};
                        }
                        break;
                    }
                    case SalidaAgregada::Tipo::Cuenta:
                        // The group's record count, with deleted and filtered records excluded.
                        valores[s] = static_cast<double>(filas[i]);
                        break;
                    case SalidaAgregada::Tipo::SumaSi:
                    case SalidaAgregada::Tipo::CuentaSi:
                        // Sum slots that were never marked come out null.
                        valores[s] = con_valor[slot] ? Value(total[slot]) : Value{};
                        break;
                }
            }
            objetivo.Append(valores);
            // A cancel here is caught below: the destination is rolled back and Cancelado is
            // rethrown.
            if (!LatidoMotor()) throw Cancelado{};
        }
        objetivo.Commit();
    } catch (const EngineError&) {
        // An engine error while appending or committing rolls back the destination and gives
        // nullopt.
        objetivo.Rollback();
        return std::nullopt;
    } catch (...) {
        objetivo.Rollback();
        throw;
    }
    // One record was written per group. An empty source commits no records and returns 0.
    return static_cast<std::int64_t>(orden.size());
}

}  // namespace torv
