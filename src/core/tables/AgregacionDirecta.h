#pragma once
// A fast path for INSERT INTO <table> SELECT ... FROM <one table> [WHERE VAL(f) <> n] GROUP BY
// ...: the groups are gathered in one hash keyed by the exact bytes of the grouping values,
// ordered by the engine's case-insensitive collation as SQLite's sorter orders them, and written
// with the same bytes the SQL path writes. Inputs whose result could differ are left to SQLite.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace torv {

// A grouping value: a field as the engine reads it, or VAL(field).
struct ExpresionAgregada {
    std::string campo;
    bool val = false;
};

// One target field, in the order of the target's fields.
struct SalidaAgregada {
    enum class Tipo {
        Grupo,     // the value of grouping expression `grupo`
        Cuenta,    // COUNT(*)
        SumaSi,    // SUM(importe * ABS(CINT(tipo = 'literal')))
        CuentaSi,  // SUM(ABS(CINT(tipo = 'literal')))
    };
    Tipo tipo = Tipo::Grupo;
    int grupo = -1;
    std::string importe;
    std::string tipo_campo;
    std::string literal;
};

struct Agregacion {
    std::vector<ExpresionAgregada> grupo;          // the GROUP BY list, in order
    std::vector<SalidaAgregada> salida;            // one per target field
    std::optional<ExpresionAgregada> distinto_de;  // WHERE <expresion> <> valor_excluido
    double valor_excluido = 0;
};

// Appends to the (empty, just created) table `destino` the groups of `origen` as `agregacion`
// describes them and returns their count; nullopt, having written nothing, when the direct path
// cannot promise the SQL path's bytes: a field missing or of another type, members of one group
// whose grouping values differ in their bytes (case, or 0 and -0), a value the target cannot
// hold, an unreadable table. Throws Cancelado when the user cancels, having written nothing.
std::optional<std::int64_t> AgregarDirecto(const std::filesystem::path& origen,
                                           const std::filesystem::path& destino,
                                           const Agregacion& agregacion);

}  // namespace torv
