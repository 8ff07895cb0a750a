/*
 * Checks the fixed-width input layouts and what is derived from them. Fields must tile each line
 * with no gaps, and the descriptor texts must come out as the strings pinned here. Model tables
 * must give numeric fields room for every imported value, and the final tables must carry the
 * expected columns. Each test calls the layout accessors directly and shares no state with the
 * others.
 */
#include "import/Layouts.h"

#include <gtest/gtest.h>

namespace torv {
namespace {

// Adds the widths of all fields; when the fields tile a line from column 1, this sum equals the
// line length.
int Suma(const TablaLayout& t) {
    int total = 0;
    for (const auto& c : t.campos) total += c.largo;
    return total;
}

TEST(Layouts, TextFieldsTileEachLineExactly) {
    for (const TablaLayout* t : LayoutsEntrada()) {
        // Field starts are 1-based and each must begin right where the previous one ends, e.g. a
        // field at 1 with width 6 makes the next one start at 7.
        int siguiente = 1;
        for (const auto& c : t->campos) {
            EXPECT_EQ(c.inicio, siguiente) << t->nombre << " " << c.nombre;
            siguiente = c.inicio + c.largo;
        }
        EXPECT_EQ(Suma(*t), t->largo_linea) << t->nombre;
    }
    // Pins the four line lengths, so a layout change that still tiles but alters the file width is
    // caught.
    EXPECT_EQ(LayoutDatosemp().largo_linea, 113);
    EXPECT_EQ(LayoutAfiliado().largo_linea, 158);
    EXPECT_EQ(LayoutRevista().largo_linea, 175);
    EXPECT_EQ(LayoutSalario().largo_linea, 106);
}

TEST(Layouts, DescriptorsAreTheQuotedTexts) {
    const auto estructura = DescriptoresEstructura(LayoutAfiliado());
    EXPECT_EQ(estructura.front(), "CODEMP;10;6;Código de Empleador");
    EXPECT_EQ(estructura[1], "TIPODOC;7;8;Tipo de Documento");
    EXPECT_EQ(estructura[8], "FECNAC;8;8;Fecha de Nacimiento");

    // Text descriptors read name;kind;start;width;decimals, e.g. IMPORTE starts at column 75 with
    // 12 characters and 2 decimals.
    const auto salario = DescriptoresTexto(LayoutSalario());
    EXPECT_EQ(salario.front(), "CODEMP;C;1;6;0");
    EXPECT_EQ(salario[11], "IMPORTE;N;75;12;2");
    EXPECT_EQ(DescriptoresTexto(LayoutAfiliado())[8], "FECNAC;D;118;10;0");

    const auto revista = DescriptoresTexto(LayoutRevista());
    // The revista descriptors are compared verbatim, including the blank after a width and a last
    // entry with only four parts.
    EXPECT_EQ(revista[2], "NRODOC;N;8;8 ;0");
    EXPECT_EQ(revista.back(), "CUIL;C;165;11");
}

TEST(Layouts, ModelNumbersHoldEveryImportedValue) {
    for (const TablaLayout* t : LayoutsEntrada()) {
        const auto campos = CamposModelo(*t);
        ASSERT_EQ(campos.size(), t->campos.size());
        for (std::size_t i = 0; i < campos.size(); ++i) {
            const auto& c = t->campos[i];
            if (c.clase == Clase::Numero) {
                // A numeric model field must be wider than its digits plus a decimal point,
                // leaving room for a sign, e.g. IMPORTE with 12 digits and 2 decimals needs a
                // width above 13.
                EXPECT_GT(campos[i].width, c.largo + (c.decimales > 0 ? 1 : 0)) << c.nombre;
                EXPECT_EQ(campos[i].decimals, c.decimales) << c.nombre;
            }
        }
    }
}

TEST(Layouts, FinalTablesFollowTheInsertionColumns) {
    const auto& finales = TablasFinales();
    ASSERT_EQ(finales.size(), 4u);
    EXPECT_EQ(finales[0].archivo, "DEMFINAL.DBF");
    EXPECT_EQ(finales[1].campos.back().name, "XAROTS");
    EXPECT_EQ(finales[2].campos[1].name, "CUIL");
    EXPECT_EQ(finales[2].campos.back().name, "NCUE");
    // The salary final table has one column more than the salary layout, and that extra column
    // comes last.
    EXPECT_EQ(finales[3].campos.size(), LayoutSalario().campos.size() + 1);
    EXPECT_EQ(finales[3].campos.back().name, "NDIPREGEP");
}

}  // namespace
}  // namespace torv
