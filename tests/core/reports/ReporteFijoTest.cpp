// The fixed-record report model: records written by the error-report writer read back as styled
// lines, the text search, and the topic list of the manual.
#include <gtest/gtest.h>

#include <sstream>

#include "base/ReporteErr.h"
#include "base/Text.h"
#include "reports/ReporteFijo.h"
#include "support/Fakes.h"

namespace torv {
namespace {

// An .ERR made by the real line writer.
std::string Err(const std::vector<std::pair<std::string, std::string_view>>& lineas) {
    std::ostringstream out;
    // Each pair becomes one record written by LineaErr, and the records are concatenated in order.
    for (const auto& [texto, estilo] : lineas) LineaErr(out, texto, estilo);
    return out.str();
}

// A manual record of 99 bytes: 93 characters of text, the style code, CR LF.
std::string Ayuda(const std::string& texto, std::string_view estilo = "1000") {
    // The style code is four characters; the record length matches kLongitudRegistroAyuda.
    return Utf8ToCp1252(PadRight(texto, 93)) + std::string(estilo) + "\r\n";
}

TEST(ReporteFijo, StyleCodeGivesSizeBoldAndItalic) {
    const struct {
        const char* codigo;
        EstiloLinea estilo;
    } casos[] = {
        {"1211", {12, true, true}},   {"1000", {10, false, false}}, {"1010", {10, true, false}},
        {"1001", {10, false, true}},  {" 810", {8, true, false}},   {"0801", {8, false, true}},
        {"xx00", {10, false, false}},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.codigo);
        EXPECT_EQ(LeerEstilo(caso.codigo), caso.estilo);
    }
}

TEST(ReporteFijo, ReadsTheRecordsTheErrorReportWriterWrites) {
    const std::string bytes = Err({{"Resumen de : AFILIADO", kEstiloCursiva},
                                   {"     1          Nombre de PEÑA", kEstiloNormal},
                                   {"Se han detectado 1 errores.", "1211"}});
    // A cut last record does not count as a line.
    const ReporteFijo r = ReporteFijo::DesdeBytes(bytes + "abc", kLongitudRegistroErr);
    ASSERT_EQ(r.TotalLineas(), 3);
    // Text comes back padded to 80 columns. With the 4-character style and CR LF that makes the
    // 86-byte record used at 480.
    EXPECT_EQ(r.Linea(0).texto, PadRight("Resumen de : AFILIADO", 80));
    EXPECT_EQ(r.Linea(0).estilo, (EstiloLinea{10, false, true}));
    EXPECT_EQ(std::string(TrimRight(r.Linea(1).texto)), "     1          Nombre de PEÑA");
    EXPECT_EQ(r.Linea(2).estilo, (EstiloLinea{12, true, true}));
    EXPECT_EQ(r.Pagina(1, 10).size(), 2u);
    EXPECT_TRUE(r.Pagina(5, 10).empty());
}

TEST(ReporteFijo, ReadsAGoldenErrorReportFile) {
    Aviso aviso;
    const auto golden =
        std::filesystem::path(TORV_SOURCE_DIR) / "tests/cli/data/fallas_sin_fecha.err";
    const auto r = ReporteFijo::Leer(golden, kLongitudRegistroErr, aviso);
    ASSERT_TRUE(r.has_value());
    // Every record is 86 bytes, so the line count is the file size divided by 86.
    EXPECT_EQ(r->TotalLineas(), static_cast<std::int64_t>(std::filesystem::file_size(golden) / 86));
    EXPECT_EQ(std::string(Trim(r->Linea(0).texto)),
              "ERRORES DETECTADOS EN LA INFORMACION A ENVIAR");
    // A lower-case query finds the mixed-case heading.
    const auto hallada = r->Buscar("nombre del empleador", 0);
    ASSERT_TRUE(hallada.has_value());
    EXPECT_NE(r->Linea(*hallada).texto.find("Nombre del Empleador"), std::string::npos);
}

TEST(ReporteFijo, MissingFileIsRefusedWithItsName) {
    test::TempDir dir;
    Aviso aviso;
    EXPECT_FALSE(ReporteFijo::Leer(dir / "NO.ERR", kLongitudRegistroErr, aviso).has_value());
    // The title has a leading space, and the message names only the file, not its folder.
    EXPECT_EQ(aviso.titulo, " ERROR");
    EXPECT_EQ(aviso.texto, "NO SE ENCONTRO EL ARCHIVO NO.ERR");
}

TEST(ReporteFijo, SearchIgnoresCaseAlsoOfAccentedLettersAndStartsWhereAsked) {
    const ReporteFijo r = ReporteFijo::DesdeBytes(
        Err({{"uno", kEstiloNormal}, {"Peña", kEstiloNormal}, {"PEÑA otra", kEstiloNormal}}),
        kLongitudRegistroErr);
    EXPECT_EQ(r.Buscar("peÑa", 0), 1);
    EXPECT_EQ(r.Buscar("peña", 2), 2);
    EXPECT_EQ(r.Buscar("peña", 3), std::nullopt);
    EXPECT_EQ(r.Buscar("", 0), std::nullopt);
}

TEST(ReporteFijo, TopicsAreTheHeadingsInOrderThenTheUnderscoreLine) {
    const std::string bytes = Ayuda(" << MANUAL DE USUARIO", "1211") + Ayuda("texto") +
                              Ayuda(" 1) Instalación") + Ayuda("texto 1)") +
                              Ayuda(" 3) no es el siguiente") + Ayuda(" 2) Verificación") +
                              Ayuda("texto") + Ayuda(" << Anexo") + Ayuda("fin");
    const ReporteFijo r = ReporteFijo::DesdeBytes(bytes, kLongitudRegistroAyuda);
    ASSERT_EQ(r.TotalLineas(), 9);
    const auto& temas = r.Temas();
    ASSERT_EQ(temas.size(), 5u);
    EXPECT_EQ(temas[0].titulo, " << MANUAL DE USUARIO");
    EXPECT_EQ(temas[0].linea, 0);
    EXPECT_EQ(temas[1].titulo, " 1) Instalación");
    EXPECT_EQ(temas[1].linea, 2);
    EXPECT_EQ(temas[2].linea, 5);
    EXPECT_EQ(temas[3].linea, 7);
    EXPECT_EQ(temas[4].titulo, std::string(48, '_'));
    EXPECT_EQ(temas[4].linea, 9);
    // A range runs from a topic's line to the next topic's line: topic 1 covers 2 to 5. The
    // underscore topic's range is empty.
    EXPECT_EQ(r.RangoTema(1), (std::pair<std::int64_t, std::int64_t>{2, 5}));
    EXPECT_EQ(r.RangoTema(3), (std::pair<std::int64_t, std::int64_t>{7, 9}));
    EXPECT_EQ(r.RangoTema(4).first, r.RangoTema(4).second);
}

TEST(ReporteFijo, TenthTopicNumberFillsBothColumns) {
    std::string bytes;
    // Numbers are right-aligned in two columns: " 1) tema" up to "10) tema". Ten headings plus the
    // underscore topic make eleven.
    for (int n = 1; n <= 10; ++n) bytes += Ayuda(PadLeft(std::to_string(n), 2) + ") tema");
    const ReporteFijo r = ReporteFijo::DesdeBytes(bytes, kLongitudRegistroAyuda);
    ASSERT_EQ(r.Temas().size(), 11u);
    EXPECT_EQ(r.Temas()[9].titulo, "10) tema");
}

}  // namespace
}  // namespace torv
