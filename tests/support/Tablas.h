#pragma once
// Writes small input tables for tests: rows given as field name -> value over a table layout;
// fields not given are null.

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "base/Value.h"
#include "import/Layouts.h"

namespace torv::test {

using Fila = std::map<std::string, Value>;

void EscribirTabla(const std::filesystem::path& archivo, const std::vector<DbfField>& campos,
                   const std::vector<Fila>& filas);

// The table of `layout` (its model fields) named after it in `carpeta` (e.g. AFILIADO.DBF).
void EscribirTabla(const std::filesystem::path& carpeta, const TablaLayout& layout,
                   const std::vector<Fila>& filas);

}  // namespace torv::test
