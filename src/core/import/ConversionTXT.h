#pragma once
// The conversion of one checked text file into its table: the first `CantidadLineas` lines of
// the file, each turned into one record written straight into the table's bytes.

#include <cstdint>
#include <filesystem>

#include "import/ConvertidoresTXT.h"

namespace torv {

class FormularioTrabajo;

// Appends one record per line to the table `tabla` (an empty copy of the converter's model) and
// returns the number of records written. The progress counter runs before each line. Throws
// EngineError when the file cannot be read, no longer holds the checked lines, or a value does
// not fit its field; the table then holds an unknown part of the lines.
std::int64_t ConvertirArchivoTXT(const std::filesystem::path& texto,
                                 const ConvertidorTXT& convertidor,
                                 const std::filesystem::path& tabla, FormularioTrabajo& form);

}  // namespace torv
