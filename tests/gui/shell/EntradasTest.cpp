// The entry boxes as a user types into them, character by character (accented ones too):
// every box's key filter, upper-casing and maximum length; a paste with a refused character is
// refused whole. Then the report lists: VERREPORT and ELIMINAR enabled by the list and the
// ticks, and deleting one and several files.

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>

#include "Programa.h"

namespace torv::test {
namespace {

// One typing case: the window holding the box, the box's object name, the keys typed and the text
// the box must end with.
struct CasoCaja {
    const char* ventana;  // "principal" (the work form) or "EMPLEADOR"
    const char* caja;
    QString tecleado;
    QString esperado;
};

class Cajas : public ::testing::TestWithParam<CasoCaja> {};

// Each case starts its own program, so every box begins from the state that start-up leaves.
TEST_P(Cajas, FiltroMayusculasYLargo) {
    const CasoCaja& c = GetParam();
    Programa p;
    Respondedor r;
    ASSERT_TRUE(p.Iniciar(r));
    ASSERT_TRUE(r.Esperar());
    QWidget* ventana = &p.ventana();
    // The employer boxes live in a separate window, opened through the EMPLE menu action and then
    // looked up by object name.
    if (QString(c.ventana) == "EMPLEADOR") {
        p.ventana().menuBar()->findChild<QAction*>("EMPLE")->trigger();
        ventana = p.Control<QWidget>("EMPLEADOR");
        ASSERT_NE(ventana, nullptr);
    }
    auto* caja = ventana->findChild<QLineEdit*>(c.caja);
    ASSERT_NE(caja, nullptr) << c.caja;
    // The box is emptied and focused so the typed keys go to it and its text holds only this
    // case's input.
    caja->clear();
    caja->setFocus();
    Teclear(caja, c.tecleado);
    EXPECT_EQ(caja->text(), c.esperado) << c.caja;
}

// Traced: text1_0 keeps up to four digits, so "12a3-45" loses a, the dash and the fifth digit,
// giving 1234; text1_1 and text1_2 keep two digits; EMPLEADOR text1_1 upper-cases accented
// letters, keeps the space and drops ";"; text1_2 cuts 35 letters to 30; text1_3 stops at 20
// characters; text1_5 keeps only the 11 digits of the dashed number.
INSTANTIATE_TEST_SUITE_P(
    Entradas, Cajas,
    ::testing::Values(CasoCaja{"principal", "text1_0", "12a3-45", "1234"},
                      CasoCaja{"principal", "text1_1", "9x87", "98"},
                      CasoCaja{"principal", "text1_2", "1.25", "12"},
                      CasoCaja{"principal", "text1_3", "20 245", "2024"},
                      CasoCaja{"principal", "text1_4", "ñ07", "07"},
                      CasoCaja{"EMPLEADOR", "text1_0", "p4x01-7q9", "P401-7"},
                      CasoCaja{"EMPLEADOR", "text1_1", "año;ñandú é", "AÑOÑANDÚ É"},
                      CasoCaja{"EMPLEADOR", "text1_2", QString(35, 'a'), QString(30, 'A')},
                      CasoCaja{"EMPLEADOR", "text1_3", "la plata 1234567890123",
                               "LA PLATA 12345678901"},
                      CasoCaja{"EMPLEADOR", "text1_4", "b1900xyz", "B1900X"},
                      CasoCaja{"EMPLEADOR", "text1_5", "30-12345678-1 99", "30123456781"}));

// A paste is judged whole: "12a4" holds a letter, so none of it enters and the box stays empty,
// while "1234" enters complete.
TEST(Entradas, UnPegadoConUnCaracterRechazadoSeRechazaEntero) {
    Programa p;
    Respondedor r;
    ASSERT_TRUE(p.Iniciar(r));
    ASSERT_TRUE(r.Esperar());
    auto* caja = p.Control<QLineEdit>("text1_0");
    QApplication::clipboard()->setText("12a4");
    caja->paste();
    EXPECT_EQ(caja->text(), "");
    QApplication::clipboard()->setText("1234");
    caja->paste();
    EXPECT_EQ(caja->text(), "1234");
}

// Fixture on a started program, with the report list and its two buttons fetched once by object
// name.
class Listas : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(p.Iniciar(r));
        ASSERT_TRUE(r.Esperar());
        lista = p.Control<QListWidget>("LISTAREPORT");
        verreport = p.Control<QPushButton>("VERREPORT");
        eliminar = p.Control<QPushButton>("ELIMINAR");
    }

    // Writes each name as a one-byte file in REPORTES_ERR, then picks view 2 so the list shows
    // that folder.
    void Errores(const std::vector<std::string>& nombres) {
        for (const auto& n : nombres) WriteFile(p.app() / "REPORTES_ERR" / n, "x");
        p.Control<QRadioButton>("VISTA_2")->click();
    }

