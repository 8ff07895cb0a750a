// The identifier and code rules, case by case.

#include "validation/ErroresGrales.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>

namespace torv {
namespace {

// Allowed CUIL prefixes for people and for companies. They are passed as spans to Cuil_Ok and
// Prefijo_Ausente.
constexpr std::array<std::string_view, 4> kPersonas{"20", "23", "24", "27"};
constexpr std::array<std::string_view, 7> kEmpresas{"30", "33", "34", "35", "36", "37", "38"};

// The check digit is 11 minus the weighted sum of the first ten characters modulo 11, with weights
// 5,4,3,2,7,6,5,4,3,2.
TEST(DigitoOk, ModuloOnceConPesos5432765432) {
    struct Caso {
        const char* id;
        bool ok;
    };
    const Caso casos[] = {
        {"20123456786", true},  // base 2012345678: sum 148, remainder 5, digit 6
        {"20123456785", false}, {"27123456780", true},  // remainder 0: digit 11 becomes 0
        {"27123456781", false}, {"20000000010", true},  // remainder 1: digit 10 becomes 0
        {"20000000011", false}, {"30712345671", true},
        {"2012345678", false},   // no check part reads as 0, the digit is 6
        {"201234567806", true},  // the check is the number value from position 11 on: 06
        {"A0123456785", true},   // a letter counts 0: sum 138, remainder 6, digit 5
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(Digito_Ok(c.id), c.ok) << c.id;
    }
}

// Cuil_Ok takes the identifier, the document number, the allowed prefixes and the minimum
// document. Going by the cases, the eight characters after the prefix must equal the document,
// zero-padded on the left. So 20123456794 fails against 12345678 although its digit is right, and
// 20012345675 passes for 1234567. Documents below the minimum are refused: 999 < 1000.
TEST(CuilOk, PasosEnOrden) {
    struct Caso {
        const char* nombre;
        TextoCampo id;
        NumeroCampo documento;
        bool ok;
    };
    const Caso casos[] = {
        {"valido", "20123456786", 12345678, true},
        {"sin valor", std::nullopt, 12345678, false},
        {"blanco", "           ", 12345678, false},
        {"corto", "2012345678", 12345678, false},
        {"prefijo de empresa", "30123456781", 12345678, false},
        {"sin documento", "20123456786", std::nullopt, false},
        {"documento bajo el minimo", "20000009998", 999, false},
        {"documento distinto, digito correcto", "20123456794", 12345678, false},
        {"documento de 7 cifras con cero adelante", "20012345675", 1234567, true},
        {"digito erroneo", "20123456785", 12345678, false},
        {"blancos alrededor cuentan para el largo", " 2012345678", 12345678, false},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(Cuil_Ok(c.id, c.documento, kPersonas, 1000), c.ok) << c.nombre;
    }
}

// With a minimum of 1, a company document such as 71234567 passes, and the prefix list alone
// separates people from companies.
TEST(CuilOk, CuitDeEmpresaConMinimoUno) {
    EXPECT_TRUE(Cuil_Ok("30712345671", 71234567, kEmpresas, 1));
    // A personal prefix fails for a company even with a right check digit.
    EXPECT_TRUE(Digito_Ok("20123456786"));
    EXPECT_FALSE(Cuil_Ok("20123456786", 12345678, kEmpresas, 1));
}

// A prefix is found only by whole-string match against the list: "2" is absent from kPersonas, and
// with an empty list every prefix is absent.
TEST(PrefijoAusente, RecorreLaLista) {
    EXPECT_FALSE(Prefijo_Ausente("20", kPersonas));
    EXPECT_FALSE(Prefijo_Ausente("27", kPersonas));
    EXPECT_TRUE(Prefijo_Ausente("21", kPersonas));
    EXPECT_TRUE(Prefijo_Ausente("2", kPersonas));
    EXPECT_TRUE(Prefijo_Ausente("20", std::span<const std::string_view>{}));
}

// Only a value exactly equal to the run's employer code passes; null, blanks, a different case or
// a leading blank all count as wrong.
TEST(EmpErroneo, NuloBlancoODistinto) {
    EXPECT_TRUE(Emp_Erroneo(std::nullopt, "P40101"));
    EXPECT_TRUE(Emp_Erroneo("      ", "P40101"));
    EXPECT_TRUE(Emp_Erroneo("P40102", "P40101"));
    EXPECT_TRUE(Emp_Erroneo("p40101", "P40101"));   // exact comparison
    EXPECT_TRUE(Emp_Erroneo(" P40101", "P40101"));  // as stored, not trimmed
    EXPECT_FALSE(Emp_Erroneo("P40101", "P40101"));
}

// A type is accepted when the text of its number appears inside "125678". So 12, 56 and 125 pass,
// but 15, 0, -1 and 1.5 do not appear there and fail. A null type also fails.
TEST(TipoDocErroneo, TextoDentroDe125678) {
    for (const double aceptado : {1.0, 2.0, 5.0, 6.0, 7.0, 8.0, 12.0, 56.0, 125.0, 125678.0}) {
        EXPECT_FALSE(TipoDoc_Erroneo(aceptado)) << aceptado;
    }
    for (const double rechazado : {3.0, 4.0, 9.0, 0.0, 15.0, -1.0, 1.5}) {
        EXPECT_TRUE(TipoDoc_Erroneo(rechazado)) << rechazado;
    }
    EXPECT_TRUE(TipoDoc_Erroneo(std::nullopt));
}

// In these cases, frameworks 01 to 19 pass except 12 and 14, while 00 and 20 fail. Framework 12
// passes only for employer P60004, in either case. Framework 18 passes only for P40101 or P40105
// written exactly. Modality C fails with 06, 08 and 09 but passes with 05 and 10.
TEST(EncuadreErroneo, ValoresEmpleadoresYModalidad) {
    struct Caso {
        TextoCampo encprev;
        TextoCampo modrev;
        const char* empleador;
        bool erroneo;
    };
    const Caso casos[] = {
        {"01", "P", "P70001", false},
        {"13", "P", "P70001", false},
        {"19", "P", "P70001", false},
        {"00", "P", "P70001", true},
        {"14", "P", "P70001", true},
        {"20", "P", "P70001", true},
        {"12", "P", "P70001", true},
        {"12", "P", "P60004", false},
        {"12", "P", "p60004", false},  // the run's code is upper-cased for 12
        {"18", "P", "P40101", false},
        {"18", "P", "P40105", false},
        {"18", "P", "p40101", true},  // ... but not for 18
        {"18", "P", "P70001", true},
        {"08", "c", "P70001", true},
        {"06", "C", "P70001", true},
        {"09", "C", "P70001", true},
        {"05", "C", "P70001", false},
        {"10", "C", "P70001", false},
        {"08", "P", "P70001", false},
        {" 9", "P", "P70001", false},  // number value skips leading blanks
        {std::nullopt, "P", "P70001", true},
        {"05", std::nullopt, "P70001", true},
        {"AB", "P", "P70001", true},  // no number: 0
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(Encuadre_Erroneo(c.encprev, c.modrev, c.empleador), c.erroneo)
            << c.encprev.value_or("(nulo)") << " " << c.modrev.value_or("(nulo)") << " "
            << c.empleador;
    }
}

// The mark is returned only for a null or all-blank value; any other text gives false whatever the
// mark.
TEST(BlancoMarca, DevuelveLaMarcaSoloSiEstaEnBlanco) {
    EXPECT_TRUE(Blanco_Marca(std::nullopt, true));
    EXPECT_TRUE(Blanco_Marca("   ", true));
    EXPECT_FALSE(Blanco_Marca("   ", false));
    EXPECT_FALSE(Blanco_Marca("X", true));
}

// A text fails when it holds a control character (tab, NUL, CR) or a character Windows-1252 cannot
// encode. Null and empty texts pass.
TEST(CaracteresErroneos, SoloLoQueNoViajaEnLosArchivosDeAnchoFijo) {
    EXPECT_FALSE(Caracteres_Erroneos(std::nullopt));
    EXPECT_FALSE(Caracteres_Erroneos(""));
    EXPECT_FALSE(Caracteres_Erroneos("Av. Güemes 1234 - 1º \"B\" ñandú €"));
    EXPECT_TRUE(Caracteres_Erroneos("Calle\t5"));
    EXPECT_TRUE(Caracteres_Erroneos(std::string_view("A\0B", 3)));
    EXPECT_TRUE(Caracteres_Erroneos("Línea\r"));
    EXPECT_TRUE(Caracteres_Erroneos("Łódź"));             // outside Windows-1252
    EXPECT_FALSE(Caracteres_Erroneos("Calle \u2013 5"));  // the en dash is in Windows-1252
    EXPECT_TRUE(Caracteres_Erroneos("A\u0081B"));         // a code Windows-1252 leaves unassigned
}

// The value, upper-cased, must be a non-empty piece of the allowed text. A blank, an empty string
// and null all fail.
TEST(PiezaErronea, ValorEnMayusculasDentroDelTextoPermitido) {
    EXPECT_FALSE(Pieza_Erronea("f", "MFX"));
    EXPECT_FALSE(Pieza_Erronea("X", "MFX"));
    EXPECT_TRUE(Pieza_Erronea("Y", "MFX"));
    EXPECT_TRUE(Pieza_Erronea(" ", "MFX"));
    EXPECT_TRUE(Pieza_Erronea("", "MFX"));
    EXPECT_TRUE(Pieza_Erronea(std::nullopt, "MFX"));
    EXPECT_FALSE(Pieza_Erronea("TR", "PTRCHIX"));  // a piece of the text, not only one letter
}

// Leading blanks are skipped and the number is read up to the first character that cannot continue
// it; text with no number reads as 0.
TEST(ValorNumerico, LecturaDelNumeroInicial) {
    EXPECT_EQ(ValorNumerico("2024"), 2024);
    EXPECT_EQ(ValorNumerico("  09"), 9);
    EXPECT_EQ(ValorNumerico("05/"), 5);
    EXPECT_EQ(ValorNumerico("-3.5x"), -3.5);
    EXPECT_EQ(ValorNumerico("abc"), 0);
    EXPECT_EQ(ValorNumerico(""), 0);
}

// LeerPeriodo reads "YYYY/MM". Transcurrido counts years by whole months from the date to that
// period, ignoring days. Any day of the period's own month gives 0, a later month gives a negative
// value, and November 2023 to May 2024 is 6 months, or 0.5.
TEST(Transcurrido, AniosYMesesHastaElPeriodoSinDias) {
    const Periodo p = LeerPeriodo("2024/05");
    EXPECT_EQ(p.anio, 2024);
    EXPECT_EQ(p.mes, 5);
    EXPECT_EQ(Transcurrido({2024, 5, 31}, p), 0);
    EXPECT_LT(Transcurrido({2024, 6, 1}, p), 0);
    EXPECT_DOUBLE_EQ(Transcurrido({2023, 11, 1}, p), 0.5);
    EXPECT_DOUBLE_EQ(Transcurrido({2020, 5, 1}, p), 4);
}

}  // namespace
}  // namespace torv
