#pragma once
// The files stored in the report text encoding (declaration report .DJ, adjustment files .DJ1
// and .DJ2, receipt .REC) read as lines: CR LF, a lone CR or a lone LF ends a line.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "reports/Aviso.h"

namespace torv {

// The file's lines as stored, without their endings; nullopt when it cannot be read.
std::optional<std::vector<std::string>> LeerLineas(const std::filesystem::path& archivo);

// The file's lines decoded; nullopt and `aviso` when it cannot be read (" ERROR",
// "NO SE ENCONTRO EL ARCHIVO " + name) or a line does not decode (" ERROR",
// "EL ARCHIVO " + name + " NO SE PUEDE DECODIFICAR (LINEA n)").
std::optional<std::vector<std::string>> LeerArchivoCodificado(const std::filesystem::path& archivo,
                                                              Aviso& aviso);

}  // namespace torv
