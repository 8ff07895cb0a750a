// The summary sheets frmDJ1I (health) and frmDJ1P (pension): one row per contribution code in
// blocks A, B and C, their subtotals, RUBRO D, the agent counters, RUBRO E and the totals in words.
#include <array>
#include <cstdlib>
#include <map>

#include "base/NumeroDecimal.h"
#include "declaration/ImporteEnLetras.h"
#include "reports/DisenoHoja.h"

namespace torv {
namespace {

// One printed row of a block: the contribution code shown in the first column and its caption. The
// code is also the key that joins the row to the report's totals.
struct FilaCodigo {
    int codigo;
    const char* leyenda;
};

// A RUBRO of the summary: its title line, the letter appended to the four subtotal field names,
// and its rows in printing order.
struct Bloque {
    const char* titulo;
    const char* sufijo;  // of the subtotal fields: TOTAG?, TOTNOM?, TOTAPPER?, TOTAPPAT?
    std::vector<FilaCodigo> filas;
};

// The three blocks, in the order they are printed and summed into RUBRO D, built once on the first
// call. Each code of block B is its block A counterpart plus 12 (1 to 13, 10 to 22, 19 to 31),
// which is what TasasLeyenda's fallback relies on. Block C holds codes 6 to 9.
const std::array<Bloque, 3>& Bloques() {
    static const std::array<Bloque, 3> kBloques = {{
        {"RUBRO A: Planta Permanente y Temporaria",
         "P",
         {{1, "General"},
          {2, "Docentes"},
          {3, "Insalubres"},
          {4, "Discapacitados"},
          {5, "Artístico"},
          {10, "Guardavidas"},
          {11, "Serv. Penitenciario"},
          {12, "Serv. Penitenciario Aum"},
          {19, "Emergencia COVID-19"}}},
        {"RUBRO B: Contratos de Locación de Servicios",
         "C",
         {{13, "General"},
          {14, "Docentes"},
          {15, "Insalubres"},
          {16, "Discapacitados"},
          {17, "Artístico"},
          {22, "Guardavidas"},
          {23, "Serv. Penitenciario"},
          {24, "Serv. Penitenciario Aum"},
          {31, "Emergencia COVID-19"}}},
        {"RUBRO C: Concejales Municipales, Legisladores Provinciales, Consejeros Escolares y "
         "Equiparados (Magistrados y Funcionarios Judiciales, Otras Autoridades)",
         "M",
         {{6, "Concejales Municipales"},
          {7, "Legisladores Provinciales"},
          {8, "Equiparados"},
          {9, "Consejeros Escolares"}}},
    }};
    return kBloques;
}

// The personal and employer rates printed beside a row of the pension sheet, in percent; codes
// 13 to 31 without their own entry show the rates of code - 12.
std::pair<int, int> TasasLeyenda(int codigo) {
    static const std::map<int, std::pair<int, int>> kTasas = {
        {1, {14, 12}},  {2, {16, 12}},    {3, {16, 12}}, {4, {14, 18}}, {5, {18, 12}},
        {6, {14, 12}},  {7, {14, 12}},    {8, {15, 12}}, {9, {14, 12}}, {10, {16, 12}},
        {11, {18, 20}}, {12, {100, 100}}, {19, {16, 12}}};
    auto it = kTasas.find(codigo);
    // Only one step back is tried. 22 falls back to 10 and prints 16 and 12, while a code found
    // neither way, such as 25 (13 has no entry), gives 0 and 0.
    if (it == kTasas.end() && codigo > 12) it = kTasas.find(codigo - 12);
    return it == kTasas.end() ? std::pair<int, int>{0, 0} : it->second;
}

// Columns: code, caption, (pension) the two rates, then the four values.
constexpr double kXCodigo = 20, kAnchoCodigo = 18;
constexpr double kXLeyenda = 42, kAnchoLeyenda = 128;
constexpr double kXTasaPers = 170, kXTasaPat = 198, kAnchoTasa = 26;
constexpr double kXCant = 226, kAnchoCant = 54;
constexpr double kXNom = 282, kAnchoNom = 88;
constexpr double kXPers = 372, kAnchoPers = 80;
// Each column ends before the next begins, e.g. 226 + 54 = 280 before 282. The last one ends at
// 454 + 86 = 540, the right edge used by every rule and box on the sheet.
constexpr double kXPat = 454, kAnchoPat = 86;
// Height of one printed row; the layout below advances its cursor by this, plus small gaps between
// sections.
constexpr double kFila = 11;
// Font sizes: rows and values at 7, the RUBRO D and E captions at 6.5, and the block titles at 6.
constexpr double kPuntos = 7;
constexpr double kPuntosRubro = 6.5;
constexpr double kPuntosRubroLargo = 6;

// Amounts are kept in centavos and turned into pesos only for printing and stored totals, e.g.
// 123456 gives 1234.56.
double Pesos(std::int64_t centavos) {
    return static_cast<double>(centavos) / 100.0;
}

// Accumulates a row or a block in centavos. `usado` separates no data, printed as blank cells,
// from data that sums to zero, printed as zeros. Agregar sets it even when it adds a row of zeros.
struct Suma {
    std::int64_t cantidad = 0, nominal = 0, personal = 0, patronal = 0;
    bool usado = false;
    void Agregar(const FilaTotales& f) {
        cantidad += f.cantidad;
        nominal += f.nominal;
        personal += f.personal;
        patronal += f.patronal;
        usado = true;
    }
};

// Row helpers that draw onto one sheet with one regional format: counts are grouped with no
// decimals, amounts with two. It holds references, so the sheet and the Regional must outlive it.
class Formulario {
public:
    Formulario(HojaDeclaracion& hoja, const Regional& regional) : hoja_(hoja), r_(regional) {}

