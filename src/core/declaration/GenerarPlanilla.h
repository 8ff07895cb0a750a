#pragma once
// The concept workbook of one declaration: APP/REPORTES_REMUN/<report name with .XLS> written
// from the template design, with the title cells, one row per concept of lists I (RCA) and
// II (RSA) from row 19, the place-and-date line, the signature lines and the captions. The
// sheet is saved unprotected, so the clerk can edit the workbook (the template MODELOA1.XLS
// stays protected). Written under a temporary name and renamed into place; an existing
// workbook of the same name is replaced.

#include <filesystem>
#include <string>
#include <vector>

#include "base/Settings.h"

namespace torv {

struct ConceptoPlanilla {
    std::string codigo;       // DatoIndice
    std::string descripcion;  // Descrip
};

// `reporte`: the declaration report's file name (".DJ"); `titulos`: T0..T10. Returns false with
// `error` set when the workbook could not be written.
bool GenerarPlanilla(const std::filesystem::path& app, const std::string& reporte,
                     const std::vector<std::string>& titulos,
                     const std::vector<ConceptoPlanilla>& rca,
                     const std::vector<ConceptoPlanilla>& rsa, const Settings& settings,
                     std::string& error);

}  // namespace torv
