#pragma once
// Paths built from outside values and the failures of file-system calls: a name taken from data
// is joined to a folder only when it is a plain name; temporaries carry the process id; named
// input files are found whatever their case; a failure reads as Spanish text naming the path.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace torv {

// True when `nombre` is a plain file name: not empty, not "." or "..", and without "/", "\" or
// a control character (CR, LF, NUL, ...).
bool NombreSimple(std::string_view nombre);

// carpeta / nombre. Throws std::filesystem::filesystem_error (invalid argument, naming the
// folder and the name) when `nombre` is not a plain name.
std::filesystem::path Unir(const std::filesystem::path& carpeta, std::string_view nombre);

// The temporary beside `destino`: "<name>.<process id>.tmp" in the same folder, so that the
// stale ones of a dead process can be told from those of a running one.
std::filesystem::path NombreTemporal(const std::filesystem::path& destino);

// The process id a temporary's name carries (".<pid>.tmp", "tmp<pid>", or either followed by
// a suffix such as libzip's ".XXXXXX"); nullopt when the name is not a temporary's. A name
// ending in ".tmp" without an id gives 0.
std::optional<long> ProcesoDelTemporal(std::string_view nombre);

// The entry of `carpeta` named `nombre` ignoring ASCII case (an exact match first), else
// carpeta / nombre as given. Never throws.
std::filesystem::path BuscarSinMayusculas(const std::filesystem::path& carpeta,
                                          std::string_view nombre);

// The system's reason for a failure, in Spanish ("no queda espacio en el disco", ...).
std::string RazonSistema(const std::error_code& ec);
std::string RazonSistema(int errno_valor);

// "NO SE PUDO <accion> '<ruta>':" CR "<reason>".
std::string MensajeFalloArchivo(std::string_view accion, const std::filesystem::path& ruta,
                                const std::error_code& ec);
// The same for a thrown failure: the paths it names and the reason.
std::string MensajeFalloArchivo(const std::filesystem::filesystem_error& e);

}  // namespace torv
