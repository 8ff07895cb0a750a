// The receipt model: a receipt written by the transfer read back with its captions, and the two
// refusals of a file that is not a receipt of this version.
#include <gtest/gtest.h>

#include "base/CodificacionLineas.h"
#include "reports/ModeloRecibo.h"
#include "support/Fakes.h"
#include "transfer/Recepcion.h"

namespace torv {
namespace {

TEST(ModeloRecibo, TwelveValuesBesideTheirCaptions) {
    test::TempDir app;
    Recepcion r;
    r.NombreArchivo = "P40101_8135_122026_RC.ZIP";
    r.fechaCreacionArchivo = {2026, 12, 5, 16, 29, 32};
    r.FechaRecArchivo = {2026, 12, 5, 16, 30, 1};
    r.AnchoArchivoEnv = 4321;
    r.AnchoArchivoRec = 4320;
    test::RecordingInteraccion ui;
    // The entity name is passed with surrounding spaces, and the model is expected to show it
    // trimmed.
    ASSERT_TRUE(GrabarConstancia(app.path(), r.NombreArchivo, r, " MUNICIPALIDAD DE PEÑA ", ui));

    Aviso aviso;
    // The receipt lands under RECIBOS with the stem of the .ZIP name and a .REC extension.
    const auto modelo = LeerModeloRecibo(app / "RECIBOS" / "P40101_8135_122026_RC.REC", aviso);
    ASSERT_TRUE(modelo.has_value()) << aviso.texto;
    // Code, period and declaration types are set nowhere on the Recepcion, so they come from the
    // file name. Dates read as Spanish weekday and month followed by two spaces and the time.
    const std::pair<const char*, const char*> esperados[] = {
        {"Entidad", "MUNICIPALIDAD DE PEÑA"},
        {"Código de la entidad", "P40101"},
        {"Período Liquidado", "2026/12"},
        {"Tipo de declaración Jurada", "Rectificativa"},
        {"Tipo de Liquidación", "Complementaria"},
        {"Archivo Enviado por la Entidad", "P40101_8135_122026_RC.ZIP"},
        {"Fecha y Hora de Creación", "sábado, 5 de diciembre de 2026  16:29:32"},
        {"Tamaño en Bytes", "4321"},
        {"Archivo Recibido por K.O.R.", "P40101_8135_122026_RC.ZIP"},
        {"Fecha y Hora de Recepción", "sábado, 5 de diciembre de 2026  16:30:01"},
        {"Tamaño en Bytes", "4320"},
        {"Modo de Transferencia", "BINARIO"},
    };
    // Bounded by the model's values, which always number twelve, as the short-receipt test below
    // shows.
    for (std::size_t i = 0; i < modelo->valores.size(); ++i) {
        EXPECT_EQ(modelo->valores[i].etiqueta, esperados[i].first);
        EXPECT_EQ(modelo->valores[i].valor, esperados[i].second);
    }
}

TEST(ModeloRecibo, RefusesWhatIsNotAReceiptOfThisVersion) {
    const struct {
        std::string contenido;
        const char* titulo;
        const char* texto;
    } casos[] = {
        {"09x\r\n", " ERROR", "ERROR AL GENERAR EL REPORTE"},
        {"", " ERROR", "ERROR AL GENERAR EL REPORTE"},
        {CodificarTexto("v 140") + "\r\n", "ERROR",
         "ESTE ACUSE RECIBO NO CORRESPONDE A LA VERSION ACTUAL"},
        {CodificarTexto("TORV DDJJ v 150") + "\r\n", "ERROR",
         "ESTE ACUSE RECIBO NO CORRESPONDE A LA VERSION ACTUAL"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.contenido);
        test::TempDir dir;
        test::WriteFile(dir / "X.REC", caso.contenido);
        Aviso aviso;
        EXPECT_FALSE(LeerModeloRecibo(dir / "X.REC", aviso).has_value());
        EXPECT_EQ(aviso.titulo, caso.titulo);
        EXPECT_EQ(aviso.texto, caso.texto);
    }
}

TEST(ModeloRecibo, AShortReceiptLeavesTheLastValuesEmpty) {
    test::TempDir dir;
    // The file holds only the version, entity and code lines. It still loads, the twelve captions
    // stay in place, and the missing values are blank.
    test::WriteFile(dir / "X.REC", CodificarTexto("v 150") + "\r\n" + CodificarTexto("PEÑA") +
                                       "\r\n" + CodificarTexto("P40101") + "\r\n");
    Aviso aviso;
    const auto modelo = LeerModeloRecibo(dir / "X.REC", aviso);
    ASSERT_TRUE(modelo.has_value());
    EXPECT_EQ(modelo->valores[0].valor, "PEÑA");
    EXPECT_EQ(modelo->valores[1].valor, "P40101");
    EXPECT_EQ(modelo->valores[2].valor, "");
    EXPECT_EQ(modelo->valores[11].etiqueta, "Modo de Transferencia");
    EXPECT_EQ(modelo->valores[11].valor, "");
}

}  // namespace
}  // namespace torv
