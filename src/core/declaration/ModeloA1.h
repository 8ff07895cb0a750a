#pragma once
// The concept workbook template MODELOA1.XLS: the institute's heading, the captioned title
// cells E5-E10 and G7-G10 (left empty), the column headings in row 18 above the concept rows,
// which start at row 19; worksheet 1 is protected with the sheet password. The concept workbook
// of a declaration is filled from this same design.

#include <filesystem>
#include <string>

#include "base/Settings.h"
#include "xls/Workbook.h"

namespace torv {

// The template design, not yet protected: the caller fills worksheet 1 and protects it.
xls::Workbook DisenoModeloA1(const Settings& settings);

// The format of the title values (E5-E10, G7-G10).
xls::CellFormat FormatoValorTitulo();

// Writes the template, protected with `settings.clave_hoja`, to `destino` through a temporary
// name. False with `error` set when it could not be written.
bool EscribirModeloA1(const std::filesystem::path& destino, const Settings& settings,
                      std::string& error);

}  // namespace torv
