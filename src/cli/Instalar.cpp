#include <fstream>
#include <ostream>

#include "cli/Ordenes.h"
#include "shell/AppFolder.h"
#include "shell/Settings.h"

namespace torv::cli {

int Instalar(const Orden& orden, std::ostream& out, std::ostream& err) {
    std::error_code ec;
    std::filesystem::create_directories(orden.app, ec);
    if (ec) {
        err << "NO SE PUEDE CREAR LA CARPETA " << orden.app.string() << "\n";
        return kRechazo;
    }
    CrearCarpetasTrabajo(orden.app);
    const auto ini = orden.app / "TORV.INI";
    if (!std::filesystem::exists(ini)) {
        std::ofstream(ini, std::ios::binary) << Settings::DefaultText();
    }
    out << orden.app.string() << "\n";
    return kExito;
}

}  // namespace torv::cli
