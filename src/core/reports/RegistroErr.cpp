/*
 * Follows a line of a fixed error report back to the table record or field it names, then reads
 * that record. RegistroNombrado reads a record number from a stage-1 finding, or a field name from
 * a structure finding. It takes the table from the nearest "Resumen de : " heading above the line.
 * LeerRegistro opens that table and counts live records to find the numbered one. It returns the
 * trimmed, decoded text of each field, and table errors become an Aviso.
 */
#include "reports/RegistroErr.h"

#include <string_view>

#include "base/Text.h"
#include "tables/DbfFile.h"
#include "tables/EngineError.h"
#include "tables/TableFiles.h"

namespace torv {
namespace {

constexpr std::string_view kSeccion = "Resumen de : ";
constexpr std::string_view kCampo = "Campo ";
constexpr std::size_t kAnchoNumero = 6;
constexpr std::size_t kBlancosTrasNumero = 10;

bool Cifra(char c) {
    return c >= '0' && c <= '9';
}

// The record number of a stage-1 finding: six characters of right-aligned number, ten blanks,
// then the legend.
std::optional<std::int64_t> NumeroHallazgo(std::string_view texto) {
    // Example: "    42" followed by ten blanks and a legend starting at column 16 gives 42. A
    // blank at column 16, text in columns 6 to 15, or a line of 16 characters or fewer gives
    // nothing.
    const std::size_t inicio_leyenda = kAnchoNumero + kBlancosTrasNumero;
    if (texto.size() <= inicio_leyenda || texto[inicio_leyenda] == ' ') return std::nullopt;
    const std::string_view numero = Trim(texto.substr(0, kAnchoNumero));
    if (numero.empty() || Trim(texto.substr(kAnchoNumero, kBlancosTrasNumero)).size() != 0) {
        return std::nullopt;
    }
    std::int64_t n = 0;
    // At most six digits are read, so the value cannot overflow.
    for (char c : numero) {
        if (!Cifra(c)) return std::nullopt;
        n = n * 10 + (c - '0');
    }
    return n;
}

// The field of a structure finding: "Campo NOMBRE (descripcion) : ...".
std::string CampoNombrado(std::string_view texto) {
    // Example: "Campo IMPORTE (Importe) : vacio" gives IMPORTE. The name must be followed by a
    // blank, and " : " must come later on the line.
    const std::string_view t = Trim(texto);
    if (!t.starts_with(kCampo)) return {};
    const std::string_view resto = t.substr(kCampo.size());
    const std::size_t fin = resto.find(' ');
    if (fin == std::string_view::npos || resto.substr(fin).find(" : ") == std::string_view::npos) {
        return {};
    }
    return std::string(resto.substr(0, fin));
}

}  // namespace

std::optional<ReferenciaRegistro> RegistroNombrado(const ReporteFijo& reporte, std::int64_t linea) {
    if (linea < 0 || linea >= reporte.TotalLineas()) return std::nullopt;
    const std::string& texto = reporte.Linea(linea).texto;
    ReferenciaRegistro ref;
    ref.registro = NumeroHallazgo(texto);
    // A record number wins; the field name is tried only when there is none.
    if (!ref.registro) ref.campo = CampoNombrado(texto);
    if (!ref.registro && ref.campo.empty()) return std::nullopt;
    // The nearest heading above wins. If its table name is empty, the line has no reference;
    // earlier headings are not tried.
    for (std::int64_t i = linea - 1; i >= 0; --i) {
        const std::string& anterior = reporte.Linea(i).texto;
        if (anterior.starts_with(kSeccion)) {
            ref.tabla = std::string(Trim(std::string_view(anterior).substr(kSeccion.size())));
            return ref.tabla.empty() ? std::nullopt : std::optional(ref);
        }
    }
    return std::nullopt;
}

std::optional<std::vector<CampoRegistro>> LeerRegistro(const std::filesystem::path& carpeta,
                                                       const ReferenciaRegistro& referencia,
                                                       Aviso& aviso) {
    const std::filesystem::path ruta = FindTable(carpeta, referencia.tabla);
    try {
        const DbfFile tabla(ruta);
        std::int64_t vivos = 0;
        std::int64_t fisico = 0;
        // A field-only reference has no number and searches for 0, which no live count reaches, so
        // it ends in the not-found notice.
        const std::int64_t buscado = referencia.registro.value_or(0);
        for (; fisico < tabla.RecordCount(); ++fisico) {
            // Deleted records are skipped: with record 0 deleted and records 1 and 2 live, record
            // 2 of the report is physical record 2.
            if (!tabla.IsDeleted(fisico) && ++vivos == buscado) break;
        }
        if (buscado < 1 || fisico >= tabla.RecordCount()) {
            aviso = {" ERROR", "NO EXISTE EL REGISTRO " + std::to_string(buscado) + " EN " +
                                   ruta.filename().string()};
            return std::nullopt;
        }
        std::vector<CampoRegistro> campos;
        const char* datos = tabla.RecordData(fisico);
        std::string scratch;
        for (std::size_t i = 0; i < tabla.Fields().size(); ++i) {
            const DbfField& campo = tabla.Fields()[i];
            // Each field's raw bytes are its fixed width, starting at its offset in the record.
            const std::string_view crudo(datos + tabla.FieldOffset(static_cast<int>(i)),
                                         static_cast<std::size_t>(campo.width));
            campos.push_back({campo.name, std::string(Trim(tabla.DecodeText(crudo, scratch)))});
        }
        return campos;
    } catch (const EngineError& e) {
        aviso = {" ERROR", "NO SE PUEDE LEER " + ruta.filename().string() + "\r" + e.what()};
        return std::nullopt;
    }
}

}  // namespace torv
