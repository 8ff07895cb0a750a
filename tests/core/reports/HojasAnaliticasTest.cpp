// Declaration sheets of hand-made reports: where the analytic sheets break, the numbering, the
// adjustment files and RUBRO E, and the reports that are refused.
#include <gtest/gtest.h>

#include "base/CodificacionLineas.h"
#include "declaration/ImporteEnLetras.h"
#include "reports/HojasDeclaracion.h"
#include "support/Fakes.h"
#include "support/ReporteDJ.h"

namespace torv {
namespace {

using test::Codificado;
using test::kTituloReporte;
using test::Reporte;
using test::Rubros;
using test::TempDir;

// Every test reads with the Argentine regional settings and the same address.
std::optional<HojasDeclaracion> Leer(const std::filesystem::path& dj, Aviso& aviso) {
    return HojasDeclaracion::Leer(dj, Regional::Argentina(), "Calle 1", aviso);
}

std::string Texto(const HojaDeclaracion& hoja, const std::string& campo) {
    const ItemHoja* item = hoja.Campo(campo);
    // Returns a visible placeholder for a missing field, so a failure message shows which field
    // was absent.
    return item ? item->texto : "<sin campo " + campo + ">";
}

// Sheets 0 and 1 are fixed, so analytic sheets start at index 2, each with rows 0 to 60. For
// example, 61 concepts end at row 60 of sheet 2, and the 62nd opens sheet 3 at row 0.
TEST(HojasAnaliticas, SixtyOneRowsToASheetAndTheSummaryBlockNeverSplit) {
    const struct {
        int conceptos;
        bool resumen;
        std::size_t analiticas;
        std::size_t hoja_ultima;  // sheet index (from 0) and row of the last line
        int fila_ultima;
    } casos[] = {
        {61, false, 1, 2, 60},
        {62, false, 2, 3, 0},
        {122, false, 2, 3, 60},
        {123, false, 3, 4, 0},
        {54, true, 1, 2, 60},  // the summary starts on row 54: its seven
                               // lines fit
        {55, true, 2, 3, 6},   // it would start on row 55: a new sheet
        {60, true, 2, 3, 6},
        {47, true, 1, 2, 53},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(std::to_string(caso.conceptos) + (caso.resumen ? " + resumen" : ""));
        TempDir dir;
        test::WriteFile(dir / "A.DJ", Codificado(Reporte(Rubros(caso.conceptos, caso.resumen))));
        Aviso aviso;
        const auto hojas = Leer(dir / "A.DJ", aviso);
        ASSERT_TRUE(hojas.has_value()) << aviso.texto;
        const auto& h = hojas->Hojas();
        ASSERT_EQ(h.size(), 2 + caso.analiticas);
        const std::string ultima =
            caso.resumen ? "Rubro 4" : "C" + std::to_string(caso.conceptos - 1);
        EXPECT_EQ(Texto(h[caso.hoja_ultima], "CONCEPTO(" + std::to_string(caso.fila_ultima) + ")"),
                  ultima);
        EXPECT_EQ(
            h[caso.hoja_ultima].Campo("CONCEPTO(" + std::to_string(caso.fila_ultima + 1) + ")"),
            nullptr);
        if (caso.resumen) {
            // The summary heading opens its sheet's block: the rows before it are concepts.
            for (const HojaDeclaracion& hoja : h) {
                for (const ItemHoja& item : hoja.items) {
                    if (item.texto.starts_with("RESUMEN POR TOTALES")) {
                        // The row number follows the first seven characters of the field name
                        // holding the heading.
                        const int fila = std::stoi(item.campo.substr(7));
                        EXPECT_LE(fila, 54);
                        EXPECT_EQ(&hoja, &h[caso.hoja_ultima]);
                    }
                }
            }
        }
    }
}

TEST(HojasAnaliticas, RowsShowCountsAndAmountsFormattedAndTheirStyle) {
    TempDir dir;
    test::WriteFile(
        dir / "A.DJ",
        Codificado(Reporte({"RUBRO I);REMUNERACIONES CON APORTES Y CONTRIBUCIONES; ; ;1;8",
                            "Código;Descripción de Concepto Del Empleador;Nº Agentes;Importe;1",
                            "101;Sueldo básico;1234;1234567,5;0;7",
                            " ;                           TOTAL RUBRO I); ;1234567,5;1;8",
                            " ; ; ; ;0;7", "Son Pesos : Un mil con 00/100; ; ; ;0;7"})));
    Aviso aviso;
    const auto hojas = Leer(dir / "A.DJ", aviso);
    ASSERT_TRUE(hojas.has_value()) << aviso.texto;
    const HojaDeclaracion& h = hojas->Hojas().at(2);
    EXPECT_EQ(Texto(h, "CONCEPTO(0)"), "RUBRO I)");
    EXPECT_TRUE(h.Campo("CONCEPTO(0)")->negrita);
    EXPECT_EQ(h.Campo("CONCEPTO(0)")->puntos, 8);
    EXPECT_EQ(h.Campo("CANTIDAD(0)"), nullptr);  // a single blank stays blank
    EXPECT_EQ(Texto(h, "CANTIDAD(1)"), "Nº Agentes");
    EXPECT_TRUE(h.Campo("DESCRI(1)")->negrita);
    EXPECT_EQ(Texto(h, "DESCRI(2)"), "Sueldo básico");
    // Counts get thousands dots and amounts get dots plus two decimals, e.g. 1234567,5 becomes
    // 1.234.567,50.
    EXPECT_EQ(Texto(h, "CANTIDAD(2)"), "1.234");
    EXPECT_EQ(Texto(h, "IMPORTE(2)"), "1.234.567,50");
    EXPECT_FALSE(h.Campo("IMPORTE(2)")->negrita);
    EXPECT_EQ(h.Campo("IMPORTE(2)")->puntos, 7);
    EXPECT_EQ(h.Campo("IMPORTE(2)")->alineacion, Alineacion::Derecha);
    EXPECT_EQ(Texto(h, "IMPORTE(3)"), "1.234.567,50");
    // An all-blank line still takes a row but sets no field there, so the next line lands on row
    // 5.
    EXPECT_EQ(h.Campo("CONCEPTO(4)"), nullptr);
    EXPECT_EQ(Texto(h, "CONCEPTO(5)"), "Son Pesos : Un mil con 00/100");
    EXPECT_DOUBLE_EQ(h.Campo("DESCRI(3)")->y - h.Campo("DESCRI(2)")->y, HojaDeclaracion::kAltoFila);
}

TEST(HojasAnaliticas, TitleFieldsAndPageNumbers) {
    TempDir dir;
    test::WriteFile(dir / "A.DJ", Codificado(Reporte(Rubros(62, false))));
    Aviso aviso;
    const auto hojas = Leer(dir / "A.DJ", aviso);
    ASSERT_TRUE(hojas.has_value());
    const auto& h = hojas->Hojas();
    // 62 concepts need two analytic sheets, four sheets in all.
    ASSERT_EQ(h.size(), 4u);
    const std::pair<const char*, const char*> titulos[] = {{"CE", "P40101"},
                                                           {"NE", "MUNICIPALIDAD DE PEÑA"},
                                                           {"NDJ", "1"},
                                                           {"NDJM", "1"},
                                                           {"PL", "2024/03"},
                                                           {"TDJ", "Original"},
                                                           {"TL", "Normal"},
                                                           {"FECHA", "02/04/2024 09:30:00"},
                                                           {"NV", "8135"},
                                                           {"NL", "1"},
                                                           {"NUCU", "30-12345678-1"}};
    for (const HojaDeclaracion& hoja : h) {
        for (const auto& [campo, valor] : titulos) {
            // Every title value appears on every sheet, both as a title and as a placed item.
            EXPECT_EQ(hoja.Titulo(campo), valor);
            EXPECT_EQ(Texto(hoja, campo), valor);
        }
        // THOJAS counts the numbered sheets, 3 here, two characters wide; HOJA is the sheet index
        // in the same width.
        EXPECT_EQ(hoja.Titulo("THOJAS"), " 3");
    }
    EXPECT_EQ(h[0].Titulo("HOJA"), "  ");  // the health sheet shows 0 as "##" does: blank
    EXPECT_EQ(h[1].Titulo("HOJA"), " 1");
    EXPECT_EQ(h[3].Titulo("HOJA"), " 3");
    EXPECT_EQ(Texto(h[3], "HOJA"), " 3");
    EXPECT_EQ(h[1].posicion, 2);
}

TEST(HojasAnaliticas, NineTitleValuesLeaveLiquidationAndCuitEmpty) {
    TempDir dir;
    auto lineas = Reporte(Rubros(1, false));
    // With nine title values the last two title fields stay empty instead of the report being
    // refused.
    lineas[0] = "P40101;PEÑA;1;1;2024/03;Original;Normal;02/04/2024;8135";
    test::WriteFile(dir / "A.DJ", Codificado(lineas));
    Aviso aviso;
    const auto hojas = Leer(dir / "A.DJ", aviso);
    ASSERT_TRUE(hojas.has_value()) << aviso.texto;
    EXPECT_EQ(hojas->Hojas()[0].Titulo("NV"), "8135");
    EXPECT_EQ(hojas->Hojas()[0].Titulo("NL"), "");
    EXPECT_EQ(hojas->Hojas()[0].Titulo("NUCU"), "");
}

TEST(HojasAnaliticas, OnlyCode13FillsOnlyBlockB) {
    TempDir dir;
    // A single data line with code 13 fills only the code-13 totals and row fields; the other
    // blocks stay empty strings, while the general totals include it.
    test::WriteFile(dir / "A.DJ", Codificado(Reporte({}, {"13;2;2000;80;96"})));
    Aviso aviso;
    const auto hojas = Leer(dir / "A.DJ", aviso);
    ASSERT_TRUE(hojas.has_value());
    const HojaDeclaracion& h = hojas->Hojas()[1];
    EXPECT_EQ(Texto(h, "TOTAGC"), "2");
    EXPECT_EQ(Texto(h, "TOTNOMC"), "2.000,00");
    for (const char* campo : {"TOTAGP", "TOTNOMP", "TOTAPPERP", "TOTAPPATP", "TOTAGM", "TOTNOMM",
                              "TOTAPPERM", "TOTAPPATM", "CANTAG(1)", "APPAT(6)"}) {
        EXPECT_EQ(Texto(h, campo), "") << campo;
    }
    EXPECT_EQ(Texto(h, "TOTAGGEP"), "2");
    EXPECT_EQ(Texto(h, "TOTAPPATG"), "96,00");
    EXPECT_EQ(Texto(h, "TOTAGGND"), "5");
    EXPECT_EQ(Texto(h, "TOTAGAP"), "4");
}

TEST(HojasAnaliticas, TheAdjustmentFileChangesRubroE) {
    TempDir dir;
    test::WriteFile(dir / "A.DJ", Codificado(Reporte(Rubros(3, true))));
    // Only A.DJ2 exists, so sheet 0, whose adjustment would come from A.DJ1, stays at 0,00 while
    // sheet 1 takes 0,05.
    test::WriteFile(dir / "A.DJ2", CodificarTexto("0,05") + "\r\n");
    Aviso aviso;
    auto hojas = Leer(dir / "A.DJ", aviso);
    ASSERT_TRUE(hojas.has_value());
    const HojaDeclaracion& salud = hojas->Hojas()[0];
    EXPECT_EQ(Texto(salud, "AJUSTEAPPATGR"), "0,00");
    EXPECT_EQ(Texto(salud, "TOTAPPATGR"), "144,02");
    const HojaDeclaracion& prevision = hojas->Hojas()[1];
    // Employer 48,02 + 96 = 144,02, personal 40,02 + 80 = 120,02; adjusted by 0,05.
    EXPECT_EQ(Texto(prevision, "AJUSTEAPPATGR"), "0,05");
    EXPECT_EQ(Texto(prevision, "TOTAPPATG"), "144,02");
    // The adjusted employer total is 144,02 plus 0,05, giving 144,07; adding the personal 120,02
    // gives 264,09.
    EXPECT_EQ(Texto(prevision, "TOTAPPATGR"), "144,07");
    EXPECT_EQ(Texto(prevision, "TOTGAPEAPA"), "264,09");
    EXPECT_EQ(Texto(prevision, "CPLETRAS"), ImporteEnLetras(144.07, 2));
    EXPECT_EQ(Texto(prevision, "TLPESOS"), ImporteEnLetras(264.09, 2));
    EXPECT_EQ(Texto(prevision, "APLETRAS"), ImporteEnLetras(120.02, 2));

    // Live: the dialog wrote a new difference; the sheet is written again from the file.
    test::WriteFile(dir / "A.DJ2", CodificarTexto("-100,00") + "\r\n");
    // Rereads A.DJ2 into sheet 1: 144,02 minus 100 gives 44,02, and adding 120,02 gives 164,04.
    hojas->ReleerAjuste(2);
    EXPECT_EQ(Texto(hojas->Hojas()[1], "TOTAPPATGR"), "44,02");
    EXPECT_EQ(Texto(hojas->Hojas()[1], "TOTGAPEAPA"), "164,04");
    // AplicarAjuste(1, ...) sets sheet 0: 144,02 plus 1,50 gives 145,52 in words.
    hojas->AplicarAjuste(1, 1.5);
    EXPECT_EQ(Texto(hojas->Hojas()[0], "AJUSTEAPPATGR"), "1,50");
    EXPECT_EQ(Texto(hojas->Hojas()[0], "CPLETRAS"), ImporteEnLetras(145.52, 2));
}

TEST(HojasAnaliticas, AnAdjustmentFileThatDoesNotDecodeCountsZeroWithANotice) {
    TempDir dir;
    test::WriteFile(dir / "A.DJ", Codificado(Reporte(Rubros(3, false))));
    // The undecodable A.DJ1 does not refuse the report: its adjustment counts as zero, and one
    // notice names the file.
    test::WriteFile(dir / "A.DJ1", "09x\r\n");
    Aviso aviso;
    const auto hojas = Leer(dir / "A.DJ", aviso);
    ASSERT_TRUE(hojas.has_value());
    EXPECT_EQ(Texto(hojas->Hojas()[0], "AJUSTEAPPATGR"), "0,00");
    ASSERT_EQ(hojas->Avisos().size(), 1u);
    EXPECT_NE(hojas->Avisos()[0].find("A.DJ1"), std::string::npos);
}

TEST(HojasAnaliticas, MissingAdjustmentFilesAreCreatedHoldingZero) {
    TempDir dir;
    test::WriteFile(dir / "A.DJ", Codificado(Reporte(Rubros(3, false))));
    test::WriteFile(dir / "A.DJ2", CodificarTexto("7") + "\r\n");
    // Only the absent A.DJ1 is created with the pinned encoded content; the existing A.DJ2 keeps
    // its bytes.
    ASSERT_TRUE(CrearAjustesFaltantes(dir / "A.DJ"));
    EXPECT_EQ(test::ReadFile(dir / "A.DJ1"), "049\r\n");
    EXPECT_EQ(test::ReadFile(dir / "A.DJ2"), CodificarTexto("7") + "\r\n");
}

TEST(HojasAnaliticas, ReportsThatCannotBeShownAreRefusedWhole) {
    const auto base = Reporte(Rubros(3, false));
    auto otra_version = base;
    otra_version[1] = "FIN TITULOTORV DDJJ v 140";
    auto pocos_titulos = base;
    pocos_titulos[0] = "P40101;PEÑA;1;1;2024/03;Original;Normal;8135";
    auto sin_cierre = std::vector<std::string>(base.begin(), base.begin() + 4);
    auto no_numerico = base;
    no_numerico[2] = "1;tres;1000;40;48";
    auto sin_titulo = std::vector<std::string>{kTituloReporte};
    const struct {
        std::string nombre;
        std::string contenido;
        std::string texto;
    } casos[] = {
        {"version", Codificado(otra_version), "LA VERSION DEL APLICATIVO ES INCORRECTA"},
        {"titulos", Codificado(pocos_titulos), "EL TITULO TIENE 8 VALORES"},
        {"truncado", Codificado(sin_cierre), "FIN DECTOTAL"},
        {"no numerico", Codificado(no_numerico), "LA LINEA 3 TIENE UN VALOR NO NUMERICO: tres"},
        {"sin fin titulo", Codificado(sin_titulo), "FALTA LA LINEA FIN TITULO"},
        {"grupo dañado", Codificado({kTituloReporte, "FIN TITULOTORV DDJJ v 150"}) + "0x9\r\n",
         "LA LINEA 3 NO SE PUEDE DECODIFICAR"},
        {"vacio", "", "FALTA LA LINEA FIN TITULO"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        TempDir dir;
        test::WriteFile(dir / "A.DJ", caso.contenido);
        Aviso aviso;
        // Every refusal returns no sheets and carries an error notice containing the expected
        // reason.
        EXPECT_FALSE(Leer(dir / "A.DJ", aviso).has_value());
        EXPECT_EQ(aviso.titulo, " ERROR");
        EXPECT_NE(aviso.texto.find(caso.texto), std::string::npos) << aviso.texto;
    }
    TempDir dir;
    Aviso aviso;
    EXPECT_FALSE(Leer(dir / "NO.DJ", aviso).has_value());
    EXPECT_EQ(aviso.texto, "NO SE ENCONTRO EL ARCHIVO NO.DJ");
}

TEST(HojasAnaliticas, AReportCutAfterAnyLineGivesWholeSheetsOrARefusal) {
    const auto lineas = Reporte(Rubros(70, true));
    // Any prefix of eight or more lines must read as whole sheets; a shorter one, including the
    // empty file at k 0, must be refused with a non-empty notice.
    const std::size_t completo = 2 + 3 + 3;  // title, then two blocks of two lines and their end
    for (std::size_t k = 0; k <= lineas.size(); ++k) {
        SCOPED_TRACE(k);
        TempDir dir;
        const std::vector<std::string> corte(lineas.begin(),
                                             lineas.begin() + static_cast<std::ptrdiff_t>(k));
        test::WriteFile(dir / "A.DJ", Codificado(corte));
        Aviso aviso;
        const auto hojas = Leer(dir / "A.DJ", aviso);
        EXPECT_EQ(hojas.has_value(), k >= completo) << aviso.texto;
        if (!hojas) {
            EXPECT_FALSE(aviso.texto.empty());
        }
    }
}

}  // namespace
}  // namespace torv
