/*
 * Writes the concept workbook of a declaration from the template design. NombrePlanilla derives
 * the file name, and names with path separators are rejected so the file stays in REPORTES_REMUN.
 * The title cells are filled from the eleven titles. The RCA and then the RSA concepts follow on
 * consecutive rows, with one row counter k that also places the place-and-date line, the
 * signatures and the captions.
 */
#include "declaration/GenerarPlanilla.h"

#include "base/Text.h"
#include "declaration/ModeloA1.h"

namespace torv {
namespace {

using xls::Align;
using xls::CellFormat;
using xls::Ref;

// Concept 1 goes to sheet row 19, which is writer index 18.
constexpr int kFilaAntesDeConceptos = 18;  // concept k (from 1) goes to sheet row k + 18

CellFormat Formato(double puntos, bool negrita) {
    return CellFormat{xls::Font{"Arial", puntos, negrita}, Align::General};
}

std::string Repetir(std::string_view texto, int veces) {
    std::string out;
    for (int i = 0; i < veces; ++i) out += texto;
    return out;
}

std::string Blancos(int n) {
    return std::string(static_cast<std::size_t>(n), ' ');
}
std::string Puntos(int n) {
    return std::string(static_cast<std::size_t>(n), '.');
}

std::string LugarYFecha() {
    // Each "…" is one character, repeated fifteen times, followed by dotted runs for the place,
    // day, month and year.
    return "Lugar y Fecha de Emisión : " + Repetir("…", 15) + Puntos(72) + "de" + Puntos(18) +
           "de" + Puntos(21);
}

std::string LineasDeFirma() {
    // Three dotted signature lines separated by blanks, all written into a single cell.
    return Puntos(43) + Blancos(32) + Puntos(45) + Blancos(33) + Puntos(41);
}

// The four caption rows under the signature lines.
std::vector<std::string> Leyendas() {
    return {
        Blancos(44) + "Firma y sello aclaratorio" + Blancos(107) + "Firma y sello aclaratorio",
        Blancos(48) + "Contador Municipal" + Blancos(106) + "Intendente Municipalidad o",
        Blancos(29) + "Director de Contabilidad y Servicios Auxiliares o" + Blancos(66) +
            "Secretario de Gobierno y/o Hacienda",
        Blancos(50) + "Cargo Equivalente" + Blancos(84) +
            "Director General de Administración o Titular del Organismo",
    };
}

// The file name with every ".DJ" replaced by ".XLS"; empty when it has none.
std::string NombrePlanilla(const std::string& reporte) {
    std::string out;
    bool hubo = false;
    for (std::size_t i = 0; i < reporte.size();) {
        // compare near the end of the string sees fewer than three characters and does not match,
        // so no index goes past the end. The match is case-sensitive: "A.DJ" gives "A.XLS", but
        // "A.dj" gives an empty name.
        if (reporte.compare(i, 3, ".DJ") == 0) {
            out += ".XLS";
            i += 3;
            hubo = true;
        } else {
            out += reporte[i++];
        }
    }
    return hubo ? out : std::string();
}

}  // namespace

bool GenerarPlanilla(const std::filesystem::path& app, const std::string& reporte,
                     const std::vector<std::string>& titulos,
                     const std::vector<ConceptoPlanilla>& rca,
                     const std::vector<ConceptoPlanilla>& rsa, const Settings& settings,
                     std::string& error) {
    const std::string nombre = NombrePlanilla(reporte);
    if (nombre.empty() || nombre.find_first_of("/\\") != std::string::npos) {
        error = "nombre de reporte inválido: " + reporte;
        return false;
    }
    // Titles up to index 10 are read below.
    if (titulos.size() < 11) {
        error = "faltan datos del título de la planilla";
        return false;
    }

    xls::Workbook libro = DisenoModeloA1(settings);
    xls::Sheet& hoja = libro.sheet(0);

    const CellFormat valor = FormatoValorTitulo();
    hoja.SetText(Ref("E5"), titulos[0] + " - " + titulos[1], valor);
    hoja.SetText(Ref("E6"), titulos[10], valor);
    hoja.SetText(Ref("E7"), titulos[2], valor);
    hoja.SetText(Ref("E8"), titulos[3], valor);
    hoja.SetText(Ref("E9"), titulos[4], valor);
    hoja.SetText(Ref("E10"), titulos[9], valor);
    hoja.SetText(Ref("G7"), titulos[5], valor);
    hoja.SetText(Ref("G8"), titulos[6], valor);
    // T7 is split at its tenth character. The first ten characters go to G9 and the rest to G10,
    // each trimmed.
    hoja.SetText(Ref("G9"), std::string(Trim(CharSubstr(titulos[7], 0, 10))), valor);
    hoja.SetText(Ref("G10"), std::string(Trim(CharSubstr(titulos[7], 10))), valor);

    // Sheet rows are 1-based here; the writer counts from 0.
    int k = 0;
    // Turns the 1-based k into the writer's 0-based row, so k = 1 gives index 18 (sheet row 19).
    auto fila = [&] { return k + kFilaAntesDeConceptos - 1; };
    const CellFormat concepto = Formato(12, false);
    // One call per list shares k, so the RSA rows follow the last RCA row with no gap.
    auto agregar = [&](const std::vector<ConceptoPlanilla>& lista, const char* tipo) {
        for (const ConceptoPlanilla& c : lista) {
            ++k;
            hoja.SetRowHeight(fila(), 19);
            hoja.SetText({fila(), 1}, tipo, concepto);
            hoja.SetText({fila(), 2}, c.codigo, concepto);
            hoja.SetText({fila(), 3}, c.descripcion, concepto);
        }
    };
    agregar(rca, "RCA");
    agregar(rsa, "RSA");

    const CellFormat cierre = Formato(16, true);
    // With 2 RCA and 1 RSA concepts, k = 4 puts the place line on sheet row 22, leaves row 23 as a
    // 19-point spacer, puts the signatures on row 24 and the captions on rows 25 to 28.
    ++k;
    hoja.SetText({fila(), 4}, LugarYFecha(), cierre);
    hoja.SetRowHeight(fila(), 55);
    hoja.SetRowHeight(fila() + 1, 19);
    k += 2;
    hoja.SetText({fila(), 4}, LineasDeFirma(), cierre);
    hoja.SetRowHeight(fila(), 50);
    const CellFormat leyenda = Formato(9, false);
    for (const std::string& texto : Leyendas()) {
        ++k;
        hoja.SetText({fila(), 5}, texto, leyenda);
        hoja.SetRowHeight(fila(), 14);
    }

    if (libro.Save(app / "REPORTES_REMUN" / nombre, error)) return true;
    // The error text from Save is kept and prefixed with which file failed.
    error = "NO SE PUDO GRABAR LA PLANILLA DE CONCEPTOS:\r" + error;
    return false;
}

}  // namespace torv
