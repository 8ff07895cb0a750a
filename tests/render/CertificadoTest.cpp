// The receipt certificate printed into PDF files, by the paint routine and by torv-cli imprimir,
// read back by poppler-utils: one page of the chosen paper holding the twelve captions and
// values; and torv-cli imprimir on the other report kinds and on what it refuses.

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "Pdf.h"
#include "base/CodificacionLineas.h"
#include "base/ReporteErr.h"
#include "render/CertificadoRecibo.h"
#include "render/Impresoras.h"
#include "support/Fakes.h"
#include "transfer/Recepcion.h"

namespace torv {
namespace {

namespace fs = std::filesystem;

// The twelve values printed in the certificate, in the order of kEtiquetasRecibo; Modelo pairs
// them index by index, and the checks below search the page text for each one, so a value found
// inside another would let its own check pass without being printed.
const std::array<std::string, 12> kValores = {
    "MUNICIPALIDAD DE PEÑA", "P40101", "2024/03",      "Original",      "Normal", "ENVIADO.ZIP",
    "CREADO 0307",           "4321",   "RECIBIDO.ZIP", "RECIBIDO 0308", "4320",   "BINARIO"};

// Slot i gets caption i and value i; the loop runs over the model's own slot count, so both
// kEtiquetasRecibo and kValores are indexed up to it.
ModeloRecibo Modelo() {
    ModeloRecibo modelo;
    for (std::size_t i = 0; i < modelo.valores.size(); ++i) {
        modelo.valores[i] = {kEtiquetasRecibo[i], kValores[i]};
    }
    return modelo;
}

// pdftotext joins a line's words with single blanks; compare with runs of blanks collapsed.
std::string Plano(const std::string& texto) {
    // Trace: "A  B\nC" gives "A B C". The newline turns into a blank, and a blank is kept only
    // right after a non-blank, so leading blanks vanish and any run becomes one.
    std::string plano;
    for (char c : texto) {
        const char d = c == '\n' ? ' ' : c;
        if (d != ' ' || (!plano.empty() && plano.back() != ' ')) plano += d;
    }
    return plano;
}

// Checks a printed certificate: one page, `tamano` inside pdfinfo's page-size line, and on page 1
// every caption and value, the title, the certificate version, the address given to the print call
// and the closing sentence. The ASSERT on the page count returns only from this helper, so the
// calling test still reports its own later failures.
void ComprobarCertificado(const fs::path& pdf, const char* tamano) {
    ASSERT_EQ(test::PaginasPdf(pdf), 1);
    EXPECT_NE(test::TamanoPdf(pdf).find(tamano), std::string::npos) << test::TamanoPdf(pdf);
    const std::string texto = Plano(test::TextoPdf(pdf, 1, 1));
    for (std::size_t i = 0; i < kValores.size(); ++i) {
        EXPECT_NE(texto.find(kValores[i]), std::string::npos) << kValores[i] << "\n" << texto;
        EXPECT_NE(texto.find(kEtiquetasRecibo[i]), std::string::npos) << kEtiquetasRecibo[i];
    }
    EXPECT_NE(texto.find("Acuse de Recibo"), std::string::npos);
    EXPECT_NE(texto.find(render::kVersionCertificado), std::string::npos);
    EXPECT_NE(texto.find("CALLE 7 Nº 1234"), std::string::npos) << texto;
    EXPECT_NE(texto.find("en cuyo caso les será notificado."), std::string::npos);
    EXPECT_EQ(texto.find("Imprimir"), std::string::npos);
    EXPECT_EQ(texto.find("Legal"), std::string::npos);
}

// One paper and the text pdfinfo's page-size line must contain for it; A4 is matched by its name,
// Legal by its size in points, 8.5 x 14 inches being 612 x 1008.
struct CasoHoja {
    render::Papel papel;
    const char* tamano;
};

class CertificadoPdf : public ::testing::TestWithParam<CasoHoja> {};

TEST_P(CertificadoPdf, UnaPaginaConLosDoceValores) {
    test::TempDir dir;
    const render::Destino destino{render::kArchivoPdf,
                                  QString::fromStdString((dir / "acuse.pdf").string()),
                                  GetParam().papel};
    // The third argument is the address ComprobarCertificado expects on the page; the PDF goes to
    // a fresh temporary folder removed when `dir` goes out of scope.
    const auto r = render::ImprimirCertificado(destino, Modelo(), "CALLE 7 Nº 1234");
    ASSERT_TRUE(r.enviada) << r.motivo.toStdString();
    ComprobarCertificado(dir / "acuse.pdf", GetParam().tamano);
}

INSTANTIATE_TEST_SUITE_P(Hojas, CertificadoPdf,
                         ::testing::Values(CasoHoja{render::Papel::A4, "(A4)"},
                                           CasoHoja{render::Papel::Legal, "612 x 1008 pts"}));

// torv-cli on an application folder of its own.
class ImprimirCli : public ::testing::Test {
protected:
    // Each test gets its own application folder installed by torv-cli instalar; the settings file
    // is then rewritten with CRLF line endings, an empty fecha_url and the address the receipt
    // test expects, and left readable and writable by the owner only.
    void SetUp() override {
        ASSERT_EQ(Cli("instalar").exit_code, 0);
        const fs::path ini = app / "TORV.INI";
        test::WriteFile(
            ini, "[internet]\r\nfecha_url=\r\n[institucion]\r\ndomicilio=CALLE 9 NRO 77\r\n");
        fs::permissions(ini, fs::perms::owner_read | fs::perms::owner_write);
    }
    test::CommandResult Cli(const std::string& orden) {
        // The display variables are removed so the CLI runs with no screen, and standard error is
        // discarded so `output` holds standard output alone. `orden` is appended unquoted, so
        // callers quote every path in it.
        return test::RunCommand("env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM " +
                                test::ShellQuote(TORV_CLI_PATH) + " --app " +
                                test::ShellQuote(app.string()) + " " + orden + " 2>/dev/null");
    }
    // Writes ACUSE.REC as `primera` followed by the twelve values, each encoded with
    // CodificarTexto, every line ended with CRLF. `primera` is written as given, so callers pass
    // an encoded line or raw text; each call rewrites the same file.
    fs::path Recibo(const std::string& primera) {
        std::string bytes = primera + "\r\n";
        for (const auto& v : kValores) bytes += CodificarTexto(v) + "\r\n";
        const fs::path ruta = dir / "ACUSE.REC";
        test::WriteFile(ruta, bytes);
        return ruta;
    }
    test::TempDir dir;
    fs::path app = dir / "app";
};

// The CLI accepts this version line, prints the certificate to a Legal PDF and reports status,
// message and file path on three lines.
TEST_F(ImprimirCli, ReciboSinPantalla) {
    const auto rec = Recibo(CodificarTexto("v 150"));
    const auto pdf = dir / "acuse.pdf";
    const auto r = Cli("imprimir " + test::ShellQuote(rec.string()) + " --pdf " +
                       test::ShellQuote(pdf.string()) + " --papel legal");
    ASSERT_EQ(r.exit_code, 0) << r.output;
    EXPECT_EQ(r.output, "[ OK]\nIMPRESION ENVIADA A ARCHIVO PDF\n" + pdf.string() + "\n");
    ASSERT_EQ(test::PaginasPdf(pdf), 1);
    EXPECT_NE(test::TamanoPdf(pdf).find("612 x 1008 pts"), std::string::npos);
    const std::string texto = Plano(test::TextoPdf(pdf, 1, 1));
    for (const auto& v : kValores) EXPECT_NE(texto.find(v), std::string::npos) << v;
    // The address comes from the settings file written in SetUp.
    EXPECT_NE(texto.find("CALLE 9 NRO 77"), std::string::npos) << texto;
}

// Each case rewrites the receipt with another first line; both must end with exit code 2, the
// exact message and no PDF.
TEST_F(ImprimirCli, ReciboRechazado) {
    const struct {
        std::string primera;
        const char* salida;
    } casos[] = {
        {CodificarTexto("v 140"),
         "[ERROR]\nESTE ACUSE RECIBO NO CORRESPONDE A LA VERSION ACTUAL\n"},
        {"118x32053049053048", "[ ERROR]\nERROR AL GENERAR EL REPORTE\n"},
    };
    for (const auto& caso : casos) {
        const auto pdf = dir / "no.pdf";
        const auto r = Cli("imprimir " + test::ShellQuote(Recibo(caso.primera).string()) +
                           " --pdf " + test::ShellQuote(pdf.string()));
        EXPECT_EQ(r.exit_code, 2) << r.output;
        EXPECT_EQ(r.output, caso.salida);
        EXPECT_FALSE(fs::exists(pdf));
    }
}

// Expects the installation to leave AYUDA1522.HLP in the application folder; printed without
// --papel it comes out on A4 with more than two pages.
TEST_F(ImprimirCli, ManualYReporteDeErrores) {
    const auto manual = dir / "manual.pdf";
    auto r = Cli("imprimir " + test::ShellQuote((app / "AYUDA1522.HLP").string()) + " --pdf " +
                 test::ShellQuote(manual.string()));
    ASSERT_EQ(r.exit_code, 0) << r.output;
    EXPECT_GT(test::PaginasPdf(manual), 2);
    EXPECT_NE(test::TamanoPdf(manual).find("(A4)"), std::string::npos);
    EXPECT_NE(Plano(test::TextoPdf(manual, 1, 1)).find("MANUAL"), std::string::npos);

    std::ostringstream err;
    // 130 lines at 64 a page fill pages one and two and leave 2 lines for page three.
    for (int i = 1; i <= 130; ++i) LineaErr(err, "HALLAZGO " + std::to_string(i), kEstiloNormal);
    test::WriteFile(dir / "X.ERR", err.str());
    const auto errores = dir / "errores.pdf";
    r = Cli("imprimir " + test::ShellQuote((dir / "X.ERR").string()) + " --pdf " +
            test::ShellQuote(errores.string()));
    ASSERT_EQ(r.exit_code, 0) << r.output;
    EXPECT_EQ(test::PaginasPdf(errores), 3);  // 64 lines of 12 points on an A4 page
    const std::string texto = Plano(test::TextoPdf(errores, 1, 3));
    // The trailing blank, which Plano makes of the line break, keeps this from matching "HALLAZGO
    // 10" through "HALLAZGO 19" or "HALLAZGO 100" and up.
    EXPECT_NE(texto.find("HALLAZGO 1 "), std::string::npos);
    EXPECT_NE(texto.find("HALLAZGO 130"), std::string::npos);
}

// Five commands: a PDF in a folder that does not exist, which exits 1, then a missing error
// report, no --pdf, an unknown paper and a .TXT file, which exit 2.
TEST_F(ImprimirCli, FallasYRechazos) {
    const std::string manual = test::ShellQuote((app / "AYUDA1522.HLP").string());
    const struct {
        std::string orden;
        int codigo;
        const char* comienzo;
    } casos[] = {
        {"imprimir " + manual + " --pdf " + test::ShellQuote((dir / "no" / "x.pdf").string()), 1,
         "[ ERROR]\nNO SE PUDO IMPRIMIR EN ARCHIVO PDF\nNO SE PUEDE ESCRIBIR EL ARCHIVO "},
        {"imprimir " + test::ShellQuote((dir / "NO.ERR").string()) + " --pdf x.pdf", 2,
         "[ ERROR]\nNO SE ENCONTRO EL ARCHIVO "},
        {"imprimir " + manual, 2, ""},
        {"imprimir " + manual + " --pdf x.pdf --papel Carta", 2, ""},
        {"imprimir " + test::ShellQuote((dir / "A.TXT").string()) + " --pdf x.pdf", 2, ""},
    };
    for (const auto& caso : casos) {
        const auto r = Cli(caso.orden);
        EXPECT_EQ(r.exit_code, caso.codigo) << caso.orden << "\n" << r.output;
        // rfind from position 0 tests that the output begins with `comienzo`; an empty `comienzo`
        // matches any output, so those cases check only the exit code and the absence of the
        // success line.
        EXPECT_EQ(r.output.rfind(caso.comienzo, 0), 0u) << caso.orden << "\n" << r.output;
        EXPECT_EQ(r.output.find("IMPRESION ENVIADA"), std::string::npos);
    }
}

}  // namespace
}  // namespace torv
