// The small windows: the date dialog with good and bad dates (the typed date becomes the server
// date of the work form), the final-tables summary with its values, and the about box's modes.

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include "Respondedor.h"
#include "gui/dialogs/ACERCA_DE.h"
#include "gui/dialogs/FRM_FINTERNET.h"
#include "gui/dialogs/RESUMENLC.h"

namespace torv::test {
namespace {

// One date to type into the date dialog, and whether the dialog must accept it; a rejected date
// must bring the error message before a fallback date is accepted.
struct CasoFecha {
    QString fecha;
    bool valida;
};

class Fechas : public ::testing::TestWithParam<CasoFecha> {};

TEST_P(Fechas, AceptarSoloConUnaFechaDelCalendario) {
    gui::FRM_FINTERNET dialogo("13/12/2026");
    Respondedor r;
    QString resultado;
    r.Ventana("FRM_FINTERNET", [&](QWidget* w) {
        auto* caja = w->findChild<QLineEdit*>("TXT_FECHA");
        EXPECT_EQ(caja->text(), "13/12/2026");
        caja->clear();
        // The trailing "x" must never reach the result, because the final check expects exactly
        // the typed date.
        Teclear(caja, GetParam().fecha + "x");
        // Enter acts as "Aceptar".
        QTest::keyClick(caja, Qt::Key_Return);
    });
    // A rejected date brings " ERROR" / "FECHA ERRONEA", then the dialog again with focus back in
    // TXT_FECHA; 01/02/2024 is then accepted, so every invalid case expects that date as the
    // result.
    if (!GetParam().valida) {
        r.Mensaje(" ERROR", "FECHA ERRONEA");
        r.Ventana("FRM_FINTERNET", [](QWidget* w) {
            auto* caja = w->findChild<QLineEdit*>("TXT_FECHA");
            EXPECT_EQ(w->focusWidget(), caja);
            caja->setText("01/02/2024");
            Pulsar(w, "Aceptar");
        });
    }
    // The handlers are registered first because PeriodoLiqOK runs the dialog while they answer it;
    // the text it returns is the date the dialog accepted.
    resultado = dialogo.PeriodoLiqOK();
    EXPECT_TRUE(r.Esperar(5000));
    EXPECT_TRUE(r.Fallas().isEmpty()) << r.Fallas().join("\n").toStdString();
    EXPECT_EQ(resultado, GetParam().valida ? GetParam().fecha : "01/02/2024");
}

// 29/02/2024 is a leap day and 31/12/1999 an ordinary one; 31/02 does not exist, 2023 is not a
// leap year, 1/2/2024 lacks two-digit day and month, and day 00 is out of range.
INSTANTIATE_TEST_SUITE_P(
    Dialogos, Fechas,
    ::testing::Values(CasoFecha{"29/02/2024", true}, CasoFecha{"31/12/1999", true},
                      CasoFecha{"31/02/2024", false}, CasoFecha{"29/02/2023", false},
                      CasoFecha{"1/2/2024", false}, CasoFecha{"00/01/2024", false}));

TEST(Dialogos, ResumenConSusValoresYTitulos) {
    // Each row gives a table name and two counts; labels CTADE_, CTAAF_, CTARE_ and CTASA_ end in
    // 0 or 1 for the first or second count of DATOSEMP, AFILIADO, REVISTA and SALARIO, and
    // NTABLA_2 names the third row.
    ResumenFinal resumen{"INFORMACION FINAL C/ERRORES",
                         "ERROR!!. Hay al menos una tabla que no capturó Registros",
                         {{"DATOSEMP", 1, 1},
                          {"AFILIADO", 1234, 1234},
                          {"REVISTA", 1234567, 0},
                          {"SALARIO", 12345678, 12345678}}};
    Regional regional;
    gui::RESUMENLC ventana(resumen, regional);
    const auto texto = [&](const QString& nombre) {
        return ventana.findChild<QLabel*>(nombre)->text();
    };
    EXPECT_EQ(texto("TITULOMJE"), "INFORMACION FINAL C/ERRORES");
    EXPECT_EQ(texto("MENS"), "ERROR!!. Hay al menos una tabla que no capturó Registros");
    EXPECT_EQ(texto("NTABLA_2"), "REVISTA");
    // Counts are shown with a dot every three digits: 1234 becomes 1.234, 12345678 becomes
    // 12.345.678, and 0 stays 0.
    EXPECT_EQ(texto("CTADE_0"), "1");
    EXPECT_EQ(texto("CTAAF_1"), "1.234");
    EXPECT_EQ(texto("CTARE_0"), "1.234.567");
    EXPECT_EQ(texto("CTARE_1"), "0");
    EXPECT_EQ(texto("CTASA_1"), "12.345.678");
}

TEST(Dialogos, AcercaDeDesdeElMenuEsperaUnaTecla) {
    gui::ACERCA_DE acerca;
    Respondedor r;
    r.Ventana("ACERCA_DE", [](QWidget* w) {
        EXPECT_TRUE(w->findChild<QLabel*>("Label6")->isVisible());
        EXPECT_FALSE(w->findChild<QLabel*>("Label14")->isVisible());
        QTest::mouseClick(w->findChild<QLabel*>("Label6"), Qt::LeftButton);
    });
    // Mode 1 is the menu mode: Label6 shows while Label14 stays hidden, a click on Label6 closes
    // the box, and Pendiente() must be false afterwards.
    acerca.Ac_de(1);
    EXPECT_TRUE(r.Fallas().isEmpty()) << r.Fallas().join("\n").toStdString();
    EXPECT_FALSE(r.Pendiente());
}

}  // namespace
}  // namespace torv::test
