// The error report of stage 1 piece by piece, over in-memory tables: file name, line format,
// header, section header, structure check, empty table, deleted records, summaries, conclusion.

#include <gtest/gtest.h>

#include <sstream>

#include "CasosValidador.h"
#include "base/ReporteErr.h"
#include "base/Text.h"
#include "support/RelojFijo.h"
#include "validation/ColecVDBF.h"
#include "validation/ValidarAfiliadoDBF.h"
#include "validation/ValidarSalarioPDBF.h"

namespace torv::test {
namespace {

// The report's lines as UTF-8 texts of their 84 characters; every line must end in CR LF.
std::vector<std::string> Lineas(const std::string& bytes) {
    // Splits the bytes at each CR LF; a trailing piece without CR LF is flagged and dropped. Each
    // line has 80 text bytes plus 4 style bytes. The length is checked before conversion, because
    // after conversion an accented letter takes two UTF-8 bytes.
    std::vector<std::string> lineas;
    std::size_t inicio = 0;
    while (inicio < bytes.size()) {
        const std::size_t fin = bytes.find("\r\n", inicio);
        EXPECT_NE(fin, std::string::npos) << "line without CR LF";
        // Stopping here keeps substr from being called with npos and reading to the end as if it
        // were a line.
        if (fin == std::string::npos) break;
        const std::string linea = bytes.substr(inicio, fin - inicio);
        EXPECT_EQ(linea.size(), 84u) << linea;
        lineas.push_back(Cp1252ToUtf8(linea));
        // Moves past the two bytes of the CR LF to the start of the next line.
        inicio = fin + 2;
    }
    return lineas;
}

// Builds one expected line: the text padded to 80 columns, then the 4-character style. "1000" is
// the style LineaErr writes when it is given none.
std::string L(std::string_view texto, std::string_view estilo = "1000") {
    return PadRight(texto, 80) + std::string(estilo);
}

// The fixed moment the header prints: 5 June 2024, 14:03:09, shown as "05/06/2024 14:03:09".
FechaHora Fija() {
    return {2024, 6, 5, 14, 3, 9};
}

TEST(NombreReporteErr, CodigoNumerosPeriodoYTipos) {
    // The name joins the code, the declaration number padded to 4 digits, the number within the
    // month padded to 2, the month and the two-digit year, and the two type letters. For example,
    // 1234 and 1 give "123401", and May 2024 gives "0524".
    EXPECT_EQ(NombreReporteErr("123456", 1234, 1, 5, 2024, 'O', 'N'), "123456_123401_0524_ON.ERR");
    EXPECT_EQ(NombreReporteErr("P40101", 1, 1, 3, 2024, 'O', 'N'), "P40101_000101_0324_ON.ERR");
    EXPECT_EQ(NombreReporteErr("P40101", 12, 3, 11, 2009, 'R', 'C'), "P40101_001203_1109_RC.ERR");
}

TEST(LineaErr, OchentaCaracteresMasEstiloEnWindows1252) {
    std::ostringstream out;
    // Each call writes 86 bytes: 80 of text, 4 of style, then CR LF. Bold writes "1010", italic
    // "1001", no style "1000". Text longer than 80 is cut, and BlancoErr writes 80 spaces.
    LineaErr(out, "Declaración Nº", kEstiloNegrita);
    LineaErr(out, std::string(80, 'x'), kEstiloCursiva);
    LineaErr(out, std::string(85, 'y'));
    BlancoErr(out);
    const std::string bytes = out.str();
    ASSERT_EQ(bytes.size(), 4u * 86u);
    // The accented letters are one byte each in Windows-1252, so the 14-character text takes
    // exactly 14 bytes.
    EXPECT_EQ(bytes.substr(0, 14), "Declaraci\xF3n N\xBA");
    EXPECT_EQ(bytes.substr(80, 6), "1010\r\n");
    EXPECT_EQ(bytes.substr(86, 86), std::string(80, 'x') + "1001\r\n");
    // The 85-character input comes out cut to 80, so the style still begins at column 81.
    EXPECT_EQ(bytes.substr(172, 86), std::string(80, 'y') + "1000\r\n");
    EXPECT_EQ(bytes.substr(258, 86), std::string(80, ' ') + "1000\r\n");
}

TEST(ColecVDBF, Encabezado) {
    // The clock lives until the end of the test, so the header reads the fixed time instead of the
    // real one.
    const test::RelojFijo reloj(Fija());
    Colec_VDBF colec(Regional::Argentina());
    std::ostringstream out;
    // Only the file name is passed in. The entity 123456, declaration 1234 and month number 1 in
    // the expected header all come from its parts ("01" is printed as 1).
    colec.Encabezado(out, "123456_123401_0524_ON.ERR");
    const std::vector<std::string> esperado{
        L("         ERRORES DETECTADOS EN LA INFORMACION A ENVIAR", "1001"),
        L("         ~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~", "1001"),
        L("Entidad :                          123456"),
        L("Declaración Jurada Nº :            1234"),
        L("Nº de Declaración Jurada del mes : 1"),
        L("Fecha y Hora de Preceso :          05/06/2024 14:03:09"),
        L(std::string(63, '~')),
        L("         ETAPA 1) CONTROL DE CALIDAD DE CONTENIDO", "1001"),
    };
    EXPECT_EQ(Lineas(out.str()), esperado);
}

TEST(ColecVDBF, SubTitulo) {
    Colec_VDBF colec;
    std::ostringstream out;
    // A subtitle opens with a blank line, puts the title in style 1001, and then prints the column
    // header between two rules.
    colec.SubTitulo("Resumen de : SALARIO", out);
    const std::vector<std::string> esperado{
        L(""),
        L("Resumen de : SALARIO", "1001"),
        L(std::string(63, '_')),
        L(" Reg Nº                    Error detectado"),
        L(std::string(63, '~')),
    };
    EXPECT_EQ(Lineas(out.str()), esperado);
}

// Each kind of mismatch gets its own line. CUIL differs in both type and size, so it gives two
// lines with type before size. APENOM and FECNAC differ in one thing each, SEXO is missing, and
// the added EXTRA field is not checked. That makes 5 errors, and both counters must agree.
TEST(ColecVDBF, EstructuraTipoLargoYCampoFaltante) {
    std::vector<FieldInfo> campos = CamposDe(LayoutAfiliado());
    for (FieldInfo& f : campos) {
        if (f.name == "CUIL") f = {"CUIL", kTipoNumero, 8};  // numeric: type and size
        if (f.name == "APENOM") f.size = 40;                 // width only
        if (f.name == "FECNAC") f.type = kTipoTexto;         // type only (size stays 8)
    }
    // The erase assumes the layout has a SEXO field; find_if returning end would make the erase
    // invalid.
    campos.erase(std::find_if(campos.begin(), campos.end(),
                              [](const FieldInfo& f) { return f.name == "SEXO"; }));
    campos.push_back({"EXTRA", kTipoTexto, 3});  // extra fields are not reported
    RegistrosMemoria registros(campos);

    Colec_VDBF colec;
    ValidarAfiliadoDBF validador;
    std::ostringstream out;
    EXPECT_FALSE(colec.Estructura_Ok(validador, registros, out));
    const std::vector<std::string> esperado{
        L("          Campo CUIL (Cuil) : TIPO DE DATO ERRONEO"),
        L("          Campo CUIL (Cuil) : LONGITUD ERRONEA"),
        L("          Campo APENOM (Nombre del Agente) : LONGITUD ERRONEA"),
        L("          Campo FECNAC (Fecha de Nacimiento) : TIPO DE DATO ERRONEO"),
        L("          Campo SEXO (Sexo) : NO EXISTE"),
    };
    EXPECT_EQ(Lineas(out.str()), esperado);
    EXPECT_EQ(validador.Total_errores(), 5);
    EXPECT_EQ(colec.Total_errores(), 5);
    EXPECT_TRUE(colec.Hay_Errores());
}

TEST(ColecVDBF, EstructuraCorrectaNoEscribeNada) {
    RegistrosMemoria registros(CamposDe(LayoutSalario()));
    Colec_VDBF colec;
    ValidarSalarioPDBF validador;
    std::ostringstream out;
    EXPECT_TRUE(colec.Estructura_Ok(validador, registros, out));
    // A matching structure writes nothing at all, not even a blank line.
    EXPECT_EQ(out.str(), "");
    EXPECT_FALSE(colec.Hay_Errores());
}

TEST(ColecVDBF, TablaVaciaCuentaUnError) {
    RegistrosMemoria registros(CamposDe(LayoutSalario()));
    Colec_VDBF colec;
    ValidarSalarioPDBF validador;
    validador.Tabla();
    std::ostringstream out;
    // A count of 0 gives the "no records" line and one error. Resumen then adds a blank line, the
    // total and a closing rule, both in style 1001.
    colec.No_Hay_Reg(registros.RecordCount(), validador, out);
    colec.Resumen(validador, out);
    const std::vector<std::string> esperado{
        L("Esta tabla no tiene Registros"),
        L(""),
        L("Se han detectado 1 errores.", "1001"),
        L(std::string(63, '~'), "1001"),
    };
    EXPECT_EQ(Lineas(out.str()), esperado);
    EXPECT_EQ(colec.Total_errores(), 1);
}

// Three live records, the second with two faults, and two records marked deleted at the end:
// record numbers 4 and 5 write nothing and count as deleted.
TEST(ColecVDBF, RegistrosBorradosYVariasFallasPorRegistro) {
    const Cambios limpio{{"CODEMP", "P40101"},     {"TIPODOC", 1.0},
                         {"NRODOC", 12345678.0},   {"CUIL", "20123456786"},
                         {"APENOM", "PEREZ JUAN"}, {"FECNAC", Date{1980, 3, 15}},
                         {"NACIONA", "1"},         {"SEXO", "M"},
                         {"ESTCIVIL", "C"},        {"ESTUAFI", 3.0}};
    // Rows 0 to 2 are live and rows 3 and 4 are deleted. Agregar leaves the new row last, so Poner
    // fills that row. Row 1 breaks the sex rule and the studies rule.
    RegistrosMemoria registros(CamposDe(LayoutAfiliado()));
    for (int i = 0; i < 5; ++i) {
        registros.Agregar({}, i >= 3);
        for (const auto& [campo, valor] : limpio) registros.Poner(campo, valor);
        if (i == 1) {
            registros.Poner("SEXO", "Z");
            registros.Poner("ESTUAFI", 9.0);
        }
    }
    // Walking starts at the first live row, which is record 1.
    registros.MoveFirst();

    Colec_VDBF colec;
    ValidarAfiliadoDBF validador;
    validador.Cod_Emp("P40101");
    // The period is needed for the age rule: born March 1980 gives 44 years in May 2024, which
    // passes.
    validador.Per_liq("2024/05");
    std::ostringstream out;
    // RecordCount includes the deleted rows, so it is 5 while only 3 rows can be walked. Calls 4
    // and 5 find the cursor at the end and count as deleted records.
    const std::int64_t cantidad = registros.RecordCount();
    ASSERT_EQ(cantidad, 5);
    colec.No_Hay_Reg(cantidad, validador, out);
    for (std::int64_t n = 1; n <= cantidad; ++n) {
        colec.ImprimirErrores(validador, registros, n, cantidad, out);
    }
    // Total of 4: two rule failures on record 2 plus the two deleted records. Each failure line
    // puts the record number right-aligned in 6 columns.
    colec.Resumen(validador, out);
    const std::vector<std::string> esperado{
        L("     2          Sexo no informado o mal informado"),
        L("     2          Estudios no informados o mal informados"),
        L(""),
        L("Se han detectado 2 registros deleteados y no eliminados físicamente", "1010"),
        L("(Ver Manual de Usuario Punto 8))", "1010"),
        L("Se han detectado 4 errores.", "1001"),
        L(std::string(63, '~'), "1001"),
    };
    EXPECT_EQ(Lineas(out.str()), esperado);
    EXPECT_EQ(validador.Total_errores(), 4);
    EXPECT_EQ(colec.Total_errores(), 4);
}

TEST(ColecVDBF, BorradosSinOtrasFallasYResumenSatisfactorio) {
    RegistrosMemoria registros(CamposDe(LayoutSalario()));
    registros.Agregar({}, true);
    registros.Agregar({}, true);
    registros.MoveFirst();
    // Every row is deleted, so MoveFirst skips them all and the set starts at its end.
    ASSERT_TRUE(registros.AtEnd());
    Colec_VDBF colec;
    ValidarSalarioPDBF validador;
    validador.Tabla();
    std::ostringstream out;
    // Both calls find no current record, so both count as deleted. That gives 2 errors, with no
    // rule lines written.
    colec.ImprimirErrores(validador, registros, 1, 2, out);
    colec.ImprimirErrores(validador, registros, 2, 2, out);
    colec.Resumen(validador, out);
    // The per-table counts start again for the next table: a clean table is satisfactory.
    ValidarSalarioPDBF otro;
    // A fresh validator with no errors makes Resumen print the satisfactory line in place of a
    // count.
    colec.Resumen(otro, out);
    const std::vector<std::string> esperado{
        L(""),
        L("Se han detectado 2 registros deleteados y no eliminados físicamente", "1010"),
        L("(Ver Manual de Usuario Punto 8))", "1010"),
        L("Se han detectado 2 errores.", "1001"),
        L(std::string(63, '~'), "1001"),
        L(""),
        L("    -El Control de Calidad ha sido satisfactorio-", "1001"),
        L(std::string(63, '~'), "1001"),
    };
    EXPECT_EQ(Lineas(out.str()), esperado);
}

TEST(ColecVDBF, TerminarConYSinErrores) {
    Colec_VDBF limpio;
    // The seven items are the employer, period, liquidation type, declaration type, number, CUIT
    // and a final flag; CrearColeccion builds one validator per table from them.
    limpio.Items_a_Validar({"P40101", "2024/05", "N", "O", "1", "30712345671", "N"});
    limpio.CrearColeccion();
    ASSERT_EQ(limpio.Coleccion().size(), 4u);
    std::ostringstream sin_errores;
    // With no errors, Terminar writes nothing and still empties the collection.
    limpio.Terminar(sin_errores);
    EXPECT_EQ(sin_errores.str(), "");
    EXPECT_TRUE(limpio.Coleccion().empty());
    EXPECT_FALSE(limpio.Hay_Errores());

    Colec_VDBF colec;
    colec.CrearColeccion();
    std::ostringstream out;
    colec.No_Hay_Reg(0, *colec.Coleccion()[0], out);
    // Both a count of 0 and a count of -1 are treated as an empty table, so the two calls give 2
    // errors.
    colec.No_Hay_Reg(-1, *colec.Coleccion()[1], out);
    // The no-records lines are thrown away so that only what Terminar writes is compared.
    out.str("");
    colec.Terminar(out);
    const std::vector<std::string> esperado{
        L(""),
        L(" -SE DETECTARON EN ESTA ETAPA 2 ERRORES. NO SE PUEDE ENVIAR-", "1001"),
    };
    EXPECT_EQ(Lineas(out.str()), esperado);
    EXPECT_TRUE(colec.Hay_Errores());
}

TEST(ColecVDBF, CrearColeccionDaElContextoDeLosItems) {
    Colec_VDBF colec;
    colec.Items_a_Validar({"P10501", "2024/05", "A", "R", "03", "30712345671", "S"});
    colec.CrearColeccion();
    const auto& lista = colec.Coleccion();
    // The four validators come in this fixed table order.
    ASSERT_EQ(lista.size(), 4u);
    EXPECT_EQ(lista[0]->Tabla(), "DATOSEMP");
    EXPECT_EQ(lista[1]->Tabla(), "AFILIADO");
    EXPECT_EQ(lista[2]->Tabla(), "REVISTA");
    EXPECT_EQ(lista[3]->Tabla(), "SALARIO");

    const RegistrosMemoria datosemp =
        UnRegistro(LayoutDatosemp(), {},
                   {{"CODEMP", "P10501"}, {"NOMEMP", "MUNICIPIO"}, {"NCUIT", "30712345671"}});
    EXPECT_EQ(Fallas(*lista[0], datosemp), std::vector<int>{});
    const RegistrosMemoria salario = UnRegistro(LayoutSalario(), {},
                                                {{"CODEMP", "P10501"},
                                                 {"PERLIQ", "2024/05"},
                                                 {"NUMLIQ", 3.0},
                                                 {"TIPOLIQ", "A"},
                                                 {"TIPDJUR", "R"},
                                                 {"NCARGO", 1.0},
                                                 {"CODCEMP", "1"},
                                                 {"TIPCONC", "DIP"},
                                                 {"DESCRI", "Docente"},
                                                 {"IMPORTE", 5.0},
                                                 {"FORPAGO", "M"},
                                                 {"ENCPREV", "01"},
                                                 {"MODREV", "P"}});
    // The period, type "A", declaration "R" and number "03" from the items match this record, so
    // the items reached the salary validator. "03" matches 3.0, and DIP is allowed for P10501.
    EXPECT_EQ(Fallas(*lista[3], salario), std::vector<int>{});
    const RegistrosMemoria afiliado =
        UnRegistro(LayoutAfiliado(), {}, {{"CODEMP", "P10501"}, {"FECNAC", Date{2010, 6, 1}}});
    const std::vector<int> fallas = Fallas(*lista[1], afiliado);
    // Born June 2010 gives 13 years in period 2024/05, so the age rule fails.
    EXPECT_NE(std::find(fallas.begin(), fallas.end(), 9), fallas.end());  // 13 at 2024/05
    // Most fields are null, so the record fails from rule 2 on; the first failure being 2 shows
    // rule 1, the employer code, passed.
    EXPECT_EQ(fallas.front(), 2);  // the employer code matched
}

}  // namespace
}  // namespace torv::test
