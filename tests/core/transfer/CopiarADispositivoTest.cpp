/*
 * Checks copying a package to a chosen device folder: CopiarADispositivo asks through the
 * recording interaction, copies under the package's own file name, asks again before replacing a
 * file already there, and reports the outcome as Copiado, Rechazado or Fallido. Each test reads
 * the recorded messages back in order, so the number and position of questions and notices are
 * part of what is checked.
 */
#include <gtest/gtest.h>

#include "support/Fakes.h"
#include "base/Text.h"
#include "transfer/Transferencia.h"

namespace torv {
namespace {

namespace fs = std::filesystem;
using test::RecordingInteraccion;

// Each test starts from a fresh temporary directory holding a 13-byte package in ENVIOS and an
// empty target folder disco/sub.
class CopiarTest : public ::testing::Test {
protected:
    test::TempDir dir;
    RecordingInteraccion ui;
    fs::path paquete, destino;

    void SetUp() override {
        fs::create_directories(dir / "ENVIOS");
        fs::create_directories(dir / "disco" / "sub");
        paquete = dir / "ENVIOS" / "P40101_AB12_122026_ON.ZIP";
        test::WriteFile(paquete, "paquete nuevo");
        destino = dir / "disco" / "sub";
    }
};

TEST_F(CopiarTest, AskedThenCopiedUnderThePackageName) {
    EXPECT_EQ(CopiarADispositivo(paquete, destino, ui), ResultadoCopia::Copiado);
    EXPECT_EQ(test::ReadFile(destino / "P40101_AB12_122026_ON.ZIP"), "paquete nuevo");
    // With no scripted answers the recorder lets the question pass, so exactly two messages
    // appear: the question, then the success notice.
    ASSERT_EQ(ui.mensajes.size(), 2u);
    EXPECT_EQ(ui.mensajes[0].titulo, " Copia a Dispositivo");
    EXPECT_EQ(ui.mensajes[0].icono, Icono::Pregunta);
    // The size comes from the source file: "paquete nuevo" is 13 characters, so 13 BYTES. The
    // target path is shown upper-cased, and lines are split by a bare CR.
    EXPECT_EQ(ui.mensajes[0].texto,
              "SE COPIARA EL ARCHIVO :\r'P40101_AB12_122026_ON.ZIP'\rAL DISPOSITIVO :\r'" +
                  ToUpper(destino.string()) +
                  "'\rCON UN TAMAÑO DE 13 BYTES\r\rPARA CAMBIAR PRESIONE CANCELAR Y SELECCIONE "
                  "UNIDAD o CARPETA DEL CUADRO\r'ORIGEN DE DATOS A VALIDAR'");
    EXPECT_EQ(ui.mensajes[1].texto, "ARCHIVO COPIADO OK");
}

TEST_F(CopiarTest, ExistingFileIsReplacedOnlyWhenTheUserAgrees) {
    const auto previo = destino / "P40101_AB12_122026_ON.ZIP";
    test::WriteFile(previo, "copia vieja");
    // The first answer accepts the copy question and the second cancels the overwrite question, so
    // the old content must survive.
    ui.respuestas = {Respuesta::Aceptar, Respuesta::Cancelar};
    EXPECT_EQ(CopiarADispositivo(paquete, destino, ui), ResultadoCopia::Rechazado);
    EXPECT_EQ(test::ReadFile(previo), "copia vieja");
    ASSERT_EQ(ui.mensajes.size(), 2u);
    EXPECT_EQ(ui.mensajes[1].titulo, " YA EXISTE");
    EXPECT_EQ(ui.mensajes[1].texto, "DICHO ARCHIVO EXISTE. DESEA SOBREESCRIBIR");

    // Resetting the recorder also drops its scripted answers, so this run passes both questions
    // and replaces the file.
    ui = {};
    EXPECT_EQ(CopiarADispositivo(paquete, destino, ui), ResultadoCopia::Copiado);
    EXPECT_EQ(test::ReadFile(previo), "paquete nuevo");
    EXPECT_EQ(ui.mensajes.back().texto, "ARCHIVO COPIADO OK");
}

TEST_F(CopiarTest, DeclinedOrFailedCopyLeavesNothing) {
    // Cancelling the very first question must leave the target folder empty.
    ui.respuestas = {Respuesta::Cancelar};
    EXPECT_EQ(CopiarADispositivo(paquete, destino, ui), ResultadoCopia::Rechazado);
    EXPECT_TRUE(fs::is_empty(destino));

    ui = {};
    const auto falta = dir / "no" / "existe";
    // The folder is not created for the copy. The failure text is the system's message for a
    // missing file or directory, shown after the question.
    EXPECT_EQ(CopiarADispositivo(paquete, falta, ui), ResultadoCopia::Fallido);
    ASSERT_EQ(ui.mensajes.size(), 2u);
    EXPECT_EQ(ui.mensajes[1].texto,
              std::make_error_code(std::errc::no_such_file_or_directory).message());
    EXPECT_FALSE(fs::exists(falta));
}

}  // namespace
}  // namespace torv
