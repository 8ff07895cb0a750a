// The whole road driven as a user does in the desktop program: the folder chosen in Dir1, the
// numbers typed, VERIFICA pressed, every dialog answered; then the declaration, the workbook and
// the package found in the report lists. The same from text files through PEGARTXT, and a
// folder with faults that ends in the error report.

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "Programa.h"

namespace torv::test {
namespace {

QStringList Lista(Programa& p, int vista) {
    p.Control<QRadioButton>(QString("VISTA_%1").arg(vista))->click();
    QStringList nombres;
    auto* lista = p.Control<QListWidget>("LISTAREPORT");
    for (int i = 0; i < lista->count(); ++i) nombres << lista->item(i)->text();
    return nombres;
}

// The answers of a clean run: the final-tables summary, then the closing message; the
// declaration viewer that follows is closed.
void RespuestasDeCorridaLimpia(Respondedor& r) {
    r.Tolerar("VERDECJURADA");
    r.Ventana("RESUMENLC", [](QWidget* w) {
        EXPECT_EQ(w->findChild<QLabel*>("TITULOMJE")->text(), "INFORMACION FINAL OK");
        Pulsar(w, "Aceptar");
    });
    r.Mensaje(" OK", "PROCESO TERMINADO");
}

void TeclearNumeros(Programa& p) {
    QTest::keyClicks(p.Control<QLineEdit>("text1_0"), "1");
    QTest::keyClicks(p.Control<QLineEdit>("text1_1"), "1");
}

void EsperarLimpio(Respondedor& r) {
    EXPECT_TRUE(r.Esperar());
    EXPECT_TRUE(r.Fallas().isEmpty()) << r.Fallas().join("\n").toStdString();
}

class CaminoGui : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(p.Iniciar(r));
        EsperarLimpio(r);
    }

    // The run's results must be in the lists: .DJ under "DDJJ Ok", .XLS under "Excel", .ZIP
    // under "Envíos", nothing under "Errores".
    void ComprobarListas() {
        const QStringList dj = Lista(p, 0);
        ASSERT_EQ(dj.size(), 1);
        EXPECT_TRUE(dj[0].endsWith(".DJ")) << dj[0].toStdString();
        const QString base = dj[0].chopped(3);
        EXPECT_EQ(Lista(p, 4), QStringList{base + ".XLS"});
        const QStringList zip = Lista(p, 1);
        ASSERT_EQ(zip.size(), 1);
        EXPECT_TRUE(zip[0].startsWith("P40101_") && zip[0].endsWith("_032024_ON.ZIP"))
            << zip[0].toStdString();
        EXPECT_TRUE(Lista(p, 2).isEmpty());
        EXPECT_TRUE(p.Control<QPushButton>("VERIFICA")->isEnabled());
        EXPECT_EQ(p.Control<QLineEdit>("text1_0")->text(), "");
        // The declaration was shown in the declaration viewer (or its stand-in window).
        EXPECT_TRUE(r.Vistos().filter("VERDECJURADA|" + dj[0]).size() == 1 ||
                    p.Control<QWidget>("PROVISORIO") != nullptr)
            << r.Vistos().join("\n").toStdString();
    }

    Programa p;
    Respondedor r;
};

TEST_F(CaminoGui, DeLaCarpetaDeTablasAlPaquete) {
    const auto entrada = p.dir() / "ENTRADA";
    gen::GenerarCarpeta(entrada, p.opciones(), gen::Formato::Dbf);
    p.ElegirCarpeta(entrada);
    EXPECT_EQ(p.Control<QLabel>("DIRECTORIO")->text().toStdString(), (entrada / "").string());
    EXPECT_EQ(p.Control<QListWidget>("File1")->count(), 4);
    TeclearNumeros(p);
    RespuestasDeCorridaLimpia(r);
    p.Control<QPushButton>("VERIFICA")->click();
    EsperarLimpio(r);
    ComprobarListas();
}

TEST_F(CaminoGui, DeLosArchivosDeTextoPorPegarTxt) {
    const auto textos = p.dir() / "TEXTOS";
    gen::GenerarCarpeta(textos, p.opciones(), gen::Formato::Texto);
    p.Control<QPushButton>("CAPTTXT")->click();
    EXPECT_FALSE(p.Control<QPushButton>("VERIFICA")->isEnabled());
    p.ElegirCarpeta(textos);
    auto* file1 = p.Control<QListWidget>("File1");
    ASSERT_EQ(file1->count(), 4);
    file1->selectAll();
    r.Mensaje(" PEGAR", "ESTA SEGURO DE PROCESAR LOS ARCHIVOS :");
    r.Mensaje(" ATENCION", "SE PEGARAN LOS ARCHIVOS TXT A LAS TABLAS CORRESPONDIENTES");
    r.Mensaje(" TRANSFERENCIA OK",
              QString("SALARIO.TXT\nDE %1 SE TRANSFIRIERON %1").arg(p.opciones().lineas));
    p.Control<QPushButton>("PEGARTXT")->click();
    EsperarLimpio(r);
    // The tables are in TABLAS_TRANSFER, chosen, and the form is back in table input.
    EXPECT_EQ(p.Control<QLabel>("DIRECTORIO")->text().toStdString(),
              (p.app() / "TABLAS_TRANSFER" / "").string());
    EXPECT_EQ(file1->count(), 4);
    ASSERT_TRUE(p.Control<QPushButton>("VERIFICA")->isEnabled());

    TeclearNumeros(p);
    RespuestasDeCorridaLimpia(r);
    p.Control<QPushButton>("VERIFICA")->click();
    EsperarLimpio(r);
    ComprobarListas();
}

TEST_F(CaminoGui, UnaCarpetaConFallasTerminaEnElReporteDeErrores) {
    const auto entrada = p.dir() / "FALLAS";
    auto opciones = p.opciones();
    opciones.fallas = {gen::Falla::DigitoCuil};
    gen::GenerarCarpeta(entrada, opciones, gen::Formato::Dbf);
    p.ElegirCarpeta(entrada);
    TeclearNumeros(p);
    r.Mensaje(" ERROR", "SE HAN HALLADO ERRORES.").Tolerar("VISOR");
    p.Control<QPushButton>("VERIFICA")->click();
    EsperarLimpio(r);
    EXPECT_TRUE(p.Control<QRadioButton>("VISTA_2")->isChecked());
    auto* lista = p.Control<QListWidget>("LISTAREPORT");
    ASSERT_EQ(lista->count(), 1);
    EXPECT_TRUE(lista->item(0)->text().endsWith(".ERR"));
    EXPECT_TRUE(p.Control<QPushButton>("VERREPORT")->isEnabled());
    EXPECT_TRUE(Lista(p, 1).isEmpty());
}

}  // namespace
}  // namespace torv::test
