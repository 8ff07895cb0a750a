/*
 * Builds the concept workbook design: one "Conceptos" worksheet with column widths, heading rows,
 * right-aligned captions and the concept column headings. DisenoModeloA1 returns the design
 * unprotected so that a caller can fill its cells first; EscribirModeloA1 protects the first sheet
 * and saves it at once.
 */
#include "declaration/ModeloA1.h"

namespace torv {
namespace {

using xls::Align;
using xls::CellFormat;
using xls::Ref;

// Every cell of the design uses Arial; only the size, the weight and the alignment vary.
CellFormat Formato(double puntos, bool negrita, Align alineacion = Align::General) {
    return CellFormat{xls::Font{"Arial", puntos, negrita}, alineacion};
}

}  // namespace

xls::CellFormat FormatoValorTitulo() {
    return Formato(11, false);
}

xls::Workbook DisenoModeloA1(const Settings& settings) {
    xls::Workbook libro;
    xls::Sheet& hoja = libro.AddSheet("Conceptos");

    // Widths of columns A to G by zero-based column index; column A is the narrowest.
    const double anchos[] = {2, 8, 10, 46, 34, 24, 18};
    for (int col = 0; col < 7; ++col) hoja.SetColumnWidth(col, anchos[col]);

    // Heading: the institute, its address, the form's title across the form.
    hoja.SetText(Ref("B1"), "KOR", Formato(16, true));
    // Row indexes are zero-based while Ref takes cell names, so row 0 is the row of B1.
    hoja.SetRowHeight(0, 21);
    hoja.SetText(Ref("B2"), settings.domicilio, Formato(9, false));
    hoja.SetText(Ref("B3"), "DECLARACIÓN JURADA DE APORTES Y CONTRIBUCIONES",
                 Formato(14, true, Align::Center));
    // The title spans B to G so that it is centred across the whole form.
    hoja.Merge(Ref("B3"), Ref("G3"));
    hoja.SetRowHeight(2, 19);
    hoja.SetText(Ref("B4"), "Planilla de Conceptos", Formato(12, true, Align::Center));
    hoja.Merge(Ref("B4"), Ref("G4"));
    hoja.SetRowHeight(3, 17);

    // Captions of the title cells, right-aligned beside them.
    const CellFormat rotulo = Formato(10, true, Align::Right);
    // The captions sit in D and F so that each value goes in the cell to its right.
    const char* const rotulos[][2] = {
        {"D5", "Empleador :"},
        {"D6", "CUIT :"},
        {"D7", "Declaración Nº :"},
        {"D8", "Nº en el mes :"},
        {"D9", "Período :"},
        {"D10", "Liquidación Nº :"},
        {"F7", "Tipo de declaración :"},
        {"F8", "Tipo de liquidación :"},
        {"F9", "Fecha de proceso :"},
        {"F10", "Hora de proceso :"},
    };
    for (const auto& [celda, texto] : rotulos) hoja.SetText(Ref(celda), texto, rotulo);
    // Indexes 4 to 9 are rows 5 to 10, the captioned rows.
    for (int fila = 4; fila <= 9; ++fila) hoja.SetRowHeight(fila, 15);  // room for the values

    // Column headings of the concept rows.
    hoja.SetText(Ref("B17"), "Conceptos de la declaración", Formato(11, true));
    // Index 16 is row 17, the section heading; index 17 below is row 18, the column headings.
    hoja.SetRowHeight(16, 15);
    const CellFormat encabezado = Formato(11, true);
    hoja.SetText(Ref("B18"), "Tipo", encabezado);
    hoja.SetText(Ref("C18"), "Código", encabezado);
    hoja.SetText(Ref("D18"), "Descripción", encabezado);
    hoja.SetRowHeight(17, 16);
    return libro;
}

bool EscribirModeloA1(const std::filesystem::path& destino, const Settings& settings,
                      std::string& error) {
    xls::Workbook libro = DisenoModeloA1(settings);
    // Protection is applied after the design is complete and before saving, so the saved template
    // is locked with the sheet password.
    libro.sheet(0).Protect(settings.clave_hoja);
    return libro.Save(destino, error);
}

}  // namespace torv
