/*
 * Builds the drawing items of declaration sheets. Texto, Linea and Rectangulo append ItemHoja
 * entries to hoja.items. Encabezado draws the shared heading and records each title value in
 * hoja.titulos, leaving HOJA and THOJAS empty. Numerar can fill those only after every sheet of a
 * collection exists, since the total depends on the count. OrdenarItems, LeerNumeroReporte and
 * NumeroHoja are helpers for reading order and number text.
 */
#include "reports/DisenoHoja.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <utility>

#include "base/Text.h"

namespace torv {
namespace {

constexpr double kIzquierda = 20;
constexpr double kAnchoUtil = 520;
constexpr double kAltoTitulo = 10;
constexpr double kPuntosTitulo = 7.5;

// Caption and field of one title value: caption box, field box.
struct CampoTitulo {
    const char* nombre;
    const char* leyenda;
    double x_leyenda;
    double ancho_leyenda;
    double x_valor;
    double ancho_valor;
    double y;
};

// The eleven title fields in the order of the report's title values.
constexpr CampoTitulo kCamposTitulo[] = {
    {"CE", "Código de Entidad :", 20, 75, 95, 50, 84},
    {"NE", "Entidad :", 150, 38, 188, 352, 84},
    {"NDJ", "Declaración Jurada Nº :", 20, 92, 112, 30, 96},
    {"NDJM", "Nº de Declaración Jurada del mes :", 150, 130, 280, 30, 96},
    {"PL", "Período liquidado :", 320, 75, 395, 60, 96},
    {"TDJ", "Tipo de Declaración :", 20, 85, 105, 80, 108},
    {"TL", "Tipo de Liquidación :", 190, 85, 275, 80, 108},
    {"FECHA", "Fecha de Proceso :", 150, 75, 225, 130, 120},
    {"NV", "Nº Verificador :", 360, 65, 425, 50, 120},
    {"NL", "Liquidación Nº :", 360, 65, 425, 50, 108},
    {"NUCU", "C.U.I.T. :", 20, 42, 62, 85, 120},
};

}  // namespace

void Texto(HojaDeclaracion& hoja, double x, double y, double ancho, double alto, std::string texto,
           double puntos, bool negrita, Alineacion alineacion, std::string campo) {
    ItemHoja item;
    item.x = x;
    item.y = y;
    item.ancho = ancho;
    item.alto = alto;
    item.texto = std::move(texto);
    item.puntos = puntos;
    item.negrita = negrita;
    item.alineacion = alineacion;
    item.campo = std::move(campo);
    hoja.items.push_back(std::move(item));
}

// The end point is kept as width and height offsets, which may be negative.
void Linea(HojaDeclaracion& hoja, double x1, double y1, double x2, double y2) {
    ItemHoja item;
    item.tipo = TipoItem::Linea;
    item.x = x1;
    item.y = y1;
    item.ancho = x2 - x1;
    item.alto = y2 - y1;
    hoja.items.push_back(std::move(item));
}

void Rectangulo(HojaDeclaracion& hoja, double x, double y, double ancho, double alto) {
    ItemHoja item;
    item.tipo = TipoItem::Rectangulo;
    item.x = x;
    item.y = y;
    item.ancho = ancho;
    item.alto = alto;
    hoja.items.push_back(std::move(item));
}

void Encabezado(HojaDeclaracion& hoja, const std::vector<std::string>& titulos,
                std::string_view institucion, std::string_view titulo_formulario,
                const std::string& domicilio) {
    // The border sits 10 points inside each edge of the form.
    Rectangulo(hoja, 10, 10, HojaDeclaracion::kAncho - 20, HojaDeclaracion::kAlto - 20);
    Rectangulo(hoja, kIzquierda, 18, 52, 40);
    Texto(hoja, kIzquierda, 18, 52, 40, "KOR", 16, true, Alineacion::Centro);
    Texto(hoja, 82, 20, 330, 14, std::string(institucion), 11, true);
    Texto(hoja, 82, 36, 330, 10, domicilio, 7);
    Texto(hoja, 440, 20, 24, 12, "Hoja", 8);
    // HOJA and THOJAS start as empty text tagged by `campo`, so Numerar can find them and write
    // the numbers later.
    Texto(hoja, 464, 20, 16, 12, "", 8, true, Alineacion::Derecha, "HOJA");
    Texto(hoja, 484, 20, 14, 12, "de", 8, false, Alineacion::Centro);
    Texto(hoja, 500, 20, 16, 12, "", 8, true, Alineacion::Derecha, "THOJAS");
    Texto(hoja, kIzquierda, 64, kAnchoUtil, 14, std::string(titulo_formulario), 9, true,
          Alineacion::Centro);
    for (std::size_t i = 0; i < std::size(kCamposTitulo); ++i) {
        const CampoTitulo& c = kCamposTitulo[i];
        // Missing title values become empty text; values beyond the eleventh are never read.
        const std::string valor = i < titulos.size() ? titulos[i] : std::string();
        Texto(hoja, c.x_leyenda, c.y, c.ancho_leyenda, kAltoTitulo, c.leyenda, kPuntosTitulo);
        Texto(hoja, c.x_valor, c.y, c.ancho_valor, kAltoTitulo, valor, kPuntosTitulo, true,
              Alineacion::Izquierda, c.nombre);
        // hoja.titulos ends with thirteen pairs: the eleven titles in table order, then HOJA and
        // THOJAS.
        hoja.titulos.emplace_back(c.nombre, valor);
    }
    hoja.titulos.emplace_back("HOJA", "");
    hoja.titulos.emplace_back("THOJAS", "");
    Linea(hoja, kIzquierda, 134, kIzquierda + kAnchoUtil, 134);
    Texto(hoja, kIzquierda, HojaDeclaracion::kAlto - 24, 200, 10, "TORV DDJJ VERSION 1.5.2", 6);
}

void Numerar(std::vector<HojaDeclaracion>& hojas) {
    // Numbers are position - 1 of n - 1: with three sheets, sheets show 0, 1 and 2 of 2, where 0
    // comes from NumeroHoja as an empty number.
    const std::string total = NumeroHoja(static_cast<int>(hojas.size()) - 1);
    for (std::size_t k = 0; k < hojas.size(); ++k) {
        HojaDeclaracion& hoja = hojas[k];
        hoja.posicion = static_cast<int>(k) + 1;
        const std::string numero = NumeroHoja(static_cast<int>(k));
        for (auto& [nombre, valor] : hoja.titulos) {
            if (nombre == "HOJA") valor = numero;
            if (nombre == "THOJAS") valor = total;
        }
        for (ItemHoja& item : hoja.items) {
            if (item.campo == "HOJA") item.texto = numero;
            if (item.campo == "THOJAS") item.texto = total;
        }
    }
}

void OrdenarItems(HojaDeclaracion& hoja) {
    std::stable_sort(hoja.items.begin(), hoja.items.end(),
                     [](const ItemHoja& a, const ItemHoja& b) {
                         // Positions are rounded to quarter points, so items whose y differs by
                         // less than about an eighth of a point share a row and sort by x. The
                         // stable sort keeps insertion order for ties.
                         const double ya = std::round(a.y * 4);
                         const double yb = std::round(b.y * 4);
                         return ya != yb ? ya < yb : a.x < b.x;
                     });
}

std::optional<double> LeerNumeroReporte(std::string_view texto) {
    std::string t(Trim(texto));
    // Accepts an optional minus, digits, and at most one ',' or '.' with more digits, needing at
    // least one digit in all: "12,50" gives 12.5, while "+5", "1.234,5" and "" give nullopt.
    std::size_t i = t.starts_with('-') ? 1 : 0;
    const std::size_t inicio = i;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i;
    std::size_t cifras = i - inicio;
    if (i < t.size() && (t[i] == ',' || t[i] == '.')) {
        // The copy's comma becomes '.', because from_chars reads only '.' as the decimal point.
        t[i] = '.';
        const std::size_t decimales = ++i;
        while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i;
        cifras += i - decimales;
    }
    if (cifras == 0 || i != t.size()) return std::nullopt;
    double valor = 0;
    const auto [fin, error] = std::from_chars(t.data(), t.data() + t.size(), valor);
    if (error != std::errc() || fin != t.data() + t.size()) return std::nullopt;
    return valor;
}

std::string NumeroHoja(int n) {
    // 0 maps to an empty number before padding to two characters, so the first sheet shows no
    // number.
    return PadLeft(n == 0 ? std::string() : std::to_string(n), 2);
}

}  // namespace torv