    std::string Cantidad(std::int64_t n) const { return r_.Agrupado(static_cast<double>(n), 0); }
    std::string Importe(double x) const { return r_.Agrupado(x, 2); }

    // The four value fields of a row at `y`, named with `nombres`; empty texts when `suma` is
    // not used.
    void Valores(double y, const std::array<std::string, 4>& nombres, const Suma& suma,
                 bool negrita) {
        // Blank cells still create their field items, so every CANTAG(n), NOMINAL(n) and subtotal
        // field exists on the sheet whether or not the report had data for it.
        const bool v = suma.usado;
        Valor(kXCant, kAnchoCant, y, v ? Cantidad(suma.cantidad) : "", nombres[0], negrita);
        Valor(kXNom, kAnchoNom, y, v ? Importe(Pesos(suma.nominal)) : "", nombres[1], negrita);
        Valor(kXPers, kAnchoPers, y, v ? Importe(Pesos(suma.personal)) : "", nombres[2], negrita);
        Valor(kXPat, kAnchoPat, y, v ? Importe(Pesos(suma.patronal)) : "", nombres[3], negrita);
    }
    // A right-aligned value in a row-high box. `campo` names the form field, and an empty name
    // marks a fixed print such as the rates.
    void Valor(double x, double ancho, double y, std::string texto, std::string campo,
               bool negrita = false) {
        Texto(hoja_, x, y, ancho, kFila, std::move(texto), kPuntos, negrita, Alineacion::Derecha,
              std::move(campo));
    }
    // A caption with no field name, row-high, at the given size and weight.
    void Leyenda(double x, double ancho, double y, std::string texto, bool negrita = false,
                 double puntos = kPuntos) {
        Texto(hoja_, x, y, ancho, kFila, std::move(texto), puntos, negrita);
    }

private:
    HojaDeclaracion& hoja_;
    const Regional& r_;
};

// Draws the bold column heading band at y 140, 20 points high from 20 to 540. The two rate
// headings appear only on the pension sheet, matching the rate columns printed in its rows.
void Encabezados(HojaDeclaracion& hoja, bool prevision) {
    constexpr double y = 140, alto = 20;
    Rectangulo(hoja, 20, y, 520, alto);
    const auto col = [&](double x, double ancho, const char* texto) {
        Texto(hoja, x, y, ancho, alto, texto, 6.5, true, Alineacion::Centro);
    };
    col(kXCodigo, kAnchoCodigo, "Cód.");
    col(kXLeyenda, kAnchoLeyenda, "Concepto");
    if (prevision) {
        col(kXTasaPers, kAnchoTasa, "% Ap.");
        col(kXTasaPat, kAnchoTasa, "% Cont.");
    }
    col(kXCant, kAnchoCant, "Agentes");
    col(kXNom, kAnchoNom, "Remuneración Sujeta");
    col(kXPers, kAnchoPers, "Aportes Personales");
    col(kXPat, kAnchoPat, "Contrib. Patronales");
}

// Field name of a code row, e.g. Campo("APPER", 13) gives "APPER(13)".
std::string Campo(const char* nombre, int codigo) {
    return std::string(nombre) + "(" + std::to_string(codigo) + ")";
}

}  // namespace

// Lays the sheet out top to bottom with a running `y`, starting under the heading band (140 + 20 +
// 4 = 164). The RUBRO E fields, the employer total and two of the amounts in words are left empty
// here. EscribirRubroE fills them later from the totals stored at the end.
HojaDeclaracion HojaResumen(TipoHoja tipo, const BloqueTotales& bloque,
                            const std::vector<std::string>& titulos, const Regional& regional,
                            const std::string& domicilio) {
    const bool prevision = tipo == TipoHoja::Prevision;
    HojaDeclaracion hoja;
    hoja.tipo = tipo;
    hoja.formulario = prevision ? "frmDJ1P" : "frmDJ1I";
    Encabezado(hoja, titulos, prevision ? "KOR" : "Instituto de Obra Médico Asistencial",
               "DECLARACIÓN JURADA MENSUAL UNIFICADA DE APORTES Y CONTRIBUCIONES DE LA "
               "SEGURIDAD SOCIAL",
               domicilio);
    Encabezados(hoja, prevision);
    Formulario f(hoja, regional);

    // Index of the report rows by code, used for the per-row values; if a code appears twice, the
    // map keeps the last row.
    std::map<int, FilaTotales> por_codigo;
    for (const FilaTotales& fila : bloque.filas) por_codigo[fila.codigo] = fila;

    // Marked used from the start so RUBRO D always prints, as zeros when no block had data.
    Suma rubro_d;
    rubro_d.usado = true;
    double y = 164;
    for (const Bloque& b : Bloques()) {
        f.Leyenda(20, 520, y, b.titulo, true, kPuntosRubroLargo);
        y += kFila;
        Suma subtotal;
        // The subtotal adds every report row whose code belongs to this block. Rows whose codes
        // are in no block reach neither a subtotal nor RUBRO D.
        for (const FilaTotales& fila : bloque.filas) {
            for (const FilaCodigo& fc : b.filas) {
                if (fc.codigo == fila.codigo) subtotal.Agregar(fila);
            }
        }
        // Every code of the block gets a row even when the report has none for it; its value cells
        // are then blank.
        for (const FilaCodigo& fc : b.filas) {
            Texto(hoja, kXCodigo, y, kAnchoCodigo, kFila, std::to_string(fc.codigo), kPuntos, false,
                  Alineacion::Derecha);
            f.Leyenda(kXLeyenda, kAnchoLeyenda, y, fc.leyenda);
            if (prevision) {
                const auto [pers, pat] = TasasLeyenda(fc.codigo);
                // The rates are fixed text, so they are written with no field name.
                f.Valor(kXTasaPers, kAnchoTasa, y, std::to_string(pers), "");
                f.Valor(kXTasaPat, kAnchoTasa, y, std::to_string(pat), "");
            }
            // A fresh Suma for each row leaves the cells blank when the code is absent, and fills
            // them, even with zeros, when it is present.
            const auto it = por_codigo.find(fc.codigo);
            Suma fila;
            if (it != por_codigo.end()) fila.Agregar(it->second);
            f.Valores(y,
                      {Campo("CANTAG", fc.codigo), Campo("NOMINAL", fc.codigo),
                       Campo("APPER", fc.codigo), Campo("APPAT", fc.codigo)},
                      fila, false);
            y += kFila;
        }
        // Rule over the four value columns, at the top of the subtotal row.
        Linea(hoja, kXCant, y, 540, y);
        f.Leyenda(kXLeyenda, kAnchoLeyenda, y, "Subtotal", true);
        const std::string s = b.sufijo;
        f.Valores(y, {"TOTAG" + s, "TOTNOM" + s, "TOTAPPER" + s, "TOTAPPAT" + s}, subtotal, true);
        // Only blocks with data add their subtotal into RUBRO D.
        if (subtotal.usado) {
            rubro_d.cantidad += subtotal.cantidad;
            rubro_d.nominal += subtotal.nominal;
            rubro_d.personal += subtotal.personal;
            rubro_d.patronal += subtotal.patronal;
        }
        // Three extra points separate one block from the next block's title.
        y += kFila + 3;
    }

    Linea(hoja, 20, y, 540, y);
    f.Leyenda(20, 520, y + 2,
              "RUBRO D: Subtotales de Aportes Personales y Contribuciones Patronales (Rubros A, "
              "B y C)",
              true, kPuntosRubro);
    y += kFila + 2;
    // RUBRO D: the sums of the three block subtotals, in the same four columns.
    f.Valores(y, {"TOTAGGEP", "TOTNOMG", "TOTAPPERG", "TOTAPPATG"}, rubro_d, true);
    y += kFila + 4;
    f.Leyenda(20, 150, y, "Total discr. de Agentes según :", true);
    Texto(hoja, kXTasaPers, y, 50, kFila, "Nómina :", kPuntos, false, Alineacion::Derecha);
    // The agent counts come from the block's FIN DECTOTAL line, not from summing the rows.
    f.Valor(kXCant, kAnchoCant, y, f.Cantidad(bloque.agentes), "TOTAGGND", true);
    // This caption box runs from 302 to 372 (88 - 20 + 372 - 282 - 88 = 70 wide), so it ends where
    // the Con descuentos value column starts.
    Texto(hoja, kXNom + 20, y, kAnchoNom - 20 + kXPers - kXNom - kAnchoNom, kFila,
          "Con descuentos :", kPuntos, false, Alineacion::Derecha);
    f.Valor(kXPers, kAnchoPers, y, f.Cantidad(bloque.agentes_descuento), "TOTAGAP", true);
    y += kFila + 4;
    Linea(hoja, 20, y, 540, y);
    f.Leyenda(20, 300, y + 2, "RUBRO E: Ajuste por redondeo", true, kPuntosRubro);
    // Left empty; EscribirRubroE writes the adjustment here.
    f.Valor(kXPat, kAnchoPat, y + 2, "", "AJUSTEAPPATGR", true);
    y += kFila + 6;
    Linea(hoja, 20, y, 540, y);
    f.Leyenda(kXLeyenda, 200, y + 2, "Total Aporte Personal / Contribución Patronal", true);
    // The personal total is final here; the employer total and the grand total depend on the
    // adjustment and are written by EscribirRubroE.
    f.Valor(kXPers, kAnchoPers, y + 2, f.Importe(Pesos(rubro_d.personal)), "TOTAPPERGR", true);
    f.Valor(kXPat, kAnchoPat, y + 2, "", "TOTAPPATGR", true);
    y += kFila + 2;
    f.Leyenda(kXLeyenda, 300, y + 2, "Total Aporte Personal + Contribución Patronal", true);
    f.Valor(kXPat, kAnchoPat, y + 2, "", "TOTGAPEAPA", true);
    y += kFila + 10;
    f.Leyenda(20, 150, y, "Son Pesos (Aportes Personales) :");
    // Personal total in words; the employer and grand totals in words below stay empty until
    // EscribirRubroE writes them.
    Texto(hoja, 170, y, 370, kFila, ImporteEnLetras(Pesos(rubro_d.personal), 2), kPuntos, true,
          Alineacion::Izquierda, "APLETRAS");
    y += kFila;
    f.Leyenda(20, 150, y, "Son Pesos (Contrib. Patronales) :");
    Texto(hoja, 170, y, 370, kFila, "", kPuntos, true, Alineacion::Izquierda, "CPLETRAS");
    y += kFila;
    f.Leyenda(20, 150, y, "Son Pesos (Total) :");
    Texto(hoja, 170, y, 370, kFila, "", kPuntos, true, Alineacion::Izquierda, "TLPESOS");
    y += kFila + 14;

    Texto(hoja, 20, y, 520, 10,
          "Declaro bajo juramento que los datos consignados en la presente son correctos y "
          "completos y que he confeccionado esta declaración",
          6.5);
    Texto(hoja, 20, y + 10, 520, 10,
          "sin omitir ni falsear dato alguno que deba contener, siendo fiel expresión de la "
          "verdad.",
          6.5);
    y += 30;
    Rectangulo(hoja, 40, y, 200, 70);
    Rectangulo(hoja, 320, y, 200, 70);
    Texto(hoja, 40, y + 58, 200, 10, "Lugar y Fecha", 6.5, false, Alineacion::Centro);
    Texto(hoja, 320, y + 58, 200, 10, "Firma y Sello del Responsable", 6.5, false,
          Alineacion::Centro);

    // Stored unadjusted, in pesos, so EscribirRubroE always starts from the calculated totals.
    hoja.total_personal = Pesos(rubro_d.personal);
    hoja.total_patronal = Pesos(rubro_d.patronal);
    return hoja;
}

// Adds the adjustment to the calculated employer total and rewrites the five dependent fields by
// name. Example: personal 1000.00, employer 500.00 and ajuste 0.01 give employer 500.01 and total
// 1500.01. It starts from the stored totals, not the printed text, so a second call replaces the
// earlier adjustment instead of adding to it.
void EscribirRubroE(HojaDeclaracion& hoja, double ajuste, const Regional& regional) {
    hoja.ajuste = ajuste;
    // Both sums are rounded to cents, so binary error in the addition does not reach the printed
    // amounts or the amounts in words.
    const double patronal = Redondear(hoja.total_patronal + ajuste, 2);
    const double total = Redondear(hoja.total_personal + patronal, 2);
    for (ItemHoja& item : hoja.items) {
        if (item.campo == "AJUSTEAPPATGR") item.texto = regional.Agrupado(ajuste, 2);
        if (item.campo == "TOTAPPATGR") item.texto = regional.Agrupado(patronal, 2);
        if (item.campo == "TOTGAPEAPA") item.texto = regional.Agrupado(total, 2);
        if (item.campo == "CPLETRAS") item.texto = ImporteEnLetras(patronal, 2);
        if (item.campo == "TLPESOS") item.texto = ImporteEnLetras(total, 2);
    }
}

}  // namespace torv
