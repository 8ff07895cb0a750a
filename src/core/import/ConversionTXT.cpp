/*
 * Turns the first lines of one checked text file into records of its table. LectorLineas yields
 * the lines, one PlanRegistro built from the converter's text descriptors and the table's fields
 * fills each record, and DbfFile appends and commits them.
 */
#include "import/ConversionTXT.h"

#include <string>

#include "base/Progreso.h"
#include "import/LectorLineas.h"
#include "import/PlanRegistro.h"
#include "tables/DbfFile.h"
#include "tables/EngineError.h"

namespace torv {
namespace {

// Records buffered between two writes of the table.
constexpr std::int64_t kLote = 65536;

}  // namespace

std::int64_t ConvertirArchivoTXT(const std::filesystem::path& texto,
                                 const ConvertidorTXT& convertidor,
                                 const std::filesystem::path& tabla, FormularioTrabajo& form) {
    LectorLineas lector(texto);
    if (!lector.Abierto()) {
        throw EngineError(engine_error::kArchivoDanado,
                          "No se puede abrir el archivo '" + texto.string() + "'.");
    }
    DbfFile destino(tabla, true);
    const PlanRegistro plan(convertidor.Diseño, destino.Fields());
    std::string registro;
    LineaLeida linea;
    std::int64_t transferidos = 0;
    // Only the first CantidadLineas lines are read and anything after them is left alone; a count
    // of zero writes no record but still commits once.
    for (std::int64_t i = 1; i <= convertidor.CantidadLineas; ++i) {
        ContadorProgreso(i, form);
        // The width check may be stale, so every line is checked again for a fault and for exactly
        // Longitud characters.
        if (!lector.Siguiente(linea) || linea.defectuosa ||
            linea.largo != static_cast<std::uint64_t>(convertidor.Longitud)) {
            throw EngineError(engine_error::kArchivoDanado,
                              "El archivo '" + texto.string() + "' cambió durante la conversión.");
        }
        plan.Llenar(linea.texto, registro);
        destino.AppendRaw(registro);
        // With 150000 lines, commits run after records 65536 and 131072 and once more after the
        // loop.
        if (++transferidos % kLote == 0) destino.Commit();
    }
    destino.Commit();
    return transferidos;
}

}  // namespace torv
