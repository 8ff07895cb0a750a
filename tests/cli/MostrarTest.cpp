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
    ASSERT_TRUE(GrabarConstancia(app.path(), r.NombreArchivo, r, "MUNICIPALIDAD DE PEÑA", ui));

    const auto salida = Mostrar(app / "RECIBOS" / "P40101_8135_032024_ON.REC");
    ASSERT_EQ(salida.exit_code, 0) << salida.output;
    EXPECT_NE(salida.output.find("Entidad : MUNICIPALIDAD DE PEÑA\n"), std::string::npos)
        << salida.output;
    EXPECT_NE(salida.output.find("Archivo Enviado por la Entidad : P40101_8135_032024_ON.ZIP\n"),
              std::string::npos)
        << salida.output;
    EXPECT_NE(salida.output.find("Tamaño en Bytes : 123456\n"), std::string::npos);
    std::size_t lineas = 0;
    for (char c : salida.output) lineas += c == '\n';
    EXPECT_EQ(lineas, 12u);
}

TEST(Mostrar, RefusesWhatIsNotAReceiptOfThisVersion) {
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
    test::WriteFile(dir / "A.DJ",
                    CodificarTexto("Nº;Peña") + "\r\n" + CodificarTexto("0") + "\r\n");
    auto salida = Mostrar(dir / "A.DJ");
    EXPECT_EQ(salida.exit_code, 0);
    EXPECT_EQ(salida.output, "Nº;Peña\n0\n");

    test::WriteFile(dir / "A.ERR",
                    std::string("Se han detectado 1 errores.") + std::string(53, ' ') + "1001\r\n");
    salida = Mostrar(dir / "A.ERR");
    EXPECT_EQ(salida.exit_code, 0);
    EXPECT_EQ(salida.output, "Se han detectado 1 errores.\n");

    test::WriteFile(dir / "B.DJ", "09x\r\n");
    EXPECT_EQ(Mostrar(dir / "B.DJ").exit_code, 2);
}

}  // namespace
}  // namespace torv
