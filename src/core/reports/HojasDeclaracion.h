#pragma once
// The sheets of a declaration report (.DJ) as the declaration viewer shows and prints them: the
// health summary (sheet 1, frmDJ1I), the pension summary (sheet 2, frmDJ1P) and the analytic
// sheets (frmDJ2, 61 rows each). Each sheet is its title fields plus positioned items, in points
// from the sheet's top-left corner. Plain data; a damaged report gives an Aviso, never half sheets.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/Regional.h"
#include "reports/Aviso.h"

namespace torv {

enum class TipoItem { Texto, Linea, Rectangulo };
enum class Alineacion { Izquierda, Derecha, Centro };

// Texto: `texto` inside the box (x, y, ancho, alto), aligned horizontally, centred vertically.
// Linea: from (x, y) to (x + ancho, y + alto). Rectangulo: the outline of the box.
struct ItemHoja {
    TipoItem tipo = TipoItem::Texto;
    double x = 0;
    double y = 0;
    double ancho = 0;
    double alto = 0;
    std::string texto;
    double puntos = 8;  // font size
    bool negrita = false;
    Alineacion alineacion = Alineacion::Izquierda;
    std::string campo;  // the form's field ("CANTAG(1)", "TOTAPPATGR", "IMPORTE(12)"); "" for
                        // the design's fixed captions and drawing
};

enum class TipoHoja { Salud, Prevision, Analitica };

struct HojaDeclaracion {
    static constexpr double kAncho = 560;    // points
    static constexpr double kAlto = 810.75;  // 16215 units of 1/20 point
    static constexpr int kFilasAnaliticas = 61;
    static constexpr double kAltoFila = 9;  // analytic rows, 180 units of 1/20 point

    TipoHoja tipo = TipoHoja::Analitica;
    std::string formulario;  // "frmDJ1I", "frmDJ1P", "frmDJ2"
    int posicion = 0;        // 1 to n in the collection
    // CE, NE, NDJ, NDJM, PL, TDJ, TL, FECHA, NV, NL, NUCU, HOJA, THOJAS, in that order.
    std::vector<std::pair<std::string, std::string>> titulos;
    std::vector<ItemHoja> items;  // in reading order: top to bottom, left to right

    // Summary sheets: personal total (TOTAPPERG), calculated employer total (TOTAPPATG) and the
    // adjustment in force (RUBRO E). 0 on analytic sheets.
    double total_personal = 0;
    double total_patronal = 0;
    double ajuste = 0;

    // The text item of a field, nullptr when the sheet has none.
    const ItemHoja* Campo(std::string_view nombre) const;
    std::string Titulo(std::string_view nombre) const;
};

class HojasDeclaracion {
public:
    // Builds every sheet of the report `dj`, reading its adjustment files `dj` + "1" and + "2"
    // (missing: 0; not decodable: 0 and a notice in Avisos()). Amounts and counts are written
    // with `regional`; `domicilio` is the institute's address in the heading. Refusals: another
    // program version (" ERROR", "LA VERSION DEL APLICATIVO ES INCORRECTA"); a report that is
    // missing, does not decode, lacks a part or holds a value that is not a number.
    static std::optional<HojasDeclaracion> Leer(const std::filesystem::path& dj,
                                                const Regional& regional,
                                                const std::string& domicilio, Aviso& aviso);

    const std::vector<HojaDeclaracion>& Hojas() const { return hojas_; }
    const std::vector<std::string>& Avisos() const { return avisos_; }
    const std::filesystem::path& Reporte() const { return reporte_; }

    // RUBRO E of summary sheet 1 or 2 with `ajuste`: AJUSTEAPPATGR, TOTAPPATGR, TOTGAPEAPA,
    // CPLETRAS and TLPESOS written again.
    void AplicarAjuste(int hoja, double ajuste);
    // Reads the sheet's adjustment file again (after the adjustment dialog) and applies it.
    void ReleerAjuste(int hoja);

private:
    std::filesystem::path reporte_;
    Regional regional_;
    std::vector<HojaDeclaracion> hojas_;
    std::vector<std::string> avisos_;
};

// The adjustment of sheet `hoja` (1 or 2) in `dj` + hoja: the decoded first line as an amount. A
// missing file is 0; one that does not decode or read as a number is 0 with `aviso` set.
double LeerAjuste(const std::filesystem::path& dj, int hoja, std::string& aviso);

// Creates the missing adjustment files of `dj` holding the encoded "0", as the viewer does before
// it shows a report. False when one cannot be written.
bool CrearAjustesFaltantes(const std::filesystem::path& dj);

// The numbering of a sheet: Format(n, "##") right-aligned in two characters (0 gives blanks).
std::string NumeroHoja(int n);

}  // namespace torv
