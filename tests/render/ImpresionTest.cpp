/*
 * Prints error-report lines through render::ImprimirLineas into PDF files and reads them back with
 * the poppler helpers. It checks page count and size per paper, which line opens each page, the
 * fonts a line style chooses, and the messages for an unwritable file, an absent printer and a
 * sent job. It also checks the printer list, and calls PintarPagina and Paginar directly, on an
 * image and on line heights.
 */
#include <gtest/gtest.h>
#include <QImage>
#include <QPainter>
#include <filesystem>
#include <sstream>

#include "Pdf.h"
#include "base/ReporteErr.h"
#include "render/Impresoras.h"
#include "render/PaginaReporte.h"
#include "support/Fakes.h"

namespace torv {
namespace {

// An error report of `n` lines "LINEA 0001" ... written by the report's own line writer.
ReporteFijo Reporte(int n, std::string_view estilo = kEstiloNormal) {
    // Each line carries a zero-padded four-digit number followed by "Nº", so no line's text is
    // found inside another's and every line holds a non-ASCII character; the bytes are read back
    // with the error report's record length.
    std::ostringstream bytes;
    for (int i = 1; i <= n; ++i) {
        char texto[32];
        std::snprintf(texto, sizeof texto, "LINEA %04d Nº", i);
        LineaErr(bytes, texto, estilo);
    }
    return ReporteFijo::DesdeBytes(bytes.str(), kLongitudRegistroErr);
}

render::Destino Pdf(const std::filesystem::path& ruta, render::Papel papel) {
    return {render::kArchivoPdf, QString::fromStdString(ruta.string()), papel};
}

// 10-point lines take 12 points; the page is the paper less 36 points at top and bottom.
struct CasoPapel {
    render::Papel papel;
    const char* tamano;
    // A4: (842 - 72) / 12 = 64 with 2 points left over; Legal: (1008 - 72) / 12 = 78 exactly.
    int lineas_por_pagina;  // (alto - 72) / 12
};

class PdfDeReporte : public ::testing::TestWithParam<CasoPapel> {};

TEST_P(PdfDeReporte, PaginasTextoYTamano) {
    const CasoPapel caso = GetParam();
    test::TempDir dir;
    const auto pdf = dir / "reporte.pdf";
    // Two full pages plus five lines, so the third page holds exactly 5: for A4, 133 lines split
    // 64, 64, 5.
    const int total = 2 * caso.lineas_por_pagina + 5;
    const ReporteFijo reporte = Reporte(total);

    const auto r = render::ImprimirLineas(Pdf(pdf, caso.papel), "reporte", reporte.Lineas());
    ASSERT_TRUE(r.enviada) << r.motivo.toStdString();
    // After a successful print no file with a leading tilde is left beside the PDF.
    EXPECT_FALSE(std::filesystem::exists(dir / "~reporte.pdf"));

    EXPECT_EQ(test::PaginasPdf(pdf), 3);
    EXPECT_NE(test::TamanoPdf(pdf).find(caso.tamano), std::string::npos) << test::TamanoPdf(pdf);
    char primera_de_2[32];
    // Line lineas_por_pagina + 1 is the first that must move on: absent from page 1 and opening
    // page 2's text.
    std::snprintf(primera_de_2, sizeof primera_de_2, "LINEA %04d Nº", caso.lineas_por_pagina + 1);
    char ultima_de_1[32];
    std::snprintf(ultima_de_1, sizeof ultima_de_1, "LINEA %04d Nº", caso.lineas_por_pagina);
    const std::string pagina1 = test::TextoPdf(pdf, 1, 1);
    const std::string pagina2 = test::TextoPdf(pdf, 2, 2);
    EXPECT_NE(pagina1.find("LINEA 0001 Nº"), std::string::npos);
    EXPECT_NE(pagina1.find(ultima_de_1), std::string::npos);
    EXPECT_EQ(pagina1.find(primera_de_2), std::string::npos);
    EXPECT_EQ(pagina2.rfind(primera_de_2, 0), 0u) << pagina2.substr(0, 40);
    char ultima[32];
    std::snprintf(ultima, sizeof ultima, "LINEA %04d Nº", total);
    EXPECT_NE(test::TextoPdf(pdf, 3, 3).find(ultima), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Papeles, PdfDeReporte,
                         ::testing::Values(CasoPapel{render::Papel::A4, "595 x 842 pts", 64},
                                           CasoPapel{render::Papel::Legal, "612 x 1008 pts", 78}));

TEST(PdfDeReporte, LineaMilDoscientosOnceEnNegritaCursivaDeDoce) {
    // This style gives a 12-pixel bold italic font whose line height, 14.4, is 1.2 times its size,
    // the same ratio as 12 points for 10-point lines.
    const EstiloLinea estilo = LeerEstilo("1211");
    const QFont fuente = render::FuenteLinea(estilo);
    EXPECT_EQ(fuente.pixelSize(), 12);
    EXPECT_TRUE(fuente.bold());
    EXPECT_TRUE(fuente.italic());
    EXPECT_DOUBLE_EQ(render::AltoLinea(estilo), 14.4);

    test::TempDir dir;
    const auto pdf = dir / "estilos.pdf";
    std::ostringstream bytes;
    LineaErr(bytes, "TITULO", "1211");
    LineaErr(bytes, "cuerpo", "1000");
    const auto reporte = ReporteFijo::DesdeBytes(bytes.str(), kLongitudRegistroErr);
    ASSERT_TRUE(render::ImprimirLineas(Pdf(pdf, render::Papel::A4), "e", reporte.Lineas()).enviada);
    const std::string fuentes = test::FuentesPdf(pdf);
    EXPECT_NE(fuentes.find("LiberationMono-BoldItalic"), std::string::npos) << fuentes;
    // The trailing blank keeps this from matching the bold italic face, so the plain face used by
    // the "1000" line must be listed too.
    EXPECT_NE(fuentes.find("LiberationMono "), std::string::npos) << fuentes;
}

TEST(PdfDeReporte, ArchivoQueNoSePuedeEscribirDaElMotivo) {
    test::TempDir dir;
    // A file under a missing folder and a path that is an existing folder are both unwritable; the
    // message joins its two lines with a carriage return and names the path.
    for (const auto& ruta : {dir / "no-existe" / "x.pdf", dir.path()}) {
        const auto destino = Pdf(ruta, render::Papel::A4);
        const auto r = render::ImprimirLineas(destino, "x", Reporte(3).Lineas());
        EXPECT_FALSE(r.enviada) << ruta;
        const std::string mensaje = r.Mensaje(destino).toStdString();
        EXPECT_EQ(mensaje.find("IMPRESION ENVIADA"), std::string::npos) << mensaje;
        EXPECT_EQ(mensaje, "NO SE PUDO IMPRIMIR EN ARCHIVO PDF\rNO SE PUEDE ESCRIBIR EL ARCHIVO " +
                               ruta.string());
    }
}

TEST(PdfDeReporte, ImpresoraInexistenteNoSeDaPorEnviada) {
    // A printer name the system does not list and no file path: the job counts as not sent and the
    // message says the printer is unavailable.
    const render::Destino destino{"IMPRESORA QUE NO ESTA", {}, render::Papel::A4};
    const auto r = render::ImprimirLineas(destino, "x", Reporte(3).Lineas());
    EXPECT_FALSE(r.enviada);
    EXPECT_EQ(r.Mensaje(destino).toStdString(),
              "NO SE PUDO IMPRIMIR EN IMPRESORA QUE NO ESTA\rLA IMPRESORA NO ESTA DISPONIBLE");
}

TEST(PdfDeReporte, EnviadaNombraElArchivo) {
    test::TempDir dir;
    const auto destino = Pdf(dir / "ok.pdf", render::Papel::Legal);
    const auto r = render::ImprimirLineas(destino, "ok", Reporte(1).Lineas());
    ASSERT_TRUE(r.enviada);
    EXPECT_EQ(r.Mensaje(destino).toStdString(),
              "IMPRESION ENVIADA A ARCHIVO PDF\r" + (dir / "ok.pdf").string());
}

// Lista ends with the PDF entry, once; Establecer rejects an unknown name, leaving Actual on a
// listed entry, and accepts the PDF entry.
TEST(Impresoras, ArchivoPdfSiempreAlFinalYElegidaSoloEnLaSesion) {
    const QStringList lista = render::Impresoras::Lista();
    ASSERT_FALSE(lista.isEmpty());
    EXPECT_EQ(lista.back(), render::kArchivoPdf);
    EXPECT_EQ(lista.count(render::kArchivoPdf), 1);
    EXPECT_FALSE(render::Impresoras::Establecer("IMPRESORA QUE NO ESTA"));
    EXPECT_TRUE(lista.contains(render::Impresoras::Actual()));
    EXPECT_TRUE(render::Impresoras::Establecer(render::kArchivoPdf));
    EXPECT_EQ(render::Impresoras::Actual(), render::kArchivoPdf);
}

// The page drawn into an image: ink where lines are, none below the last one.
TEST(PaginaReporte, PintaCadaLineaEnSuFranja) {
    const ReporteFijo reporte = Reporte(5);
    QImage imagen(600, 200, QImage::Format_RGB32);
    imagen.fill(Qt::white);
    {
        // The painter is destroyed at the end of the block, which ends painting before the pixels
        // are read.
        QPainter painter(&imagen);
        render::PintarPagina(painter, reporte.Lineas(), QRectF(10, 10, 580, 180));
    }
    // Counts pixels darker than mid-grey, qGray below 128, in rows y0 up to y1 exclusive, across
    // the full width.
    auto tinta = [&](int y0, int y1) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = 0; x < imagen.width(); ++x) n += qGray(imagen.pixel(x, y)) < 128;
        return n;
    };
    for (int i = 0; i < 5; ++i) EXPECT_GT(tinta(10 + 12 * i, 22 + 12 * i), 20) << "line " << i;
    EXPECT_EQ(tinta(10 + 12 * 5 + 1, 200), 0);
}

TEST(PaginaReporte, PaginarNuncaDejaUnaPaginaVacia) {
    // An empty list still yields one page; pages are half-open index ranges, so at 25 points a
    // page ten 12-point lines give five pages of two, the last [8, 10); at 5 points each line is
    // taller than the page and gets one of its own.
    EXPECT_EQ(render::Paginar({}, 100).size(), 1u);
    const ReporteFijo reporte = Reporte(10);
    const auto paginas = render::Paginar(reporte.Lineas(), 25);  // two 12-point lines a page
    ASSERT_EQ(paginas.size(), 5u);
    EXPECT_EQ(paginas[4], (std::pair<std::size_t, std::size_t>{8, 10}));
    EXPECT_EQ(render::Paginar(reporte.Lineas(), 5).size(), 10u);  // a line taller than the page
}

}  // namespace
}  // namespace torv
