// The contribution difference dialog: the calculated value, the key filter of the declared
// total, the live difference with and without "Negativo", "IMPORTE INVALIDO" for what is not an
// amount, and the save question that writes the sheet's adjustment file or leaves it alone.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "Reportes.h"
#include "Respondedor.h"
#include "declaration/AjusteContribuciones.h"
#include "gui/viewers/DIFAPPAT.h"
#include "support/Fakes.h"

namespace torv::test {
namespace {

using gui::DIFAPPAT;

// The test fails unless Esperar(20000) succeeds and Respondedor recorded no failure; each failure
// prints on its own line.
void EsperarLimpio(Respondedor& r) {
    EXPECT_TRUE(r.Esperar(20000));
    EXPECT_TRUE(r.Fallas().isEmpty()) << r.Fallas().join("\n").toStdString();
}

struct CasoEntrada {
    const char* teclas;
    bool negativo;
    const char* texto;       // DEC_EMP after typing
    const char* diferencia;  // DIFERENCIA
};

// The calculated value is 1500, so typing 1400 gives -100,00. With Negativo, 1400 counts as -1400
// and gives -2900,00. A typed '.' becomes ',' and letters are dropped, so "12a3b4,5x" becomes
// 1234,5. An empty box gives 0,00 with or without Negativo.
TEST(DifAppat, TheDifferenceFollowsWhatIsTyped) {
    const CasoEntrada casos[] = {
        {"1500", false, "1500", "0,00"},
        {"1400", false, "1400", "-100,00"},
        {"1400", true, "1400", "-2900,00"},
        {"1234.5", false, "1234,5", "-265,50"},
        {"12a3b4,5x", false, "1234,5", "-265,50"},
        {"1500,05", false, "1500,05", "0,05"},
        {"", false, "", "0,00"},
        {"", true, "", "0,00"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.teclas + std::string(caso.negativo ? " negativo" : ""));
        TempDir dir;
        // The dialog takes the report path, the calculated amount shown in DEC_KOR, the sheet
        // number (sheet 2 carries the K.O.R. caption) and the decimal separator.
        DIFAPPAT dialogo(dir / kNombreReporte, 1500, 2, ',');
        dialogo.show();
        EXPECT_EQ(dialogo.findChild<QLabel*>("Label1")->text(),
                  "Diferencia de Contribuciones Patronales - K.O.R.");
        EXPECT_EQ(dialogo.findChild<QLabel*>("DEC_KOR")->text(), "1500,00");
        auto* caja = dialogo.findChild<QLineEdit*>("DEC_EMP");
        QTest::keyClicks(caja, caso.teclas);
        // Negativo is clicked after typing, so the difference must also be recomputed when the
        // checkbox changes, not only on keys.
        if (caso.negativo) dialogo.findChild<QCheckBox*>("NEGATIVO")->click();
        EXPECT_EQ(caja->text(), caso.texto);
        EXPECT_EQ(dialogo.findChild<QLabel*>("DIFERENCIA")->text(), caso.diferencia);
    }
}

TEST(DifAppat, BackspaceEditsAndTheHealthSheetHasItsCaption) {
    TempDir dir;
    // On sheet 1 with 10.5 calculated, typing 12 gives 12 - 10,50 = 1,50 after the backspace.
    DIFAPPAT dialogo(dir / kNombreReporte, 10.5, 1, ',');
    dialogo.show();
    EXPECT_EQ(dialogo.findChild<QLabel*>("Label1")->text(),
              "Diferencia de Contribuciones Patronales - I.O.M.A");
    EXPECT_EQ(dialogo.findChild<QLabel*>("DEC_KOR")->text(), "10,50");
    auto* caja = dialogo.findChild<QLineEdit*>("DEC_EMP");
    QTest::keyClicks(caja, "123");
    QTest::keyClick(caja, Qt::Key_Backspace);
    EXPECT_EQ(caja->text(), "12");
    EXPECT_EQ(dialogo.findChild<QLabel*>("DIFERENCIA")->text(), "1,50");
}

TEST(DifAppat, WhatIsNotAnAmountIsRefusedAndTheBoxEmptied) {
    // Three decimals, a 13-digit whole number and a second comma are each refused.
    const char* const casos[] = {"12,345", "1000000000000", "1,2,"};
    for (const char* teclas : casos) {
        SCOPED_TRACE(teclas);
        TempDir dir;
        DIFAPPAT dialogo(dir / kNombreReporte, 1500, 2, ',');
        dialogo.show();
        Respondedor r;
        // The message is queued before typing because it appears during keyClicks, while the
        // refused key is processed.
        r.Mensaje(" ERROR", "IMPORTE INVALIDO");
        QTest::keyClicks(dialogo.findChild<QLineEdit*>("DEC_EMP"), teclas);
        EsperarLimpio(r);
        EXPECT_EQ(dialogo.findChild<QLineEdit*>("DEC_EMP")->text(), "");
        EXPECT_EQ(dialogo.findChild<QLabel*>("DIFERENCIA")->text(), "0,00");
    }
    // The limit is twelve whole digits: 999999999999,99 is accepted and 1000000000000 is not.
    EXPECT_TRUE(LeerImporteDeclarado("999999999999,99").has_value());
    EXPECT_FALSE(LeerImporteDeclarado("1000000000000").has_value());
}

TEST(DifAppat, EnterAsksBeforeSavingAndCancelLeavesTheFileAsItWas) {
    TempDir dir;
    const auto dj = dir / kNombreReporte;
    // The adjustment file is the report path plus the sheet number. It is filled with 7,00
    // beforehand, so the cancelled save can be seen to leave it untouched.
    EscribirReporte(dj.string() + "2", {"7,00"});
    DIFAPPAT dialogo(dj, 1500, 2, ',');
    dialogo.show();
    auto* caja = dialogo.findChild<QLineEdit*>("DEC_EMP");
    QTest::keyClicks(caja, "1400");

    Respondedor r;
    r.Mensaje(" GUARDAR", "GUARDA ESTA INFORMACION", "Cancelar");
    QTest::keyClick(caja, Qt::Key_Return);
    EsperarLimpio(r);
    EXPECT_TRUE(dialogo.isVisible());
    EXPECT_EQ(LeerReporte(dj.string() + "2"), std::vector<std::string>{"7,00"});

    // The question is queued here without a button, and a save follows, along with the
    // confirmation message.
    r.Mensaje(" GUARDAR", "GUARDA ESTA INFORMACION");
    r.Mensaje(" OK", "INFORMACION ASENTADA");
    dialogo.findChild<QPushButton*>("ACEPTAR")->click();
    EsperarLimpio(r);
    EXPECT_FALSE(dialogo.isVisible());
    EXPECT_TRUE(dialogo.Guardado());
    // The saved value is the difference 1400 - 1500 = -100,00, which replaces 7,00.
    EXPECT_EQ(LeerReporte(dj.string() + "2"), std::vector<std::string>{"-100,00"});
    // Written whole: no temporary file is left beside it.
    int archivos = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir.path())) {
        (void)e;
        ++archivos;
    }
    EXPECT_EQ(archivos, 1);
}

TEST(DifAppat, CerrarAndSalirSaveNothing) {
    // Both buttons close the dialog without writing the sheet 1 adjustment file, even though
    // something was typed.
    for (const char* boton : {"UNLO", "SALIR"}) {
        SCOPED_TRACE(boton);
        TempDir dir;
        const auto dj = dir / kNombreReporte;
        DIFAPPAT dialogo(dj, 1500, 1, ',');
        dialogo.show();
        QTest::keyClicks(dialogo.findChild<QLineEdit*>("DEC_EMP"), "1");
        dialogo.findChild<QPushButton*>(boton)->click();
        EXPECT_FALSE(dialogo.isVisible());
        EXPECT_FALSE(std::filesystem::exists(dj.string() + "1"));
    }
}

}  // namespace
}  // namespace torv::test
