#pragma once
// torv-cli [--app DIR] ORDEN [opciones]: exit 0 on success, 1 when the data has errors (an
// error report was written), 2 when the order refused to start.

#include <filesystem>
#include <iosfwd>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace torv {
class Interaccion;
}

namespace torv::cli {

inline constexpr int kExito = 0;
inline constexpr int kErroresEnDatos = 1;
inline constexpr int kRechazo = 2;

// The parsed command line of one order.
struct Orden {
    std::filesystem::path app;
    std::string nombre;
    std::vector<std::string> posicionales;
    std::map<std::string, std::string> opciones;  // "--carpeta" -> value; flags -> ""
    bool si = false;

    bool Tiene(const std::string& opcion) const { return opciones.count(opcion) != 0; }
    std::string Opcion(const std::string& opcion) const {
        const auto it = opciones.find(opcion);
        return it == opciones.end() ? std::string() : it->second;
    }
};

// The package named by the order's first positional: a bare name is looked for in APP/ENVIOS, a
// path is taken as given.
std::filesystem::path RutaPaquete(const Orden& orden);

// The folder of the order's --carpeta, absolute; nullopt (after saying why) when the option is
// missing or the folder cannot be reached.
std::optional<std::filesystem::path> CarpetaDeEntrada(const Orden& orden, Interaccion& ui,
                                                      std::ostream& err);

// Runs the command line; `programa` is the path of the running program (APP defaults to its
// folder).
int Main(const std::vector<std::string>& argumentos, const std::filesystem::path& programa,
         std::ostream& out, std::ostream& err);

}  // namespace torv::cli
