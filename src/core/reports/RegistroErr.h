#pragma once
// The input record a line of an error report names, for the report viewer's record panel: the
// table of the line's section ("Resumen de : AFILIADO"), the record number a finding begins
// with, the field a structure finding names ("Campo CUIL (Cuil) : ..."); and that record's
// fields as stored in the input folder.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "reports/Aviso.h"
#include "reports/ReporteFijo.h"

namespace torv {

struct ReferenciaRegistro {
    std::string tabla;                     // "DATOSEMP", "AFILIADO", "REVISTA", "SALARIO"
    std::optional<std::int64_t> registro;  // 1-based, counting the records not marked deleted
    std::string campo;                     // "" when the line names no field
};

// What line `linea` of `reporte` names; nullopt for a line that names no record or field of an
// input table (headings, rules, summaries, the cross-table findings of stage 2).
std::optional<ReferenciaRegistro> RegistroNombrado(const ReporteFijo& reporte, std::int64_t linea);

struct CampoRegistro {
    std::string nombre;
    std::string valor;  // the stored text, blanks at both ends removed
};

// The fields of the named record of `carpeta`'s table (file name matched ignoring case), in the
// table's order; nullopt and `aviso` when the table cannot be read or has no such record.
std::optional<std::vector<CampoRegistro>> LeerRegistro(const std::filesystem::path& carpeta,
                                                       const ReferenciaRegistro& referencia,
                                                       Aviso& aviso);

}  // namespace torv
