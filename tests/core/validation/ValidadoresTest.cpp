// The four table validators rule by rule: a clean record passes every rule, each case changes
// the clean record and names exactly the rules that must fail.

#include <gtest/gtest.h>

#include "CasosValidador.h"
#include "validation/ValidarAfiliadoDBF.h"
#include "validation/ValidarDatosempDBF.h"
#include "validation/ValidarRevistaDBF.h"
#include "validation/ValidarSalarioPDBF.h"

namespace torv::test {
namespace {

// One case: a name for the failure message, the fields to change in the clean record, and the
// rules that must fail, in rising order, because the whole vectors are compared.
struct Caso {
    std::string nombre;
    Cambios cambios;
    std::vector<int> fallan;
};

// Each case gets its own one-record set: the clean values with the case's changes written over
// them. The same validator, with its run context, checks every case.
void Verificar(ValidadorTabla& validador, const TablaLayout& layout, const Cambios& limpio,
               const std::vector<Caso>& casos) {
    for (const Caso& c : casos) {
        const RegistrosMemoria registros = UnRegistro(layout, limpio, c.cambios);
        // Only the list of failing rules is compared; the name identifies the case in the message.
        EXPECT_EQ(Fallas(validador, registros), c.fallan) << c.nombre;
    }
}

// ---- DATOSEMP

const Cambios kDatosempLimpio{{"CODEMP", "P40101"},
                              {"NOMEMP", "MUNICIPALIDAD DE PRUEBA"},
                              {"DOMICILIO", "Calle 7 Nº 1234"},
                              {"LOCALIDAD", "La Plata"},
                              {"CODPOSTAL", "B1900"},
                              {"NCUIT", "30712345671"}};

// The validator holds the run's employer code and CUIT. Rule 1 rejects another or missing code.
// Rule 2 rejects a null or all-blank name. Rules 3 to 5 reject control characters or characters
// outside Windows-1252, but a null address passes. Rule 6 rejects a CUIT that differs from the
// run's or is missing.
TEST(ValidarDatosempDBF, Reglas) {
    ValidarDatosempDBF v;
    v.Cod_Emp("P40101");
    v.Nu_Cuit("30712345671");
    EXPECT_EQ(v.Tabla(), "DATOSEMP");
    EXPECT_EQ(v.Items(), 6);
    Verificar(v, LayoutDatosemp(), kDatosempLimpio,
              {
                  {"limpio", {}, {}},
                  {"otro empleador", {{"CODEMP", "P40102"}}, {1}},
                  {"sin codigo", {{"CODEMP", Value{}}}, {1}},
                  {"nombre vacio", {{"NOMEMP", Value{}}}, {2}},
                  {"nombre en blanco", {{"NOMEMP", "   "}}, {2}},
                  {"tabulador en domicilio", {{"DOMICILIO", "Calle\t7"}}, {3}},
                  {"fuera de Windows-1252 en localidad", {{"LOCALIDAD", "Łódź"}}, {4}},
                  {"control en codigo postal", {{"CODPOSTAL", "19\x01"}}, {5}},
                  {"domicilio vacio pasa", {{"DOMICILIO", Value{}}}, {}},
                  {"CUIT distinto del de la corrida", {{"NCUIT", "30712345680"}}, {6}},
                  {"CUIT sin valor", {{"NCUIT", Value{}}}, {6}},
              });
}

// Rule 6 checks more than equality with the run's CUIT. A CUIT with the personal prefix 20 fails
// even when it equals the run value and its check digit is right, and so does one with a wrong
// final digit.
TEST(ValidarDatosempDBF, CuitConPrefijoPersonalFallaAunConDigitoCorrecto) {
    ValidarDatosempDBF v;
    v.Cod_Emp("P40101");
    v.Nu_Cuit("20123456786");
    Verificar(v, LayoutDatosemp(), kDatosempLimpio,
              {{"prefijo 20", {{"NCUIT", "20123456786"}}, {6}}});
    v.Nu_Cuit("30712345672");
    Verificar(v, LayoutDatosemp(), kDatosempLimpio,
              {{"digito erroneo", {{"NCUIT", "30712345672"}}, {6}}});
}

// Legends exist only for rules 1 to 6; outside that range they are empty, and Errores reports no
// failure even on an all-null record.
TEST(ValidarDatosempDBF, TextosFueraDeRangoVacios) {
    ValidarDatosempDBF v;
    EXPECT_EQ(v.Leyenda(1), "Código de Empleador erróneo o inexistente");
    EXPECT_EQ(v.Leyenda(6), "Nº de C.U.I.T. erróneo o inexistente");
    EXPECT_EQ(v.Leyenda(0), "");
    EXPECT_EQ(v.Leyenda(7), "");
    const RegistrosMemoria r = UnRegistro(LayoutDatosemp(), {}, {});
    EXPECT_FALSE(v.Errores(7, r));
    // Each structure entry holds the name, type code, size and description, separated by
    // semicolons.
    EXPECT_EQ(v.Estructura().front(), "CODEMP;10;6;Código de Empleador");
    EXPECT_EQ(v.Estructura().back(), "NCUIT;10;11;Nº de C.U.I.T.");
}

// ---- AFILIADO

const Cambios kAfiliadoLimpio{{"CODEMP", "P40101"},
                              {"TIPODOC", 1.0},
                              {"NRODOC", 12345678.0},
                              {"CUIL", "20123456786"},
                              {"APENOM", "PEREZ JUAN"},
                              {"DOMICILIO", "Calle 7 Nº 1234"},
                              {"LOCALIDAD", "La Plata"},
                              {"CODPOSTAL", "1900"},
                              {"FECNAC", Date{1980, 3, 15}},
                              {"NACIONA", "1"},
                              {"SEXO", "M"},
                              {"ESTCIVIL", "C"},
                              {"ESTUAFI", 3.0},
                              {"PROFE", "Maestra jardinera"},
                              {"CANTHIJOS", 2.0}};

// The age rule accepts 14 to 89 years at period 2024/05, counting the birth month as reached: May
// 2010 gives 14 and passes, June 2010 gives 13 and fails, June 1934 gives 89 and passes, May 1934
// gives 90 and fails. Rule 4 ties the CUIL to the document number and rejects the company prefix
// 30. The name rule looks past surrounding blanks ("  PEREZ  " passes) but rejects three letters
// or a trailing digit. Sex and marital status accept lowercase.
TEST(ValidarAfiliadoDBF, Reglas) {
    ValidarAfiliadoDBF v;
    v.Cod_Emp("P40101");
    v.Per_liq("2024/05");
    EXPECT_EQ(v.Tabla(), "AFILIADO");
    EXPECT_EQ(v.Items(), 14);
    Verificar(
        v, LayoutAfiliado(), kAfiliadoLimpio,
        {
            {"limpio", {}, {}},
            {"otro empleador", {{"CODEMP", "P40105"}}, {1}},
            {"tipo 3", {{"TIPODOC", 3.0}}, {2}},
            {"tipo 12 esta dentro de 125678", {{"TIPODOC", 12.0}}, {}},
            {"tipo sin valor", {{"TIPODOC", Value{}}}, {2}},
            {"documento 999 falla 3 y 4", {{"NRODOC", 999.0}, {"CUIL", "20000009998"}}, {3, 4}},
            {"documento sin valor", {{"NRODOC", Value{}}}, {3, 4}},
            {"CUIL de otro documento", {{"CUIL", "20123456794"}}, {4}},
            {"CUIL con prefijo de empresa", {{"CUIL", "30123456781"}}, {4}},
            {"nombre de tres letras", {{"APENOM", "ANA"}}, {5}},
            {"nombre que termina en 2", {{"APENOM", "PEREZ JUAN 2"}}, {5}},
            {"apellido de cinco letras entre blancos", {{"APENOM", "  PEREZ  "}}, {}},
            {"nombre sin valor", {{"APENOM", Value{}}}, {5}},
            {"control en domicilio", {{"DOMICILIO", "Calle\n7"}}, {6}},
            {"control en localidad", {{"LOCALIDAD", "La\x1bPlata"}}, {7}},
            {"fuera de Windows-1252 en codigo postal", {{"CODPOSTAL", "19Ω0"}}, {8}},
            {"fuera de Windows-1252 en profesion", {{"PROFE", "Maestra ☺"}}, {14}},
            {"acentos y eñes pasan", {{"PROFE", "Técnica en señalización"}}, {}},
            {"mayo de 2010: 14 anios", {{"FECNAC", Date{2010, 5, 31}}}, {}},
            {"junio de 2010: 13 anios", {{"FECNAC", Date{2010, 6, 1}}}, {9}},
            {"junio de 1934: 89 anios", {{"FECNAC", Date{1934, 6, 1}}}, {}},
            {"mayo de 1934: 90 anios", {{"FECNAC", Date{1934, 5, 1}}}, {9}},
            {"sin fecha de nacimiento", {{"FECNAC", Value{}}}, {9}},
            {"nacionalidad 3", {{"NACIONA", "3"}}, {10}},
            {"nacionalidad 2", {{"NACIONA", "2"}}, {}},
            {"sexo f en minuscula", {{"SEXO", "f"}}, {}},
            {"sexo X", {{"SEXO", "X"}}, {}},
            {"sexo en blanco", {{"SEXO", " "}}, {11}},
            {"sexo sin valor", {{"SEXO", Value{}}}, {11}},
            {"estado civil r", {{"ESTCIVIL", "r"}}, {}},
            {"estado civil Z", {{"ESTCIVIL", "Z"}}, {12}},
            {"estudios 0", {{"ESTUAFI", 0.0}}, {}},
            {"estudios 6", {{"ESTUAFI", 6.0}}, {}},
            {"estudios 7", {{"ESTUAFI", 7.0}}, {13}},
            {"estudios sin valor", {{"ESTUAFI", Value{}}}, {13}},
            {"hijos sin valor no tiene regla", {{"CANTHIJOS", Value{}}}, {}},
        });
}

TEST(ValidarAfiliadoDBF, Leyendas) {
    ValidarAfiliadoDBF v;
    EXPECT_EQ(v.Leyenda(5), "Nombre del Agente inexistente o posee caracteres no válidos");
    EXPECT_EQ(v.Leyenda(9), "Fecha de Nacimiento errónea o dudosa");
    EXPECT_EQ(v.Leyenda(14), "Caracteres no válidos en Profesión");
    EXPECT_EQ(v.Leyenda(15), "");
    // There are 15 field entries but 14 rules, because the number of children has none.
    EXPECT_EQ(v.Estructura().size(), 15u);
    EXPECT_EQ(v.Estructura().back(), "CANTHIJOS;7;8;Cantidad de Hijos");
}

// ---- REVISTA

const Cambios kRevistaLimpio{{"CODEMP", "P70001"},
                             {"TIPODOC", 1.0},
                             {"NRODOC", 12345678.0},
                             {"NROLEG", "A123"},
                             {"FINGEMP", Date{2010, 3, 1}},
                             {"REGEST", "01"},
                             {"ENCPREV", "01"},
                             {"MODREV", "P"},
                             {"AGRUP", "A"},
                             {"CATRE", "A-12"},
                             {"CATFU", "12"},
                             {"CARGO", "Maestro"},
                             {"FECPOS", Date{2010, 3, 1}},
                             {"REGH", 30.0},
                             {"FORPAGO", "M"},
                             {"NCARGO", 1.0},
                             {"NDIPREGEP", 0.0},
                             {"NCUE", 0.0},
                             {"CUIL", "20123456786"}};

// Builds a REVISTA validator for one employer with period May 2024, which the date rules measure
// against.
ValidarRevistaDBF Revista(const std::string& empleador) {
    ValidarRevistaDBF v;
    v.Cod_Emp(empleador);
    v.Per_liq("2024/05");
    return v;
}

// Dates are bounded by the period: entry on 31/05/2024 passes but 01/06/2024 fails, and 31/12/1939
// fails. A leaving date must fall between entry and the end of the period. With no entry date,
// only rule 5 fails. Rule 7 depends on the framework and modality together, so a null modality
// fails 7 and 8. Document 999 also breaks the CUIL tie, rule 18.
TEST(ValidarRevistaDBF, Reglas) {
    ValidarRevistaDBF v = Revista("P70001");
    EXPECT_EQ(v.Tabla(), "REVISTA");
    EXPECT_EQ(v.Items(), 18);
    Verificar(
        v, LayoutRevista(), kRevistaLimpio,
        {
            {"limpio", {}, {}},
            {"otro empleador", {{"CODEMP", "P70002"}}, {1}},
            {"tipo 4", {{"TIPODOC", 4.0}}, {2}},
            {"documento 999", {{"NRODOC", 999.0}}, {3, 18}},
            {"legajo en blanco", {{"NROLEG", "  "}}, {4}},
            {"ingreso 31/05/2024", {{"FINGEMP", Date{2024, 5, 31}}}, {}},
            {"ingreso 01/06/2024", {{"FINGEMP", Date{2024, 6, 1}}}, {5}},
            {"ingreso 31/12/1939", {{"FINGEMP", Date{1939, 12, 31}}}, {5}},
            {"ingreso sin valor", {{"FINGEMP", Value{}}}, {5}},
            {"baja vacia pasa", {{"FECBAJA", Value{}}}, {}},
            {"baja un dia antes del ingreso", {{"FECBAJA", Date{2010, 2, 28}}}, {6}},
            {"baja en el periodo", {{"FECBAJA", Date{2024, 5, 20}}}, {}},
            {"baja posterior al periodo", {{"FECBAJA", Date{2024, 6, 1}}}, {6}},
            {"baja sin ingreso pasa", {{"FINGEMP", Value{}}, {"FECBAJA", Date{2030, 1, 1}}}, {5}},
            {"encuadre 14", {{"ENCPREV", "14"}}, {7}},
            {"encuadre 08 con modalidad c", {{"ENCPREV", "08"}, {"MODREV", "c"}}, {7}},
            {"modalidad p en minuscula", {{"MODREV", "p"}}, {}},
            {"modalidad Z", {{"MODREV", "Z"}}, {8}},
            {"modalidad sin valor", {{"MODREV", Value{}}}, {7, 8}},
            {"agrupamiento d con blancos", {{"AGRUP", " d "}}, {}},
            {"agrupamiento E", {{"AGRUP", "E"}}, {9}},
            {"agrupamiento sin valor", {{"AGRUP", Value{}}}, {9}},
            {"categoria en minuscula", {{"CATRE", "b-07"}}, {}},
            {"categoria con barra", {{"CATRE", "B/07"}}, {10}},
            {"categoria con Ñ y º", {{"CATFU", "ñº 1"}}, {}},
            {"categoria en blanco", {{"CATFU", "   "}}, {11}},
            {"posesion 01/06/2024", {{"FECPOS", Date{2024, 6, 1}}}, {12}},
            {"horas 25 en empleador comun", {{"REGH", 25.0}}, {13}},
            {"horas sin valor", {{"REGH", Value{}}}, {13}},
            {"forma de pago q", {{"FORPAGO", "q"}}, {}},
            {"forma de pago X", {{"FORPAGO", "X"}}, {14}},
            {"cargo 0", {{"NCARGO", 0.0}}, {15}},
            {"Dipregep 5 en empleador comun", {{"NDIPREGEP", 5.0}}, {16}},
            {"Dipregep negativo", {{"NDIPREGEP", -1.0}}, {16}},
            {"CUE 5 en empleador comun", {{"NCUE", 5.0}}, {17}},
            {"CUE sin valor", {{"NCUE", Value{}}}, {17}},
            {"CUIL con digito erroneo", {{"CUIL", "20123456785"}}, {18}},
        });
}

// Rule 13 depends on the employer and the framework. Codes starting with a capital M take any
// hours above 0, or 0 under framework 06. Framework 09 passes for any employer. P40101 and P40105
// pass under 02 or 04. For P70001, 21 and 48 pass while 7, 22 and 25 fail.
TEST(ValidarRevistaDBF, RegimenHorarioPorEmpleador) {
    struct CasoHoras {
        std::string empleador;
        double regh;
        std::string encprev;
        bool falla;
    };
    const CasoHoras casos[] = {
        {"M004-1", 7, "01", false},  // employers M...: any hours above 0
        {"M004-1", 0, "01", true},   {"M004-1", 0, "06", false},  // ... or framework 6
        {"P70001", 7, "01", true},   {"P70001", 7, "09", false},  // framework 9 for anyone
        {"P70001", 48, "01", false}, {"P70001", 21, "01", false},
        {"P70001", 22, "01", true},  {"P70001", 25, "01", true},
        {"P10605", 25, "01", false}, {"P40103", 34, "01", false},
        {"P40101", 7, "02", false},  // framework 2 or 4 for P40101 and P40105
        {"P40105", 7, "04", false},  {"P40103", 7, "04", true},
        {"m004-1", 7, "01", true},  // only a capital M
    };
    for (const CasoHoras& c : casos) {
        ValidarRevistaDBF v = Revista(c.empleador);
        Cambios cambios{{"CODEMP", c.empleador}, {"REGH", c.regh}, {"ENCPREV", c.encprev}};
        // Keep the school numbers right for the employer so only rule 13 is in question.
        if (c.empleador == "P40105") cambios.push_back({"NDIPREGEP", 1.0});
        if (c.empleador == "P40101" || c.empleador == "P40105") cambios.push_back({"NCUE", 1.0});
        const RegistrosMemoria r = UnRegistro(LayoutRevista(), kRevistaLimpio, cambios);
        const std::vector<int> esperado = c.falla ? std::vector<int>{13} : std::vector<int>{};
        EXPECT_EQ(Fallas(v, r), esperado) << c.empleador << " " << c.regh << " " << c.encprev;
    }
}

// P40105 needs both numbers above 0. P40101 needs a CUE but a Dipregep of 0. Any other employer
// needs both to be 0; 2 and 2 fail both rules.
TEST(ValidarRevistaDBF, DipregepYCuePorEmpleador) {
    struct CasoEscuela {
        std::string empleador;
        double dipregep;
        double cue;
        std::vector<int> fallan;
    };
    const CasoEscuela casos[] = {
        {"P40105", 0, 1, {16}}, {"P40105", 1, 1, {}},       {"P40105", 1, 0, {17}},
        {"P40101", 0, 1, {}},   {"P40101", 0, 0, {17}},     {"P40101", 3, 1, {16}},
        {"P70001", 0, 0, {}},   {"P70001", 2, 2, {16, 17}},
    };
    for (const CasoEscuela& c : casos) {
        ValidarRevistaDBF v = Revista(c.empleador);
        const RegistrosMemoria r =
            UnRegistro(LayoutRevista(), kRevistaLimpio,
                       {{"CODEMP", c.empleador}, {"NDIPREGEP", c.dipregep}, {"NCUE", c.cue}});
        EXPECT_EQ(Fallas(v, r), c.fallan) << c.empleador << " " << c.dipregep << " " << c.cue;
    }
}

TEST(ValidarRevistaDBF, EncuadresReservados) {
    // Framework 12 is accepted only for P60004 and 18 only for P40101; every other employer fails
    // rule 7 with them.
    for (const auto& [empleador, encprev, falla] :
         std::vector<std::tuple<std::string, std::string, bool>>{{"P60004", "12", false},
                                                                 {"P70001", "12", true},
                                                                 {"P40101", "18", false},
                                                                 {"P70001", "18", true}}) {
        ValidarRevistaDBF v = Revista(empleador);
        Cambios cambios{{"CODEMP", empleador}, {"ENCPREV", encprev}};
        if (empleador == "P40101") cambios.push_back({"NCUE", 1.0});
        const RegistrosMemoria r = UnRegistro(LayoutRevista(), kRevistaLimpio, cambios);
        // Only occurrences of rule 7 are counted, so other rules the employer change may break do
        // not matter.
        std::vector<int> fallan = Fallas(v, r);
        EXPECT_EQ(std::count(fallan.begin(), fallan.end(), 7), falla ? 1 : 0)
            << empleador << " " << encprev;
    }
}

// ---- SALARIO

const Cambios kSalarioLimpio{{"CODEMP", "P70001"},
                             {"PERLIQ", "2024/05"},
                             {"NUMLIQ", 2.0},
                             {"TIPOLIQ", "N"},
                             {"TIPDJUR", "O"},
                             {"CUIL", "20123456786"},
                             {"NCARGO", 1.0},
                             {"CODCKOR", "100001"},
                             {"CODCEMP", "0001"},
                             {"TIPCONC", "RCA"},
                             {"DESCRI", "Sueldo básico"},
                             {"IMPORTE", 150000.5},
                             {"FORPAGO", "M"},
                             {"ENCPREV", "01"},
                             {"MODREV", "P"}};

// The run context is employer, period 2024/05, type N, declaration O and number "02"; the clean
// salary record matches all of it.
ValidarSalarioPDBF Salario(const std::string& empleador) {
    ValidarSalarioPDBF v;
    v.Cod_Emp(empleador);
    v.Per_liq("2024/05");
    v.Tip_Liq("N");
    v.Tip_Djur("O");
    v.Num_Liq("02");
    EXPECT_EQ(v.Tabla(), "SALARIO");
    return v;
}

// Period and liquidation type are compared exactly: "2024/5" and lowercase "n" fail. A RCA line
// with no code, description or amount fails rules 7, 9 and 10. A LIQ line, in either case, passes
// with them missing or zero, but a null amount still fails rule 10. Negative amounts pass. DIP is
// rejected outside P10501.
TEST(ValidarSalarioPDBF, Reglas) {
    ValidarSalarioPDBF v = Salario("P70001");
    EXPECT_EQ(v.Items(), 13);
    Verificar(
        v, LayoutSalario(), kSalarioLimpio,
        {
            {"limpio", {}, {}},
            {"otro empleador", {{"CODEMP", "P70002"}}, {1}},
            {"periodo con mes de una cifra", {{"PERLIQ", "2024/5"}}, {2}},
            {"periodo sin valor", {{"PERLIQ", Value{}}}, {2}},
            {"liquidacion 3", {{"NUMLIQ", 3.0}}, {3}},
            {"liquidacion sin valor", {{"NUMLIQ", Value{}}}, {3}},
            {"tipo de liquidacion n en minuscula", {{"TIPOLIQ", "n"}}, {4}},
            {"tipo de declaracion R", {{"TIPDJUR", "R"}}, {5}},
            {"cargo 0", {{"NCARGO", 0.0}}, {6}},
            {"cargo sin valor", {{"NCARGO", Value{}}}, {6}},
            {"rca sin codigo, descripcion ni importe",
             {{"CODCEMP", Value{}}, {"DESCRI", Value{}}, {"IMPORTE", 0.0}},
             {7, 9, 10}},
            {"liquido sin codigo, descripcion ni importe",
             {{"TIPCONC", "LIQ"}, {"CODCEMP", Value{}}, {"DESCRI", Value{}}, {"IMPORTE", 0.0}},
             {}},
            {"liq en minuscula es linea de liquido",
             {{"TIPCONC", "liq"}, {"CODCEMP", Value{}}, {"IMPORTE", 0.0}},
             {}},
            {"importe sin valor aun en liquido", {{"TIPCONC", "LIQ"}, {"IMPORTE", Value{}}}, {10}},
            {"tipo rca en minuscula", {{"TIPCONC", "rca"}}, {}},
            {"tipo DIP fuera de P10501", {{"TIPCONC", "DIP"}}, {8}},
            {"tipo XYZ", {{"TIPCONC", "XYZ"}}, {8}},
            {"tipo sin valor", {{"TIPCONC", Value{}}}, {8}},
            {"importe negativo", {{"IMPORTE", -10.0}}, {}},
            {"forma de pago X", {{"FORPAGO", "X"}}, {11}},
            {"encuadre 07 con C", {{"ENCPREV", "07"}, {"MODREV", "C"}}, {12}},
            {"modalidad I", {{"MODREV", "i"}}, {}},
            {"modalidad Q", {{"MODREV", "Q"}}, {13}},
        });
}

TEST(ValidarSalarioPDBF, TiposDeConceptoDeP10501) {
    ValidarSalarioPDBF v = Salario("P10501");
    // For P10501 these eight concept types pass in either case; DIX, outside the list, fails only
    // rule 8.
    for (const char* tipo : {"RCA", "RSA", "AFA", "DES", "DPS", "DIP", "DAS", "LIQ", "dip"}) {
        const RegistrosMemoria r =
            UnRegistro(LayoutSalario(), kSalarioLimpio, {{"CODEMP", "P10501"}, {"TIPCONC", tipo}});
        EXPECT_EQ(Fallas(v, r), std::vector<int>{}) << tipo;
    }
    const RegistrosMemoria r =
        UnRegistro(LayoutSalario(), kSalarioLimpio, {{"CODEMP", "P10501"}, {"TIPCONC", "DIX"}});
    EXPECT_EQ(Fallas(v, r), std::vector<int>{8});
}

TEST(ValidarSalarioPDBF, NumeroDeLiquidacionSeComparaComoNumero) {
    ValidarSalarioPDBF v = Salario("P70001");
    // "2" and "02" both match NUMLIQ 2.0, because the number is compared as a number, not as text.
    v.Num_Liq("2");
    const RegistrosMemoria r = UnRegistro(LayoutSalario(), kSalarioLimpio, {{"NUMLIQ", 2.0}});
    EXPECT_EQ(Fallas(v, r), std::vector<int>{});
}

}  // namespace
}  // namespace torv::test

