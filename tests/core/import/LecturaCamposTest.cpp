// Reading of fixed-width text fields: numbers, dates, and whole lines into record bytes.
#include <gtest/gtest.h>

#include "import/Layouts.h"
#include "import/LecturaCampos.h"
#include "import/PlanRegistro.h"
#include "tables/EngineError.h"

namespace torv {
namespace {

// Only day/month/year with slashes is accepted, with surrounding blanks and one-digit day or month
// allowed. Impossible days are rejected, such as the 31st of February or the 29th of February
// 1900, which is not a leap year.
TEST(LecturaCampos, FechaDiaMesAnio) {
    EXPECT_EQ(LeerFecha("15/03/2024"), (Date{2024, 3, 15}));
    EXPECT_EQ(LeerFecha("29/02/2024"), (Date{2024, 2, 29}));
    EXPECT_EQ(LeerFecha(" 1/2/1999 "), (Date{1999, 2, 1}));
    // Also rejected: blank or empty text, day or month 0 or out of range, the wrong order or
    // separator, two-digit or five-digit years, a letter for a digit, trailing text and year 0099.
    for (const char* mala :
         {"31/02/1980", "29/02/1900", "          ", "", "32/01/2000", "00/01/2000", "10/13/2000",
          "10/00/2000", "2000/01/10", "10/01/99", "10-01-2000", "10/01/20000", "1O/01/2000",
          "10/01/2000x", "10/01/0099"}) {
        EXPECT_FALSE(LeerFecha(mala).has_value()) << "'" << mala << "'";
    }
}

// Builds a 106-column salary line with CODEMP in columns 1 to 6 and the amount at offset 74, i.e.
// column 75, matching the IMPORTE descriptor.
std::string LineaSalario(std::string_view importe) {
    std::string linea(106, ' ');
    linea.replace(0, 6, "P40101");
    linea.replace(74, 12, importe);
    return linea;
}

// The bytes of one field of the record built from `linea`.
std::string Campo(const TablaLayout& layout, std::string_view linea, std::string_view nombre) {
    const auto campos = CamposModelo(layout);
    const PlanRegistro plan(DescriptoresTexto(layout), campos);
    std::string registro;
    plan.Llenar(linea, registro);
    EXPECT_EQ(registro.size(), plan.LargoRegistro());
    // Fields start at offset 1 because a dBASE record begins with its deletion-flag byte.
    std::size_t offset = 1;
    for (const auto& c : campos) {
        if (c.name == nombre) return registro.substr(offset, static_cast<std::size_t>(c.width));
        offset += static_cast<std::size_t>(c.width);
    }
    ADD_FAILURE() << "sin campo " << nombre;
    return {};
}

// The amount has two implied decimals and is right-aligned in 14 columns, e.g. "000000000050"
// gives 50 hundredths, printed as 0.50.
TEST(PlanRegistro, ImporteConDecimalesImplicitos) {
    const struct {
        const char* texto;
        const char* campo;
    } casos[] = {
        {"000000000050", "          0.50"}, {"           5", "          0.05"},
        {"000000123456", "       1234.56"}, {"            ", "          0.00"},
        {"-00000000005", "         -0.05"}, {"999999999999", " 9999999999.99"},
        {"12.3        ", "          0.12"}, {"  -7        ", "         -0.07"},
        {"+0000000001x", "          0.01"}, {"- 5         ", "          0.00"},
        {"xyz         ", "          0.00"},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(Campo(LayoutSalario(), LineaSalario(c.texto), "IMPORTE"), c.campo) << c.texto;
    }
}

TEST(PlanRegistro, TextoTalCualYFechasNulas) {
    std::string linea(158, ' ');
    // The name is copied byte for byte and padded with blanks to the 35-column field.
    const std::string nombre = " P\xE9rez, Juan";  // Windows-1252, kept as it stands
    linea.replace(26, nombre.size(), nombre);
    linea.replace(117, 10, "31/02/1980");
    EXPECT_EQ(Campo(LayoutAfiliado(), linea, "APENOM"),
              nombre + std::string(35 - nombre.size(), ' '));
    // An impossible date leaves the dBASE date field blank; a valid one is stored as yyyymmdd.
    EXPECT_EQ(Campo(LayoutAfiliado(), linea, "FECNAC"), "        ");
    linea.replace(117, 10, "05/11/1975");
    EXPECT_EQ(Campo(LayoutAfiliado(), linea, "FECNAC"), "19751105");
    // A blank count becomes 0, right-aligned in 3 columns.
    EXPECT_EQ(Campo(LayoutAfiliado(), linea, "CANTHIJOS"), "  0");
}

TEST(PlanRegistro, DescriptoresDeRevistaConBlancoYSinDecimales) {
    std::string linea(175, ' ');
    linea.replace(7, 8, "12345678");
    linea.replace(164, 11, "20123456786");
    // The NRODOC descriptor with a blank after its width still parses; the number is right-aligned
    // in 9 columns. The four-part CUIL descriptor is copied as text.
    EXPECT_EQ(Campo(LayoutRevista(), linea, "NRODOC"), " 12345678");
    EXPECT_EQ(Campo(LayoutRevista(), linea, "CUIL"), "20123456786");
}

TEST(PlanRegistro, CamposQueLaTablaNoAdmite) {
    const std::vector<std::string> diseño = {"IMPORTE;N;1;12;2"};
    try {
        // The constructor rejects a descriptor whose field the table lacks, and a numeric
        // descriptor that meets a character field.
        PlanRegistro({"FALTA;C;1;2;0"}, {{"OTRO", 'C', 2, 0}});
        FAIL();
    } catch (const EngineError& e) {
        EXPECT_EQ(e.numero(), engine_error::kCampoInexistente);
    }
    try {
        PlanRegistro(diseño, {{"IMPORTE", 'C', 12, 0}});
        FAIL();
    } catch (const EngineError& e) {
        EXPECT_EQ(e.numero(), engine_error::kTipoIncompatible);
    }
    // A field too narrow for the number is an error, never a cut number.
    const PlanRegistro estrecho(diseño, {{"IMPORTE", 'N', 5, 2}});
    std::string registro;
    EXPECT_NO_THROW(estrecho.Llenar("000000000123", registro));
    EXPECT_EQ(registro.substr(1), " 1.23");
    EXPECT_THROW(estrecho.Llenar("000000123456", registro), EngineError);
    // Another kind sets nothing; the field stays empty.
    const PlanRegistro otro({"IMPORTE;X;1;12;2"}, {{"IMPORTE", 'N', 14, 2}});
    // The record is the flag byte plus the 14-column field, 15 blanks in all.
    otro.Llenar("000000000123", registro);
    EXPECT_EQ(registro, std::string(15, ' '));
}

}  // namespace
}  // namespace torv
