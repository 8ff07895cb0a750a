#include "shell/Companion.h"

#include <fstream>
#include <sstream>

#include "base/Text.h"
#include "declaration/ModeloA1.h"
#include "import/Layouts.h"
#include "shell/AppFolder.h"
#include "tables/DbfFile.h"
#include "tables/EngineError.h"

namespace torv {

std::string_view AyudaTexto();

namespace {

constexpr std::size_t kAnchoAyuda = 93;

// Writes an empty table under a temporary name and renames it over any earlier one.
void EscribirTabla(const std::filesystem::path& destino, const std::vector<DbfField>& campos) {
    const auto temporal = destino.parent_path() / ("~" + destino.filename().string());
    std::filesystem::remove(temporal);
    DbfFile::Create(temporal, campos);
    std::filesystem::rename(temporal, destino);
}

bool EscribirArchivo(const std::filesystem::path& destino, const std::string& bytes) {
    const auto temporal = destino.parent_path() / ("~" + destino.filename().string());
    {
        std::ofstream out(temporal, std::ios::binary | std::ios::trunc);
        out << bytes;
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
        if (!std::filesystem::exists(app / "TORV.INI") &&
            !EscribirArchivo(app / "TORV.INI", Settings::DefaultText())) {
            error = "NO SE PUDO ESCRIBIR TORV.INI";
            return false;
        }
        if (!EscribirModeloA1(app / "MODELOA1.XLS", Settings::Load(app), error)) return false;
        if (!EscribirArchivo(app / "AYUDA1522.HLP", TextoAyuda())) {
            error = "NO SE PUDO ESCRIBIR AYUDA1522.HLP";
            return false;
        }
    } catch (const EngineError& e) {
        error = e.what();
        return false;
    } catch (const std::filesystem::filesystem_error& e) {
        error = e.what();
        return false;
    }
    return true;
}

}  // namespace torv
