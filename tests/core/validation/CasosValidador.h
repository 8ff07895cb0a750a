#pragma once
// Helpers for the validator tests: an in-memory table with a layout's fields, and the list of
// rule numbers a validator fails on its current record.

#include <string>
#include <utility>
#include <vector>

#include "RegistrosMemoria.h"
#include "import/Layouts.h"
#include "validation/ValidadorTabla.h"

namespace torv::test {

// The fields of a layout as the engine describes them (text 10/width, number 7/8, date 8/8).
std::vector<FieldInfo> CamposDe(const TablaLayout& layout);

// Field changes applied to a clean record.
using Cambios = std::vector<std::pair<std::string, Value>>;

// An in-memory table of one record: `limpio` (by field name) with `cambios` applied.
RegistrosMemoria UnRegistro(const TablaLayout& layout, const Cambios& limpio,
                            const Cambios& cambios);

// The numbers of the rules that fail on the current record, in rule order.
std::vector<int> Fallas(ValidadorTabla& validador, const RecordSet& registros);

}  // namespace torv::test
