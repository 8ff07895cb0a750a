// Fuzz target: reading an acknowledgment of receipt and an employer record of any content.

#include <unistd.h>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "base/InteraccionMuda.h"
#include "shell/Empleador.h"
#include "transfer/Recepcion.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // One folder per process; create_directories does nothing when it already exists.
    static const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("torv-fuzz-recibo-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    // Both readers get the same bytes, so one input exercises the receipt and the employer record;
    // trunc drops the previous input.
    std::ofstream(dir / "X.REC", std::ios::binary | std::ios::trunc) << bytes;
    std::ofstream(dir / "EMPLEADOR.TXT", std::ios::binary | std::ios::trunc) << bytes;
    torv::InteraccionMuda ui;
    // Results are ignored; only a crash or trap counts.
    torv::LeerRecibo(dir / "X.REC", ui);
    torv::LeerEmpleador(dir);
    return 0;
}
