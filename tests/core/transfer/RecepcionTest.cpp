/*
 * Tests the reception receipt ("constancia"). LineasConstancia turns a Recepcion record, the
 * package name and the entity into 13 text lines, the first being the version marker.
 * GrabarConstancia writes those lines encoded into RECIBOS/<package>.REC and shows them through
 * the Interaccion without the version line. VerRecibo and ReciboEtiquetado read the file back,
 * reject it if the version or the encoding is wrong, and pair each value with its label.
 * FechaModificacionArchivo is checked for reading a file's write time in local time.
 */
#include "transfer/Recepcion.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>

#include "support/Fakes.h"
#include "base/CodificacionLineas.h"

namespace torv {
namespace {

namespace fs = std::filesystem;
using test::RecordingInteraccion;

// The creation and reception dates differ by a day and a time, so each one can be told apart in
// the output lines.
Recepcion Ejemplo(const std::string& nombre) {
    Recepcion r;
    r.NombreArchivo = nombre;
    r.fechaCreacionArchivo = {2026, 12, 4, 9, 5, 7};
    r.FechaRecArchivo = {2026, 12, 5, 16, 29, 32};
    r.AnchoArchivoEnv = 4321;
    r.AnchoArchivoRec = 4321;
    return r;
}

TEST(Recepcion, LinesCarryTheNameFieldsAndTheRecord) {
    struct Caso {
        const char* paquete;
        const char* periodo;
        const char* declaracion;
        const char* liquidacion;
    };
    const Caso casos[] = {
        {"P40101_AB12_122026_ON.ZIP", "2026/12", "Original", "Normal"},
        {"P40101_AB12_032024_RC.ZIP", "2024/03", "Rectificativa", "Complementaria"},
        {"P40101_AB12_072025_RA.ZIP", "2025/07", "Rectificativa", "Adicional"},
        {"P40101_AB12_072025_XZ.ZIP", "2025/07", "No Infomormada", "No Infomormada"},
    };
    for (const auto& c : casos) {
        // The entity is trimmed. The package name gives the entity code, the period MMYYYY turned
        // into "YYYY/MM" (122026 becomes "2026/12"), and two letters. In these cases O or R sets
        // the declaration and N, C or A the liquidation, while unknown letters such as XZ give the
        // fallback text in both fields.
        const auto l = LineasConstancia(Ejemplo(c.paquete), c.paquete, " Municipio ");
        ASSERT_EQ(l.size(), 13u);
        EXPECT_EQ(l[0], "v 150");
        EXPECT_EQ(l[1], "Municipio");
        EXPECT_EQ(l[2], "P40101");
        EXPECT_EQ(l[3], c.periodo);
        EXPECT_EQ(l[4], c.declaracion);
        EXPECT_EQ(l[5], c.liquidacion);
        EXPECT_EQ(l[6], c.paquete);
        // The date is written with the Spanish weekday and month names and two spaces before the
        // time.
        EXPECT_EQ(l[7], "viernes, 4 de diciembre de 2026  09:05:07");
        EXPECT_EQ(l[8], "4321");
        EXPECT_EQ(l[9], c.paquete);
        EXPECT_EQ(l[10], "sábado, 5 de diciembre de 2026  16:29:32");
        EXPECT_EQ(l[11], "4321");
        EXPECT_EQ(l[12], "BINARIO");
    }
    // NombreRecibo swaps the ".ZIP" extension for ".REC".
    EXPECT_EQ(NombreRecibo("P40101_AB12_122026_ON.ZIP"), "P40101_AB12_122026_ON.REC");
}

TEST(Recepcion, WrittenReceiptReadsBackWithItsLabels) {
    test::TempDir app;
    RecordingInteraccion ui;
    const std::string paquete = "P40101_AB12_122026_ON.ZIP";
    ASSERT_TRUE(GrabarConstancia(app.path(), paquete, Ejemplo(paquete), "Añatuya", ui));
    const auto recibo = app / "RECIBOS" / "P40101_AB12_122026_ON.REC";
    // After a successful write no ".tmp" file is left beside the receipt.
    EXPECT_FALSE(fs::exists(app / "RECIBOS" / "P40101_AB12_122026_ON.REC.tmp"));
    // Windows-1252 "ñ" is 241, stored as 242.
    const std::string bytes = test::ReadFile(recibo);
    // The first CRLF ends the version line. The next 21 characters are seven three-digit groups,
    // one for each character of "Añatuya".
    EXPECT_EQ(bytes.substr(bytes.find("\r\n") + 2, 21), "066242098117118122098");
    ASSERT_EQ(ui.recibos.size(), 1u);
    EXPECT_EQ(ui.recibos[0][0], "Añatuya");
    EXPECT_EQ(ui.recibos[0][11], "BINARIO");

    const auto etiquetado = ReciboEtiquetado(recibo, ui);
    ASSERT_TRUE(etiquetado.has_value());
    // There is one labelled pair for each of the 12 displayed values, without the version line.
    ASSERT_EQ(etiquetado->size(), 12u);
    EXPECT_EQ((*etiquetado)[1],
              (std::pair<std::string, std::string>{"Código de la entidad", "P40101"}));
    EXPECT_EQ((*etiquetado)[10].first, "Tamaño en Bytes");
    EXPECT_EQ((*etiquetado)[10].second, "4321");
}

TEST(Recepcion, ReaderRefusesOtherFilesAndVersions) {
    test::TempDir dir;
    struct Caso {
        std::string contenido;
        const char* titulo;
        const char* texto;
    };
    // A bad first line, an empty file and a bad value line all give " ERROR" with a leading space.
    // A wrong version gives the title "ERROR" without the space and its own text. Each case shows
    // exactly one critical message and no receipt.
    const Caso casos[] = {
        {"abc\r\n", " ERROR", "ERROR AL GENERAR EL REPORTE"},
        {"", " ERROR", "ERROR AL GENERAR EL REPORTE"},
        {CodificarTexto("v 149") + "\r\n" + CodificarTexto("Entidad") + "\r\n", "ERROR",
         "ESTE ACUSE RECIBO NO CORRESPONDE A LA VERSION ACTUAL"},
        {CodificarTexto("v 150") + "\r\nxyz\r\n", " ERROR", "ERROR AL GENERAR EL REPORTE"},
    };
    for (const auto& c : casos) {
        test::WriteFile(dir / "X.REC", c.contenido);
        RecordingInteraccion ui;
        VerRecibo(dir / "X.REC", ui);
        EXPECT_TRUE(ui.recibos.empty()) << c.texto;
        ASSERT_EQ(ui.mensajes.size(), 1u) << c.texto;
        EXPECT_EQ(ui.mensajes[0].titulo, c.titulo);
        EXPECT_EQ(ui.mensajes[0].texto, c.texto);
        EXPECT_EQ(ui.mensajes[0].icono, Icono::Critico);
    }
    RecordingInteraccion ui;
    // A missing file is reported with the same generic message as an unreadable one.
    VerRecibo(dir / "NO_EXISTE.REC", ui);
    ASSERT_EQ(ui.mensajes.size(), 1u);
    EXPECT_EQ(ui.mensajes[0].texto, "ERROR AL GENERAR EL REPORTE");
}

// A receipt holding only the version line and one value is still shown with 12 values, the missing
// ones as empty strings.
TEST(Recepcion, ShortReceiptLeavesTheLastValuesEmpty) {
    test::TempDir dir;
    test::WriteFile(dir / "X.REC",
                    CodificarTexto("v 150") + "\r\n" + CodificarTexto("Entidad") + "\r\n");
    RecordingInteraccion ui;
    VerRecibo(dir / "X.REC", ui);
    ASSERT_EQ(ui.recibos.size(), 1u);
    std::vector<std::string> esperado(12);
    esperado[0] = "Entidad";
    EXPECT_EQ(ui.recibos[0], esperado);
}

TEST(Recepcion, ReceiptThatCannotBeWrittenIsReported) {
    test::TempDir app;
    // A plain file named RECIBOS blocks the folder the receipt needs, so the write fails and
    // reports the .REC name.
    test::WriteFile(app / "RECIBOS", "un archivo donde va la carpeta");
    RecordingInteraccion ui;
    const std::string paquete = "P40101_AB12_122026_ON.ZIP";
    EXPECT_FALSE(GrabarConstancia(app.path(), paquete, Ejemplo(paquete), "Entidad", ui));
    ASSERT_EQ(ui.mensajes.size(), 1u);
    EXPECT_EQ(ui.mensajes[0].titulo, " ERROR");
    EXPECT_EQ(ui.mensajes[0].texto,
              "NO SE PUDO GRABAR LA CONSTANCIA DE RECEPCION P40101_AB12_122026_ON.REC");
    EXPECT_TRUE(ui.recibos.empty());
}

TEST(Recepcion, LocalFileTimeIsReadInLocalTime) {
    test::TempDir dir;
    const auto archivo = dir / "P.ZIP";
    test::WriteFile(archivo, "x");
    using namespace std::chrono;
    // This is 2026-12-05 02:03:04 UTC. The POSIX TZ "ART3" means UTC-3, so local time falls back
    // to the previous day, 23:03:04 on 4 December.
    const sys_seconds t = sys_days{year{2026} / 12 / 5} + hours{2} + minutes{3} + seconds{4};
    fs::last_write_time(archivo, file_clock::from_sys(t));
    // The previous TZ is saved so it can be restored, and tzset is called after each change so the
    // C library rereads the variable.
    const char* previo = std::getenv("TZ");
    const std::string guardado = previo != nullptr ? previo : "";
    setenv("TZ", "ART3", 1);
    tzset();
    EXPECT_EQ(FechaModificacionArchivo(archivo), (FechaHora{2026, 12, 4, 23, 3, 4}));
    // The restore runs whatever the expectation found, because a failing EXPECT does not end the
    // test.
    if (previo != nullptr) {
        setenv("TZ", guardado.c_str(), 1);
    } else {
        unsetenv("TZ");
    }
    tzset();
    // A missing file gives a default FechaHora.
    EXPECT_EQ(FechaModificacionArchivo(dir / "falta.zip"), FechaHora{});
}

}  // namespace
}  // namespace torv
