/*
 * Turns a fixed-record report into styled lines and a topic list. DesdeBytes cuts the bytes into
 * records of the given length, converts each record's text part from Windows-1252 to UTF-8 and
 * reads the four-character style code that follows it; Leer only loads the whole file and hands
 * its bytes to DesdeBytes. ListaTemas runs once over the finished lines, so Temas and RangoTema
 * reflect the report as it was read, while Pagina, Buscar and Linea only read the stored lines.
 */
#include "reports/ReporteFijo.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "base/Text.h"

namespace torv {
namespace {

// A record is text, then the style code, then the line end: at length 86 that gives 80 characters
// of text, 4 of style and 2 of line end.
constexpr std::size_t kLargoEstilo = 4;
constexpr std::size_t kLargoFinLinea = 2;

// Only '1' to '9' turn a flag on; '0', a blank or any non-digit leave it off.
bool Encendido(char c) {
    return c >= '1' && c <= '9';
}

// " 1)" ... "10)": the topic number right-aligned in two characters, then ")".
std::string MarcaTema(int numero) {
    return PadLeft(std::to_string(numero), 2) + ")";
}

// A numbered heading counts only in sequence: " 3)" is taken only after " 1)" and " 2)" were
// found, while " <<" lines count anywhere and do not advance the number. The closing entry's index
// equals the line count, so the last real topic runs to the end of the report.
std::vector<Tema> ListaTemas(const std::vector<LineaReporte>& lineas) {
    std::vector<Tema> temas;
    int siguiente = 1;
    for (std::size_t i = 0; i < lineas.size(); ++i) {
        const std::string inicio = CharSubstr(lineas[i].texto, 0, 3);
        const bool numerado = inicio == MarcaTema(siguiente);
        if (inicio != " <<" && !numerado) continue;
        if (numerado) ++siguiente;
        temas.push_back({std::string(TrimRight(lineas[i].texto)), static_cast<std::int64_t>(i)});
    }
    temas.push_back({std::string(48, '_'), static_cast<std::int64_t>(lineas.size())});
    return temas;
}

}  // namespace

EstiloLinea LeerEstilo(std::string_view codigo) {
    EstiloLinea estilo;
    // A code shorter than four characters gives the default, 10-point plain.
    if (codigo.size() < kLargoEstilo) return estilo;
    int puntos = 0;
    bool cifras = false;
    std::size_t i = 0;
    while (i < 2 && codigo[i] == ' ') ++i;
    for (; i < 2 && codigo[i] >= '0' && codigo[i] <= '9'; ++i) {
        puntos = puntos * 10 + (codigo[i] - '0');
        cifras = true;
    }
    // No digit, or a size of zero such as "00", keeps the default of 10 points.
    if (cifras && puntos > 0) estilo.puntos = puntos;
    estilo.negrita = Encendido(codigo[2]);
    estilo.cursiva = Encendido(codigo[3]);
    return estilo;
}

std::optional<ReporteFijo> ReporteFijo::Leer(const std::filesystem::path& ruta,
                                             int longitud_registro, Aviso& aviso) {
    std::ifstream in(ruta, std::ios::binary);
    std::error_code ec;
    // The directory test is separate because opening a directory as a stream need not fail; either
    // case is reported as a missing file.
    if (!in || std::filesystem::is_directory(ruta, ec)) {
        aviso = {" ERROR", "NO SE ENCONTRO EL ARCHIVO " + ruta.filename().string()};
        return std::nullopt;
    }
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return DesdeBytes(bytes.str(), longitud_registro);
}

ReporteFijo ReporteFijo::DesdeBytes(std::string_view bytes, int longitud_registro) {
    ReporteFijo reporte;
    reporte.longitud_ = longitud_registro;
    // A negative length counts as 0. A length of 6 or less leaves no room for text, so the report
    // gets no lines. A trailing partial record is dropped: 200 bytes at length 86 give 2 lines and
    // leave 28 bytes unused.
    const std::size_t largo = static_cast<std::size_t>(std::max(longitud_registro, 0));
    if (largo > kLargoEstilo + kLargoFinLinea) {
        const std::size_t texto = largo - kLargoEstilo - kLargoFinLinea;
        const std::size_t total = bytes.size() / largo;
        reporte.lineas_.reserve(total);
        for (std::size_t i = 0; i < total; ++i) {
            const std::string_view registro = bytes.substr(i * largo, largo);
            reporte.lineas_.push_back({Cp1252ToUtf8(registro.substr(0, texto)),
                                       LeerEstilo(registro.substr(texto, kLargoEstilo))});
        }
    }
    // An empty report still gets a topic list, holding only the underscore entry at index 0.
    reporte.temas_ = ListaTemas(reporte.lineas_);
    return reporte;
}

const LineaReporte& ReporteFijo::Linea(std::int64_t indice) const {
    // at() throws std::out_of_range for an index past the end; a negative index becomes a huge
    // size_t and throws as well.
    return lineas_.at(static_cast<std::size_t>(indice));
}

std::span<const LineaReporte> ReporteFijo::Pagina(std::int64_t primera,
                                                  std::int64_t cuantas) const {
    // Example: with 100 lines, Pagina(95, 29) gives desde 95 and hasta clamp(124, 95, 100) = 100,
    // so 5 lines. A negative count gives an empty span.
    const std::int64_t desde = std::clamp<std::int64_t>(primera, 0, TotalLineas());
    const std::int64_t hasta =
        std::clamp<std::int64_t>(desde + std::max<std::int64_t>(cuantas, 0), desde, TotalLineas());
    return std::span<const LineaReporte>(lineas_).subspan(static_cast<std::size_t>(desde),
                                                          static_cast<std::size_t>(hasta - desde));
}

std::optional<std::int64_t> ReporteFijo::Buscar(std::string_view texto, std::int64_t desde) const {
    if (texto.empty()) return std::nullopt;
    // The match ignores case because both sides are upper-cased; each line is upper-cased again on
    // every call.
    const std::string buscado = ToUpper(texto);
    for (std::int64_t i = std::max<std::int64_t>(desde, 0); i < TotalLineas(); ++i) {
        if (ToUpper(Linea(i).texto).find(buscado) != std::string::npos) return i;
    }
    return std::nullopt;
}

std::pair<std::int64_t, std::int64_t> ReporteFijo::RangoTema(std::size_t indice) const {
    if (indice + 1 >= temas_.size()) return {TotalLineas(), TotalLineas()};
    return {temas_[indice].linea, temas_[indice + 1].linea};
}

}  // namespace torv
