#pragma once
// A fixed-record text report (an error report .ERR, record length 86; the manual .HLP, 99) read
// whole into lines, each with the font size, bold and italic of its last four characters, with
// the text search and the topic list of the report viewer. Text is UTF-8; the model keeps no file.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "reports/Aviso.h"

namespace torv {

inline constexpr int kLongitudRegistroErr = 86;
inline constexpr int kLongitudRegistroAyuda = 99;

// The style code of a line: two characters of font size in points (a leading blank or zero
// allowed), then the bold and the italic flag ("0" off, any other digit on). "1211" is 12-point
// bold italic, "1000" 10-point plain. A size that does not read as a number gives 10 points.
struct EstiloLinea {
    int puntos = 10;
    bool negrita = false;
    bool cursiva = false;
    bool operator==(const EstiloLinea&) const = default;
};
EstiloLinea LeerEstilo(std::string_view codigo);

struct LineaReporte {
    std::string texto;  // the record without its style code and line end, blanks kept
    EstiloLinea estilo;
};

// One entry of the topic list: the heading's text (right blanks removed) and its line index. The
// list ends with the line of 48 underscores, whose index is the number of lines.
struct Tema {
    std::string titulo;
    std::int64_t linea = 0;
};

class ReporteFijo {
public:
    // Reads the report; nullopt and `aviso` (" ERROR", "NO SE ENCONTRO EL ARCHIVO " + the file
    // name) when the file does not exist or cannot be read.
    static std::optional<ReporteFijo> Leer(const std::filesystem::path& ruta, int longitud_registro,
                                           Aviso& aviso);
    // The report held in `bytes` (Windows-1252): as many lines as whole records fit.
    static ReporteFijo DesdeBytes(std::string_view bytes, int longitud_registro);

    int LongitudRegistro() const { return longitud_; }
    std::int64_t TotalLineas() const { return static_cast<std::int64_t>(lineas_.size()); }
    const std::vector<LineaReporte>& Lineas() const { return lineas_; }
    const LineaReporte& Linea(std::int64_t indice) const;
    // The lines [primera, primera + cuantas), clipped to the report.
    std::span<const LineaReporte> Pagina(std::int64_t primera, std::int64_t cuantas) const;

    // The first line from `desde` on whose upper-cased text contains the upper-cased `texto`;
    // nullopt for an empty `texto` or no hit.
    std::optional<std::int64_t> Buscar(std::string_view texto, std::int64_t desde) const;

    // The topic headings in order: a line beginning " <<", or the next topic number
    // right-aligned in two characters followed by ")" (" 1)", " 2)", ... "10)"); then the
    // underscore line.
    const std::vector<Tema>& Temas() const { return temas_; }
    // The lines of topic `indice` of Temas(): from its heading up to the line before the next
    // entry's line. Empty for the underscore line or an index out of the list.
    std::pair<std::int64_t, std::int64_t> RangoTema(std::size_t indice) const;

private:
    int longitud_ = kLongitudRegistroErr;
    std::vector<LineaReporte> lineas_;
    std::vector<Tema> temas_;
};

}  // namespace torv
