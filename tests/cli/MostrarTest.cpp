/*
 * Drives torv-cli mostrar as a separate process on files built here: a receipt written by
 * GrabarConstancia, reports coded with CodificarTexto, a padded error report, and the declaration
 * in tests/cli/data/camino.dj. Exit code 0 means the file was shown and 2 means it was refused.
 * Mostrar merges stderr into stdout, so the refusal text is captured either way. With --hojas, a
 * declaration is printed sheet by sheet, each sheet headed by a "=== HOJA n DE m (form) ===" line.
 */
#include <gtest/gtest.h>

#include "base/CodificacionLineas.h"
#include "support/Fakes.h"
#include "transfer/Recepcion.h"

namespace torv {
namespace {

test::CommandResult Mostrar(const std::filesystem::path& archivo) {
    return test::RunCommand(std::string(TORV_CLI_PATH) + " mostrar " +
                            test::ShellQuote(archivo.string()) + " 2>&1");
}

TEST(Mostrar, PrintsTheTwelveLabelledValuesOfAReceipt) {
    test::TempDir app;
    std::filesystem::create_directories(app / "RECIBOS");
    Recepcion r;
    r.NombreArchivo = "P40101_8135_032024_ON.ZIP";
    r.fechaCreacionArchivo = {2026, 12, 5, 16, 29, 32};
    r.FechaRecArchivo = {2026, 12, 5, 16, 30, 1};
    r.AnchoArchivoEnv = 123456;
    r.AnchoArchivoRec = 123456;
    test::RecordingInteraccion ui;
    // GrabarConstancia writes the receipt under app/RECIBOS, named after the ZIP with .REC in
    // place of .ZIP, which is the path read back below.
    ASSERT_TRUE(GrabarConstancia(app.path(), r.NombreArchivo, r, "MUNICIPALIDAD DE PEÑA", ui));

    const auto salida = Mostrar(app / "RECIBOS" / "P40101_8135_032024_ON.REC");
    ASSERT_EQ(salida.exit_code, 0) << salida.output;
    EXPECT_NE(salida.output.find("Entidad : MUNICIPALIDAD DE PEÑA\n"), std::string::npos)
        << salida.output;
    EXPECT_NE(salida.output.find("Archivo Enviado por la Entidad : P40101_8135_032024_ON.ZIP\n"),
              std::string::npos)
        << salida.output;
    EXPECT_NE(salida.output.find("Tamaño en Bytes : 123456\n"), std::string::npos);
    // Counting newlines pins the output to exactly twelve lines, one per labelled value, with no
    // banner or blank line.
    std::size_t lineas = 0;
    for (char c : salida.output) lineas += c == '\n';
    EXPECT_EQ(lineas, 12u);
}

TEST(Mostrar, RefusesWhatIsNotAReceiptOfThisVersion) {
    // Raw text not in coded form gives the report error. A line that decodes but carries the
    // version-140 tag gives the version error.
    const std::pair<std::string, const char*> casos[] = {
        {"09x\r\n", "ERROR AL GENERAR EL REPORTE"},
        {CodificarTexto("TORV DDJJ v 140") + "\r\n",
         "ESTE ACUSE RECIBO NO CORRESPONDE A LA VERSION ACTUAL"},
    };
    for (const auto& [contenido, mensaje] : casos) {
        test::TempDir dir;
        test::WriteFile(dir / "X.REC", contenido);
        const auto salida = Mostrar(dir / "X.REC");
        EXPECT_EQ(salida.exit_code, 2);
        EXPECT_NE(salida.output.find(mensaje), std::string::npos) << salida.output;
    }
}

TEST(Mostrar, DecodesEncodedReportsAndStripsStyleCodes) {
    test::TempDir dir;
    // Each line is coded separately and ended with CRLF. mostrar must decode every line and print
    // it with a plain LF.
    test::WriteFile(dir / "A.DJ",
                    CodificarTexto("Nº;Peña") + "\r\n" + CodificarTexto("0") + "\r\n");
    auto salida = Mostrar(dir / "A.DJ");
    EXPECT_EQ(salida.exit_code, 0);
    EXPECT_EQ(salida.output, "Nº;Peña\n0\n");

    // "Se han detectado 1 errores." is 27 characters, and 53 spaces fill it to 80 columns before
    // the code 1001. mostrar must drop both the padding and the code.
    test::WriteFile(dir / "A.ERR",
                    std::string("Se han detectado 1 errores.") + std::string(53, ' ') + "1001\r\n");
    salida = Mostrar(dir / "A.ERR");
    EXPECT_EQ(salida.exit_code, 0);
    EXPECT_EQ(salida.output, "Se han detectado 1 errores.\n");

    // A .DJ whose content is not coded is refused with exit 2, as an undecodable receipt is.
    test::WriteFile(dir / "B.DJ", "09x\r\n");
    EXPECT_EQ(Mostrar(dir / "B.DJ").exit_code, 2);
}

// The declaration of the end-to-end run, stored as the generator writes it.
std::filesystem::path DeclaracionCamino(const test::TempDir& dir) {
    // camino.dj is kept as plain text. Each line has any CR removed, so either line ending in the
    // checkout gives the same bytes, and is then coded and rejoined with CRLF. A last line with no
    // trailing newline is not copied.
    const std::string plano =
        test::ReadFile(std::filesystem::path(TORV_SOURCE_DIR) / "tests/cli/data/camino.dj");
    std::string codificado;
    std::size_t inicio = 0;
    for (std::size_t fin; (fin = plano.find('\n', inicio)) != std::string::npos; inicio = fin + 1) {
        std::string linea = plano.substr(inicio, fin - inicio);
        if (!linea.empty() && linea.back() == '\r') linea.pop_back();
        codificado += CodificarTexto(linea) + "\r\n";
    }
    test::WriteFile(dir / "P40101_NV8135_0324_ON.DJ", codificado);
    return dir / "P40101_NV8135_0324_ON.DJ";
}

TEST(Mostrar, HojasPrintsEverySheetTitleFieldsThenItems) {
    test::TempDir dir;
    const auto dj = DeclaracionCamino(dir);
    const auto salida = test::RunCommand(std::string(TORV_CLI_PATH) + " mostrar " +
                                         test::ShellQuote(dj.string()) + " --hojas 2>&1");
    ASSERT_EQ(salida.exit_code, 0) << salida.output;
    const std::string& o = salida.output;
    // Each sheet header must be followed at once by the CE field, and the three sheets must appear
    // in order 1, 2, 3.
    const std::size_t hoja1 = o.find("=== HOJA 1 DE 3 (frmDJ1I) ===\nCE: P40101\n");
    const std::size_t hoja2 = o.find("=== HOJA 2 DE 3 (frmDJ1P) ===\nCE: P40101\n");
    const std::size_t hoja3 = o.find("=== HOJA 3 DE 3 (frmDJ2) ===\nCE: P40101\n");
    ASSERT_NE(hoja1, std::string::npos) << o;
    ASSERT_NE(hoja2, std::string::npos) << o;
    ASSERT_NE(hoja3, std::string::npos) << o;
    EXPECT_LT(hoja1, hoja2);
    EXPECT_LT(hoja2, hoja3);
    // The title fields, then the items: values of the report's lines beside their fields.
    const std::string resumen = o.substr(hoja2, hoja3 - hoja2);
    EXPECT_NE(resumen.find("NE: MUNICIPALIDAD DE VILLA CAÑADA\n"), std::string::npos);
    // The title fields end with THOJAS and a --- separator before the items begin. The double
    // spaces are part of the values as printed.
    EXPECT_NE(resumen.find("HOJA:  1\nTHOJAS:  2\n---\n"), std::string::npos) << resumen;
    // Indexed items print as NAME(index): value, with amounts kept in the report's own number
    // format.
    EXPECT_NE(resumen.find("CANTAG(10): 1\n"), std::string::npos);
    EXPECT_NE(resumen.find("NOMINAL(10): 456.373,59\n"), std::string::npos);
    EXPECT_NE(resumen.find("TOTAGGND: 12\n"), std::string::npos);
    EXPECT_NE(resumen.find("RUBRO A: Planta Permanente y Temporaria\n"), std::string::npos);
    const std::string analitica = o.substr(hoja3);
    EXPECT_NE(analitica.find("CONCEPTO(0): RUBRO I)\n"), std::string::npos) << analitica;
    EXPECT_NE(analitica.find("DECLARACIÓN JURADA MENSUAL ANALITICA DE APORTES Y CONTRIBUCIONES\n"),
              std::string::npos);
}

TEST(Mostrar, HojasRefusesAReportOfAnotherVersion) {
    test::TempDir dir;
    // The second line carries the title terminator followed directly by a version-140 tag, so
    // --hojas reaches the version check and exits 2.
    test::WriteFile(dir / "A.DJ", CodificarTexto("P40101;X;1;1;2024/03;O;N;F;V;1;C") + "\r\n" +
                                      CodificarTexto("FIN TITULOTORV DDJJ v 140") + "\r\n");
    const auto salida =
        test::RunCommand(std::string(TORV_CLI_PATH) + " mostrar " +
                         test::ShellQuote((dir / "A.DJ").string()) + " --hojas 2>&1");
    EXPECT_EQ(salida.exit_code, 2);
    EXPECT_NE(salida.output.find("LA VERSION DEL APLICATIVO ES INCORRECTA"), std::string::npos)
        << salida.output;
}

}  // namespace
}  // namespace torv
