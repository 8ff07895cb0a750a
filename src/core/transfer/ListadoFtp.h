#pragma once
// Directory entries read from an FTP server's listing: the machine form (MLSD, RFC 3659) or
// the human form of LIST (Unix "ls -l" or DOS style). Times are taken as the server writes
// them, without time-zone conversion.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/FechaHora.h"

namespace torv {

struct EntradaFtp {
    std::string nombre;
    std::uint64_t tamanio = 0;
    FechaHora escritura;
    bool directorio = false;
};

// One MLSD line ("type=file;size=12;modify=20261205162932; NAME"); nullopt for the folder's own
// entries (cdir, pdir) and lines that are not entries.
std::optional<EntradaFtp> EntradaMlsd(std::string_view linea);

// One LIST line. A Unix line without a year is placed in the most recent year that does not put
// it more than a day after `hoy`.
std::optional<EntradaFtp> EntradaList(std::string_view linea, const FechaHora& hoy);

// Every entry of a whole listing, in the server's order ("." and ".." left out).
std::vector<EntradaFtp> LeerListado(std::string_view texto, bool mlsd, const FechaHora& hoy);

}  // namespace torv
