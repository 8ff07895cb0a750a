#pragma once
// The acknowledgment of receipt as the receipt viewer shows it: the twelve values of a ".REC"
// beside their captions, or the refusal of a file that is not a receipt of this version.

#include <array>
#include <filesystem>
#include <optional>
#include <string>

#include "reports/Aviso.h"

namespace torv {

struct ValorRecibo {
    std::string etiqueta;  // "Entidad", "Código de la entidad", ... "Modo de Transferencia"
    std::string valor;     // decoded; empty past the end of a short receipt
};

struct ModeloRecibo {
    std::array<ValorRecibo, 12> valores;  // LINEA (1) to LINEA (12)
};

// Reads the receipt; nullopt and `aviso` when it is refused: a first line that does not decode
// (" ERROR", "ERROR AL GENERAR EL REPORTE"), or one of another version ("ERROR",
// "ESTE ACUSE RECIBO NO CORRESPONDE A LA VERSION ACTUAL").
std::optional<ModeloRecibo> LeerModeloRecibo(const std::filesystem::path& recibo, Aviso& aviso);

}  // namespace torv
