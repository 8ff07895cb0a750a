// Fuzz target: a server's directory listing (MLSD and LIST forms) and an HTTP Date header.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "transfer/FechaInternet.h"
#include "transfer/ListadoFtp.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace torv;
    const std::string_view texto(reinterpret_cast<const char*>(data), size);
    const FechaHora hoy{2026, 12, 13, 12, 0, 0};
    LeerListado(texto, true, hoy);
    LeerListado(texto, false, hoy);
    FechaDeCabecera(texto, "America/Argentina/Buenos_Aires");
    return 0;
}
