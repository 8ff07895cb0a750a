#pragma once
// The grammar of torv-cli, in one table: each order with its arguments, its options and what
// they mean. The table gives `--help`, the usage line of each order, and the check that refuses
// an unknown order or option in one line (exit 2) before anything runs.

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/Cli.h"

namespace torv::cli {

struct OpcionOrden {
    const char* nombre;       // "--carpeta"
    const char* valor;        // "DIR"; nullptr for a flag such as --si
    bool obligatoria;         // shown without brackets in the usage line
    const char* descripcion;  // Spanish
};

struct DescripcionOrden {
    const char* nombre;       // "verificar"
    const char* argumentos;   // positional arguments as shown, "" when none
    bool llena_app;           // works in APP, so a first start fills the per-user folder
    const char* descripcion;  // Spanish
    std::vector<OpcionOrden> opciones;
};

// Every order, in the order --help lists them.
const std::vector<DescripcionOrden>& DescripcionesOrdenes();

// The order named `nombre`, or nullptr.
const DescripcionOrden* BuscarOrden(std::string_view nombre);

// "verificar --carpeta DIR --ndj N ... [--si]".
std::string LineaUso(const DescripcionOrden& orden);

// The whole text of `torv-cli --help`.
std::string TextoAyudaCli();

// A command line read against the table: the order to run, the folder given with --app, or
// the exit code when nothing is to run (--help, --version, or a line that was refused; what
// had to be said was written to `out` or, as one line, to `err`).
struct LineaLeida {
    Orden orden;
    const DescripcionOrden* descripcion = nullptr;
    std::optional<std::filesystem::path> app;
    std::optional<int> salida;
};

LineaLeida LeerLinea(const std::vector<std::string>& argumentos, std::ostream& out,
                     std::ostream& err);

}  // namespace torv::cli
