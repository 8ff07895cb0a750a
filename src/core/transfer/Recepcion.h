#pragma once
// The acknowledgment of receipt: the record filled after an upload, the ".REC" file in
// APP/RECIBOS that proves the presentation (13 lines in the report text encoding, the first the
// version tag), and its reading for the receipt viewer.

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/FechaHora.h"

namespace torv {

class Interaccion;

struct Recepcion {
    std::string NombreArchivo;
    FechaHora fechaCreacionArchivo;  // last-modified time of the local package
    FechaHora FechaRecArchivo;       // the server entry's last-write time, as listed
    std::uint64_t AnchoArchivoEnv = 0;
    std::uint64_t AnchoArchivoRec = 0;
};

// The captions beside the twelve values of a receipt, in order.
extern const std::array<const char*, 12> kEtiquetasRecibo;

// The receipt name of a package: its name with the last three characters replaced by "REC".
std::string NombreRecibo(const std::string& paquete);

// The 13 plain lines of the receipt of `paquete` (the package file name).
std::vector<std::string> LineasConstancia(const Recepcion& recepcion, const std::string& paquete,
                                          const std::string& empleador);

// Writes APP/RECIBOS/<receipt name> (temporary name, then renamed), tells the user, and shows it
// in the receipt viewer. False, after an error box, when the file cannot be written.
bool GrabarConstancia(const std::filesystem::path& app, const std::string& paquete,
                      const Recepcion& recepcion, const std::string& empleador, Interaccion& ui);

// The reading of a receipt without telling anyone: its twelve decoded values (a short file gives
// empty values at the end), or the title and text of the refusal of a file that is not a receipt
// (" ERROR", "ERROR AL GENERAR EL REPORTE") or one of another version ("ERROR",
// "ESTE ACUSE RECIBO NO CORRESPONDE A LA VERSION ACTUAL").
struct LecturaRecibo {
    std::optional<std::vector<std::string>> valores;
    std::string titulo;
    std::string texto;
};
LecturaRecibo LeerValoresRecibo(const std::filesystem::path& recibo);

// The twelve decoded values of a receipt; nullopt, after its error box, when it is refused.
std::optional<std::vector<std::string>> LeerRecibo(const std::filesystem::path& recibo,
                                                   Interaccion& ui);

// The twelve values beside their captions, for a printed listing.
std::optional<std::vector<std::pair<std::string, std::string>>> ReciboEtiquetado(
    const std::filesystem::path& recibo, Interaccion& ui);

// Reads a receipt and opens the receipt viewer on its values.
void VerRecibo(const std::filesystem::path& recibo, Interaccion& ui);

}  // namespace torv
