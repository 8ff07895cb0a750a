#pragma once
// The package: a ZIP archive written in-process by libzip, members AES-256 encrypted with the
// password derived from the verifier number, stored without folders, written under a temporary
// name and renamed into place only when complete. The version mark is the archive comment, so
// the file's last 33 bytes are the mark and the archive stays valid for every ZIP reader.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "base/Settings.h"

namespace torv {

class Interaccion;

inline constexpr std::string_view kVersionPrograma = "TORV DDJJ v 150";

// The fixed texts around the transformed version in the version mark (12 and 5 characters).
inline constexpr std::string_view kRellenoMarcaInicio = "VERSION KOR:";
inline constexpr std::string_view kRellenoMarcaFin = " FIN ";

// The four final tables every package holds, in package order.
extern const std::vector<std::string> kTablasFinales;

// The eight-character package password of a verifier number (letter, digit, ...): for each of
// its four positions a letter of the password table chosen by that digit, then a digit of the
// verifier's numeric value. REQUIRES: settings.letras_clave holds 13 letters.
std::string ClaveArchivo(std::string_view verificador, const Settings& settings);

// The program's substitution of a text through the version key table (blanks dropped; a
// character beyond the table is dropped too).
std::string TransformarVersion(std::string_view texto, const Settings& settings);

// True when the line that starts 31 bytes before the end of the file holds the transformed
// program version (the version mark ends the file); false for a missing file or one shorter
// than 31 bytes.
bool VerificarVersionZip(const std::filesystem::path& paquete, const Settings& settings);

// The 33-byte version mark: CR LF, the opening filler, the transformed program version, the
// closing filler, CR LF. Written as the package's archive comment, so it ends the file.
std::string MarcaVersion(const Settings& settings);

// True when the package opens and holds exactly the four final tables and `nombres` (bare names,
// ignoring case and surrounding blanks); otherwise tells the user through `ui` and answers false.
bool VerificarContenidoZip(const std::filesystem::path& paquete,
                           const std::vector<std::string>& nombres, Interaccion& ui);

// Writes APP/ENVIOS/`paquete` from the four final tables in APP/ENVIOS, encrypted with the
// password of `verificador`, after deleting an earlier package of that name. True only when all
// four tables exist and the package was written and read back complete. On failure `error`,
// when given, receives the folder and the reason (a full disk names ENVIOS and libzip's reason).
bool Compactar(const std::filesystem::path& app, const std::string& paquete,
               const std::string& verificador, const Settings& settings,
               std::string* error = nullptr);

}  // namespace torv