    QStringList Nombres() const {
        QStringList out;
        for (int i = 0; i < lista->count(); ++i) out << lista->item(i)->text();
        return out;
    }

    Programa p;
    Respondedor r;
    QListWidget* lista = nullptr;
    QPushButton* verreport = nullptr;
    QPushButton* eliminar = nullptr;
};

TEST_F(Listas, VerReporteConListaYEliminarConTildes) {
    EXPECT_EQ(lista->count(), 0);
    EXPECT_FALSE(verreport->isEnabled());
    EXPECT_FALSE(eliminar->isEnabled());
    // Of four files only the two whose names start with P40101_ in either case and end in .ERR are
    // listed; OTRO.ERR and the .TXT file are left out.
    Errores({"p40101_b.ERR", "P40101_a.ERR", "OTRO.ERR", "P40101_c.TXT"});
    EXPECT_EQ(Nombres(), (QStringList{"P40101_a.ERR", "p40101_b.ERR"}));
    // Filling the list selects its first row and enables VERREPORT, but ELIMINAR needs a tick and
    // goes off again once the last tick is cleared.
    EXPECT_EQ(lista->currentRow(), 0);
    EXPECT_EQ(verreport->text(), "Ver Reporte");
    EXPECT_TRUE(verreport->isEnabled());
    EXPECT_FALSE(eliminar->isEnabled());
    lista->item(1)->setCheckState(Qt::Checked);
    EXPECT_TRUE(eliminar->isEnabled());
    lista->item(1)->setCheckState(Qt::Unchecked);
    EXPECT_FALSE(eliminar->isEnabled());
}

TEST_F(Listas, EliminarUnoYVarios) {
    Errores({"P40101_1.ERR", "P40101_2.ERR", "P40101_3.ERR", "P40101_4.ERR"});
    lista->item(0)->setCheckState(Qt::Checked);
    // Cancelar on the confirmation keeps all four files; the tick on row 0 stays, so the next
    // press asks again.
    r.Mensaje(" ELIMINAR", "DESEA ELIMINAR EL ARCHIVO SELECCIONADO", "Cancelar");
    eliminar->click();
    ASSERT_TRUE(r.Esperar());
    EXPECT_EQ(lista->count(), 4);

    // With one tick the singular wording is used, and the file goes from the disk as well as from
    // the list.
    r.Mensaje(" ELIMINAR", "DESEA ELIMINAR EL ARCHIVO SELECCIONADO");
    eliminar->click();
    ASSERT_TRUE(r.Esperar());
    EXPECT_EQ(Nombres(), (QStringList{"P40101_2.ERR", "P40101_3.ERR", "P40101_4.ERR"}));
    EXPECT_FALSE(std::filesystem::exists(p.app() / "REPORTES_ERR" / "P40101_1.ERR"));

    lista->item(0)->setCheckState(Qt::Checked);
    lista->item(2)->setCheckState(Qt::Checked);
    // With rows 0 and 2 ticked (P40101_2 and P40101_4) the message counts 2 files; only P40101_3
    // remains, with no tick left to keep ELIMINAR enabled.
    r.Mensaje(" ELIMINAR", "DESEA ELIMINAR LOS 2 ARCHIVOS SELECCIONADOS");
    eliminar->click();
    ASSERT_TRUE(r.Esperar());
    EXPECT_EQ(Nombres(), QStringList{"P40101_3.ERR"});
    EXPECT_FALSE(eliminar->isEnabled());
    EXPECT_TRUE(r.Fallas().isEmpty()) << r.Fallas().join("\n").toStdString();
}

TEST_F(Listas, SinHojaDeCalculoVerPlanillaDiceDondeEsta) {
    WriteFile(p.app() / "REPORTES_REMUN" / "P40101_NV1234_0324_ON.XLS", "x");
    p.Control<QRadioButton>("VISTA_4")->click();
    // SINOFFICE is shown only when no spreadsheet application is found, so the message naming the
    // folder can be checked only then.
    if (!p.Control<QWidget>("SINOFFICE")->isVisibleTo(&p.ventana())) {
        GTEST_SKIP() << "a spreadsheet application is installed";
    }
    // The message names the REPORTES_REMUN folder and the workbook that must be completed there
    // before it is added to the ZIP.
    r.Mensaje(" ATENCION", QString::fromStdString("Deberá ir a la carpeta :\n" +
                                                  (p.app() / "REPORTES_REMUN").string() +
                                                  "\ny completar el archivo "
                                                  "P40101_NV1234_0324_ON.XLS\nantes de adicionar "
                                                  "a ZIP"));
    verreport->click();
    ASSERT_TRUE(r.Esperar());
    EXPECT_TRUE(r.Fallas().isEmpty()) << r.Fallas().join("\n").toStdString();
}

}  // namespace
}  // namespace torv::test
