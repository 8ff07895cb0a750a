#pragma once
// The drawing of the declaration forms, shared by HojasDeclaracion: the heading and title fields
// every sheet carries, the summary sheets (frmDJ1I, frmDJ1P) filled from a totals block, and the
// analytic sheets (frmDJ2) filled from the rubro lines. Positions are points on a 560-wide form.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Regional.h"
#include "reports/HojasDeclaracion.h"

namespace torv {

// One line of a totals block: code;CANTIDAD;NomSujAp;discounts;employer contributions, the
// amounts in whole cents.
struct FilaTotales {
    int codigo = 0;
    std::int64_t cantidad = 0;
    std::int64_t nominal = 0;
    std::int64_t personal = 0;
    std::int64_t patronal = 0;
};

// A totals block and its closing "FIN DECTOTAL;" counters.
struct BloqueTotales {
    std::vector<FilaTotales> filas;
    std::int64_t agentes = 0;
    std::int64_t agentes_descuento = 0;
};

// Adds a text item.
void Texto(HojaDeclaracion& hoja, double x, double y, double ancho, double alto, std::string texto,
           double puntos, bool negrita = false, Alineacion alineacion = Alineacion::Izquierda,
           std::string campo = {});
void Linea(HojaDeclaracion& hoja, double x1, double y1, double x2, double y2);
void Rectangulo(HojaDeclaracion& hoja, double x, double y, double ancho, double alto);

// The heading of every sheet: border, logo, institute, address, numbering, form title, the
// eleven title fields (`titulos` holds exactly eleven values) and the version caption.
void Encabezado(HojaDeclaracion& hoja, const std::vector<std::string>& titulos,
                std::string_view institucion, std::string_view titulo_formulario,
                const std::string& domicilio);

// A summary sheet filled from `bloque` (no RUBRO E yet: EscribirRubroE writes it).
HojaDeclaracion HojaResumen(TipoHoja tipo, const BloqueTotales& bloque,
                            const std::vector<std::string>& titulos, const Regional& regional,
                            const std::string& domicilio);
// RUBRO E and the totals after it, replacing earlier ones.
void EscribirRubroE(HojaDeclaracion& hoja, double ajuste, const Regional& regional);

// The analytic sheets of the rubro lines (decoded, fields separated by ";"), 61 rows a sheet.
std::vector<HojaDeclaracion> HojasAnaliticas(const std::vector<std::string>& lineas,
                                             const std::vector<std::string>& titulos,
                                             const Regional& regional,
                                             const std::string& domicilio);

// Writes HOJA and THOJAS on every sheet of the collection: position - 1 of n - 1.
void Numerar(std::vector<HojaDeclaracion>& hojas);

// Items ordered for reading: top to bottom, then left to right.
void OrdenarItems(HojaDeclaracion& hoja);

// A number as the report writes it (plain form, "," or "." as decimal separator, optional minus);
// nullopt for anything else.
std::optional<double> LeerNumeroReporte(std::string_view texto);

}  // namespace torv