namespace torv::test {
namespace {

// Fields are found by name in each record set: a second table with its fields in another order
// (and one missing, read as null) is read right without an explicit Preparar.
TEST(ValidadorTabla, CamposPorNombreEnCadaRecordSet) {
    ValidarSalarioPDBF v = Salario("P70001");
    const RegistrosMemoria en_orden = UnRegistro(LayoutSalario(), kSalarioLimpio, {});
    std::vector<FieldInfo> invertidos = CamposDe(LayoutSalario());
    // Reversing the field order changes every position, and dropping FORPAGO leaves it null, which
    // fails only rule 11.
    std::reverse(invertidos.begin(), invertidos.end());
    invertidos.erase(std::find_if(invertidos.begin(), invertidos.end(),
                                  [](const FieldInfo& f) { return f.name == "FORPAGO"; }));
    RegistrosMemoria al_reves(invertidos);
    al_reves.Agregar({});
    for (const auto& [campo, valor] : kSalarioLimpio) {
        if (campo != "FORPAGO") al_reves.Poner(campo, valor);
    }
    // Two rounds, alternating the sets, show the validator finds fields by name again each time
    // instead of keeping positions from the previous set.
    for (int vuelta = 0; vuelta < 2; ++vuelta) {
        std::vector<int> fallan;
        for (int j = 1; j <= v.Items(); ++j) {
            if (v.Errores(j, en_orden)) fallan.push_back(j);
        }
        EXPECT_EQ(fallan, std::vector<int>{});
        fallan.clear();
        for (int j = 1; j <= v.Items(); ++j) {
            if (v.Errores(j, al_reves)) fallan.push_back(j);
        }
        EXPECT_EQ(fallan, std::vector<int>{11});
    }
}

}  // namespace
}  // namespace torv::test
