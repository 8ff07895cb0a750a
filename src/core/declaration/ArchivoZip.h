#pragma once
// ZIP archives written in-process by libzip: each member stored under its bare file name,
// deflated, AES-256 encrypted when a password is given. Every write goes to a temporary name in
// the archive's folder, is re-read (consistency check, every member listed) and only then renamed
// into place, so a failed or interrupted write never leaves or damages a file under the real name.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace torv {

// Deflate level of every member. On a 111 MB salary table (bench_Paquete) level 6 took 3.4 s
// for 10.5 MB, level 9 took 14.7 s for 10.2 MB, level 1 took 2.1 s for 13.5 MB.
inline constexpr int kNivelDeflate = 6;

// The outcome of a write: ok, or a description of what failed (for the user or a log).
struct ResultadoZip {
    bool ok = false;
    std::string error;
};

// Writes `archivo` anew holding every file of `miembros` under its bare name (a later one with
// the same name replaces an earlier one). Empty `clave`: no encryption. An existing `archivo` is
// replaced only by a complete, checked archive. REQUIRES: at least one member.
ResultadoZip EscribirArchivoZip(const std::filesystem::path& archivo,
                                const std::vector<std::filesystem::path>& miembros,
                                std::string_view clave);

// Adds `miembros` to the existing `archivo` (replacing members of the same name), encrypted with
// `clave` when it is not empty, and sets the archive comment when `comentario` is given; other
// members and the comment are kept as they are. The archive is changed only by renaming a
// complete, checked copy onto it; a damaged archive is refused.
ResultadoZip ActualizarArchivoZip(const std::filesystem::path& archivo,
                                  const std::vector<std::filesystem::path>& miembros,
                                  std::string_view clave,
                                  const std::optional<std::string>& comentario);

// The member names in archive order; nullopt when the file is missing or is not a consistent
// ZIP archive.
std::optional<std::vector<std::string>> ListarArchivoZip(const std::filesystem::path& archivo);

}  // namespace torv
