// Fuzz target: reading an acknowledgment of receipt and an employer record of any content.

#include <unistd.h>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "shell/Empleador.h"
#include "shell/Interaccion.h"
#include "transfer/Recepcion.h"

namespace {

class Muda : public torv::Interaccion {
public:
    torv::Respuesta Mensaje(std::string_view, std::string_view, torv::Icono,
                            torv::Botones) override {
        return torv::Respuesta::Aceptar;
    }
    std::optional<std::string> Entrada(std::string_view, std::string_view,
                                       std::string_view) override {
        return std::nullopt;
    }
    void VerArchivo(const std::filesystem::path&) override {}
    void MostrarReporte(const std::filesystem::path&) override {}
    void MostrarResumen(const torv::ResumenFinal&) override {}
    std::optional<std::string> PedirFecha() override { return std::nullopt; }
    void VerRecibo(const std::vector<std::string>&) override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("torv-fuzz-recibo-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::ofstream(dir / "X.REC", std::ios::binary | std::ios::trunc) << bytes;
    std::ofstream(dir / "EMPLEADOR.TXT", std::ios::binary | std::ios::trunc) << bytes;
    Muda ui;
    torv::LeerRecibo(dir / "X.REC", ui);
    torv::LeerEmpleador(dir);
    return 0;
}
