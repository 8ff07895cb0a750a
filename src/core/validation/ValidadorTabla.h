#pragma once
// The common face of the four stage-1 table validators: the table's name and structure
// descriptors, its numbered record rules with their texts, and the validator's error total.
// Errores(j, registros) reads the current record and never moves the record set.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tables/RecordSet.h"

namespace torv {

class ValidadorTabla {
public:
    virtual ~ValidadorTabla() = default;

    // The table name without extension ("DATOSEMP", ...).
    virtual std::string Tabla() = 0;
    // "NAME;type;size;description", one per field, in layout order.
    virtual const std::vector<std::string>& Estructura() const = 0;
    // Rules are numbered 1 to Items().
    virtual int Items() const = 0;
    // True when rule j fails on the current record of `registros`; false for a j outside 1 to
    // Items(). The record set's fields are looked up by name the first time a set is seen.
    virtual bool Errores(int j, const RecordSet& registros) = 0;
    // The error text of rule j; "" outside 1 to Items().
    virtual std::string_view Leyenda(int j) const = 0;

    // Looks up the rules' fields in `registros` anew (call when a table is opened: a new set may
    // sit at the address of an old one).
    virtual void Preparar(const RecordSet& registros) = 0;

    void Contar_errores() { ++total_errores_; }
    std::int64_t Total_errores() const { return total_errores_; }

private:
    std::int64_t total_errores_ = 0;
};

}  // namespace torv
