// The analytic sheets frmDJ2: the rubro lines of the report on rows of 9 points, 61 to a sheet,
// the closing summary block of seven lines never split across two sheets.
#include <string_view>

#include "base/Text.h"
#include "reports/DisenoHoja.h"

namespace torv {
namespace {

constexpr double kYPrimeraFila = 142;
constexpr double kXConcepto = 20, kAnchoConcepto = 62;
constexpr double kXDescri = 84, kAnchoDescri = 298;
constexpr double kXCantidad = 384, kAnchoCantidad = 62;
constexpr double kXImporte = 448, kAnchoImporte = 92;
constexpr double kPuntosDisenio = 7;
constexpr int kUltimaFila = HojaDeclaracion::kFilasAnaliticas - 1;  // 60
constexpr int kUltimaAntesDelResumen = 53;  // the seven summary lines fit from row 54 on

// Splits on every ';' and keeps empty fields: "a;;b;" gives "a", "", "b", "". A line without ';'
// gives one field.
std::vector<std::string> Campos(std::string_view linea) {
    std::vector<std::string> campos;
    std::size_t inicio = 0;
    for (;;) {
        const std::size_t fin = linea.find(';', inicio);
        campos.emplace_back(linea.substr(inicio, fin - inicio));
        if (fin == std::string_view::npos) break;
        inicio = fin + 1;
    }
    return campos;
}

// Format(value, formato) of a field: a number is formatted, a single blank stays blank, any other
// text is shown as it is.
std::string Formato(const std::string& campo, int decimales, const Regional& regional) {
    if (campo == " ") return campo;
    // Callers pass 0 decimals for quantities and 2 for amounts; text LeerNumeroReporte refuses is
    // shown unchanged.
    const auto valor = LeerNumeroReporte(campo);
    return valor ? regional.Agrupado(*valor, decimales) : campo;
}

// Each sheet gets its own full heading with empty HOJA and THOJAS, filled later by Numerar.
HojaDeclaracion Nueva(const std::vector<std::string>& titulos, const std::string& domicilio) {
    HojaDeclaracion hoja;
    hoja.tipo = TipoHoja::Analitica;
    hoja.formulario = "frmDJ2";
    Encabezado(hoja, titulos, "KOR",
               "DECLARACIÓN JURADA MENSUAL ANALITICA DE APORTES Y CONTRIBUCIONES", domicilio);
    return hoja;
}

void Fila(HojaDeclaracion& hoja, int fila, const std::string& linea, const Regional& regional) {
    const std::vector<std::string> c = Campos(linea);
    const auto campo = [&](std::size_t i) { return i < c.size() ? c[i] : std::string(); };
    // Field 4 equal to "1" makes the row bold; a positive size in field 5 replaces the default of
    // 7 points.
    const bool negrita = Trim(campo(4)) == "1";
    const auto tamanio = LeerNumeroReporte(campo(5));
    const double puntos = tamanio && *tamanio > 0 ? *tamanio : kPuntosDisenio;
    // Row 0 sits at 142, and each later row sits kAltoFila further down.
    const double y = kYPrimeraFila + HojaDeclaracion::kAltoFila * fila;
    const double alto = HojaDeclaracion::kAltoFila;
    // The "(n)" suffix makes each item's field name unique on the sheet, for example "IMPORTE(3)".
    const std::string n = "(" + std::to_string(fila) + ")";
    const auto poner = [&](double x, double ancho, std::string texto, Alineacion alineacion,
                           const char* nombre) {
        // Blank cells add no item, yet the row still counts as used.
        if (Trim(texto).empty()) return;
        Texto(hoja, x, y, ancho, alto, std::move(texto), puntos, negrita, alineacion, nombre + n);
    };
    // A "Son Pesos :" line shows only its first field, spanning from the concept column to the end
    // of the amount column (20 to 540).
    if (linea.find("Son Pesos :") != std::string::npos) {
        poner(kXConcepto, kXImporte + kAnchoImporte - kXConcepto, campo(0), Alineacion::Izquierda,
              "CONCEPTO");
        return;
    }
    poner(kXConcepto, kAnchoConcepto, campo(0), Alineacion::Izquierda, "CONCEPTO");
    poner(kXDescri, kAnchoDescri, campo(1), Alineacion::Izquierda, "DESCRI");
    poner(kXCantidad, kAnchoCantidad, Formato(campo(2), 0, regional), Alineacion::Derecha,
          "CANTIDAD");
    poner(kXImporte, kAnchoImporte, Formato(campo(3), 2, regional), Alineacion::Derecha, "IMPORTE");
}

}  // namespace

std::vector<HojaDeclaracion> HojasAnaliticas(const std::vector<std::string>& lineas,
                                             const std::vector<std::string>& titulos,
                                             const Regional& regional,
                                             const std::string& domicilio) {
    std::vector<HojaDeclaracion> hojas;
    // A first sheet always exists, so no lines still give one sheet with its heading.
    hojas.push_back(Nueva(titulos, domicilio));
    int ultima = -1;  // the last used row of the current sheet
    for (const std::string& linea : lineas) {
        const bool resumen = linea.find("RESUMEN POR TOTALES") != std::string::npos;
        // A new sheet starts once row 60 is used, or when a summary line would fall after row 54.
        // With ultima 53 the summary takes row 54 and its six following lines reach row 60; with
        // ultima 55 it starts a new sheet at row 0.
        if (ultima > kUltimaFila - 1 || (resumen && ultima > kUltimaAntesDelResumen)) {
            hojas.push_back(Nueva(titulos, domicilio));
            ultima = -1;
        }
        ++ultima;
        Fila(hojas.back(), ultima, linea, regional);
    }
    return hojas;
}

}  // namespace torv
