#pragma once
// The package: a ZIP archive written in-process by libzip, members AES-256 encrypted with the
// password derived from the verifier number, stored without folders, written under a temporary
// name and renamed into place only when complete. The version mark is the archive comment, so
// the file's last 33 bytes are the mark and the archive stays valid for every ZIP reader.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "shell/Settings.h"

namespace torv {

class Interaccion;

inline constexpr std::string_view kVersionPrograma = "TORV DDJJ v 150";

// The eight-character package password of a verifier number (letter, digit, ...).
std::string ClaveArchivo(std::string_view verificador, const Settings& settings);

// The program's substitution of a text through the version key table (blanks dropped).
std::string TransformarVersion(std::string_view texto, const Settings& settings);

// True when the last 30 bytes of the file hold the transformed program version; false for a
// missing file or one shorter than 31 bytes.
bool VerificarVersionZip(const std::filesystem::path& paquete, const Settings& settings);

// True when the package opens and lists every one of `nombres` (ignoring case); otherwise tells
// the user through `ui` and answers false.
bool VerificarContenidoZip(const std::filesystem::path& paquete,
                           const std::vector<std::string>& nombres, Interaccion& ui);

}  // namespace torv
