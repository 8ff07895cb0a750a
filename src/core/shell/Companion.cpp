/*
 * Fills APP with what the program needs: empty model and final tables, TORV.INI when it is absent,
 * MODELOA1.XLS, the manual built from embedded text, and TORV.VER holding the running version.
 * Files are written under a temporary name and then renamed, so a failed write leaves any earlier
 * file in place. CompanionAlDia compares TORV.VER with the running version to decide whether the
 * install must run again.
 */
#include "shell/Companion.h"

#include <fstream>
#include <sstream>

#include "base/Rutas.h"
#include "base/Text.h"
#include "base/VersionTorv.h"
#include "declaration/ModeloA1.h"
#include "import/Layouts.h"
#include "shell/AppFolder.h"
#include "tables/DbfFile.h"
#include "tables/EngineError.h"

namespace torv {

std::string_view AyudaTexto();

namespace {

// 93 characters of text plus the 4-character style code and CR LF make the manual's 99-byte
// record.
constexpr std::size_t kAnchoAyuda = 93;
constexpr const char* kAyuda = "AYUDA1522.HLP";
constexpr const char* kVersion = "TORV.VER";

// Writes an empty table under a temporary name and renames it over any earlier one.
void EscribirTabla(const std::filesystem::path& destino, const std::vector<DbfField>& campos) {
    const auto temporal = NombreTemporal(destino);
    // A leftover temporary from an earlier run is removed first; failures throw and are turned
    // into the error text by InstalarCompanion.
    std::filesystem::remove(temporal);
    DbfFile::Create(temporal, campos);
    std::filesystem::rename(temporal, destino);
}

// `privado`: only the owner may read or write it (TORV.INI holds the FTP password); the mode
// is set before any byte is written.
bool EscribirArchivo(const std::filesystem::path& destino, const std::string& bytes,
                     bool privado = false) {
    const auto temporal = NombreTemporal(destino);
    {
        std::ofstream out(temporal, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        if (privado) {
            std::error_code ec;
            // The mode is narrowed while the file is still empty, so the password never sits in a
            // readable file.
            std::filesystem::permissions(
                temporal, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
                ec);
            if (ec) return false;
        }
        out << bytes;
        // The rename happens only after the stream has been flushed and closed at the end of the
        // block.
        if (!out.flush()) return false;
    }
    std::error_code ec;
    std::filesystem::rename(temporal, destino, ec);
    return !ec;
}

}  // namespace

std::string TextoAyuda() {
    std::istringstream in{std::string(AyudaTexto())};
    std::string linea;
    std::string out;
    while (std::getline(in, linea)) {
        const auto barra = linea.find('|');
        // Only lines with '|' at position 4 are used. "1211|TEXTO" becomes "TEXTO" padded to 93
        // characters, converted to Windows-1252, then followed by "1211" and CR LF.
        if (barra != 4) continue;
        out += Utf8ToCp1252(PadRight(linea.substr(barra + 1), kAnchoAyuda)) + linea.substr(0, 4) +
               "\r\n";
    }
    return out;
}

bool InstalarCompanion(const std::filesystem::path& app, std::string& error) {
    try {
        std::filesystem::create_directories(app);
        CrearCarpetasTrabajo(app);
        for (const TablaLayout* t : LayoutsEntrada())
            EscribirTabla(app / t->modelo, CamposModelo(*t));
        for (const auto& f : TablasFinales()) EscribirTabla(app / f.archivo, f.campos);
        // An existing TORV.INI is kept, so the user's settings survive a reinstall.
        if (!std::filesystem::exists(app / "TORV.INI") &&
            !EscribirArchivo(app / "TORV.INI", Settings::DefaultText(), true)) {
            error = "NO SE PUDO ESCRIBIR TORV.INI";
            return false;
        }
        // MODELOA1.XLS is built from the settings just loaded, so it must follow TORV.INI.
        if (!EscribirModeloA1(app / "MODELOA1.XLS", Settings::Load(app), error)) return false;
        if (!EscribirArchivo(app / kAyuda, TextoAyuda())) {
            error = "NO SE PUDO ESCRIBIR AYUDA1522.HLP";
            return false;
        }
        // The version is written last, so an interrupted install leaves TORV.VER absent or old,
        // and CompanionAlDia asks for the install again.
        if (!EscribirArchivo(app / kVersion, std::string(VersionTorv()) + "\n")) {
            error = "NO SE PUDO ESCRIBIR TORV.VER";
            return false;
        }
    } catch (const EngineError& e) {
        error = e.what();
        return false;
    } catch (const std::filesystem::filesystem_error& e) {
        error = MensajeFalloArchivo(e);
        return false;
    }
    return true;
}

bool CompanionAlDia(const std::filesystem::path& app) {
    std::error_code ec;
    // Any missing companion file, manual or TORV.INI makes the folder out of date before the
    // version is read.
    if (!ArchivosFaltantes(app).empty() || !std::filesystem::is_regular_file(app / kAyuda, ec) ||
        !std::filesystem::exists(app / "TORV.INI", ec)) {
        return false;
    }
    std::ifstream in(app / kVersion, std::ios::binary);
    std::string version;
    // A missing TORV.VER leaves `version` empty, which does not match.
    std::getline(in, version);
    return version == VersionTorv();
}

}  // namespace torv
