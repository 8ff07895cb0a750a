/*
 * Tests the report viewer on synthetic error reports of n numbered lines: paging with the page
 * shrunk to 11 lines, resizing, line styles, search, the manual's topic list, printing into PDF
 * files checked with pdftotext and pdfinfo, and the drawn window. Visor builds and shows a viewer,
 * Linea reads a visible label's trimmed text, and AOnceLineas shrinks the page so that positions
 * can be counted. Modal windows are answered through ResponderModales.
 */
#include <gtest/gtest.h>
#include <QComboBox>
#include <QFileDialog>
#include <QImage>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "Ventanas.h"
#include "base/ReporteErr.h"
#include "gui/viewers/LineaVisor.h"
#include "gui/viewers/VISOR.h"
#include "render/Impresoras.h"
#include "shell/Companion.h"
#include "support/Fakes.h"

namespace torv {
namespace {

using gui::LineaVisor;
using gui::VISOR;

// An error report of `n` lines "RENGLON 001" ..., written by the report's own line writer.
std::string Bytes(int n) {
    std::ostringstream bytes;
    for (int i = 1; i <= n; ++i) {
        char texto[32];
        std::snprintf(texto, sizeof texto, "RENGLON %03d", i);
        // Only the first line gets style "1211", which MilDoscientosOnceEsDocePuntosNegritaCursiva
        // reads back as 12 points, bold and italic; every other line is normal.
        LineaErr(bytes, texto, i == 1 ? "1211" : kEstiloNormal);
    }
    return bytes.str();
}

std::unique_ptr<VISOR> Visor(int n) {
    // The bytes are read back as fixed-length records of kLongitudRegistroErr, the same length
    // LineaErr writes.
    auto visor = std::make_unique<VISOR>(ReporteFijo::DesdeBytes(Bytes(n), kLongitudRegistroErr),
                                         "PRUEBA.ERR", false, "PRUEBA.ERR");
    visor->show();
    return visor;
}

QString Linea(VISOR& v, int i) {
    auto* linea = v.findChild<LineaVisor*>(QString("LINEA_%1").arg(i));
    return linea == nullptr ? "<none>" : QString::fromStdString(linea->Linea().texto).trimmed();
}

void Click(VISOR& v, const char* nombre) {
    auto* boton = v.findChild<QPushButton*>(nombre);
    ASSERT_NE(boton, nullptr) << nombre;
    QTest::mouseClick(boton, Qt::LeftButton);
}

// Shrinks the page to its 11 lines at least.
void AOnceLineas(VISOR& v) {
    // The cap of 200 clicks ends the loop if ACHICAR stops shrinking before the page reaches 11
    // lines.
    for (int i = 0; i < 200 && v.Vista().LineasPagina() > 11; ++i) Click(v, "ACHICAR");
}

QString Renglon(int i) {
    // Zero-padded to three digits: 7 gives "RENGLON 007", as Bytes writes it.
    return QString("RENGLON %1").arg(i, 3, 10, QChar('0'));
}

TEST(VISOR, ReporteMasCortoQueLaPagina) {
    auto v = Visor(10);
    EXPECT_EQ(v->findChild<QLabel*>("TOTALLINEAS")->text(), "10");
    EXPECT_EQ(v->findChild<QLabel*>("PORC")->text(), "100");
    // With 10 lines on a page larger than that, every movement and search button is disabled.
    for (const char* nombre :
         {"AVLINEA", "RETLINEA", "AVPAG", "RETPAG", "PINIC", "PFIN", "BUSCAR_0", "BUSCAR_1"}) {
        EXPECT_FALSE(v->findChild<QPushButton*>(nombre)->isEnabled()) << nombre;
    }
    EXPECT_FALSE(v->findChild<QRadioButton*>("Option1_1")->isEnabled());
    EXPECT_FALSE(v->findChild<QRadioButton*>("Option1_2")->isEnabled());
    EXPECT_TRUE(v->findChild<QRadioButton*>("Option1_0")->isEnabled());
    EXPECT_EQ(Linea(*v, 9), Renglon(10));
    // Label 10 exists but is blank, because the page holds more lines than the report.
    EXPECT_EQ(Linea(*v, 10), "");
    // TEMAS is shown only for a viewer built with the third argument true, as in TemasDelManual.
    EXPECT_FALSE(v->findChild<QPushButton*>("TEMAS")->isVisible());
}

// One row per movement from a page of 11 lines of a 100-line report: the buttons pressed, then
// the first and last visible lines and PORC.
struct Movimiento {
    std::vector<const char*> botones;
    int primera;
    int ultima;
    int porcentaje;
};

class Movimientos : public ::testing::TestWithParam<Movimiento> {};

TEST_P(Movimientos, PaginaResultante) {
    const Movimiento m = GetParam();
    auto v = Visor(100);
    AOnceLineas(*v);
    ASSERT_EQ(v->Vista().LineasPagina(), 11);
    Click(*v, "PINIC");
    for (const char* boton : m.botones) Click(*v, boton);
    EXPECT_EQ(Linea(*v, 0), Renglon(m.primera));
    EXPECT_EQ(Linea(*v, 10), Renglon(m.ultima));
    EXPECT_EQ(v->findChild<QLabel*>("PORC")->text(), QString::number(m.porcentaje));
}

INSTANTIATE_TEST_SUITE_P(Reglas, Movimientos,
                         ::testing::Values(Movimiento{{}, 1, 11, 11},
                                           Movimiento{{"AVLINEA"}, 2, 12, 12},
                                           Movimiento{{"AVLINEA", "RETLINEA"}, 1, 11, 11},
                                           Movimiento{{"RETLINEA"}, 1, 11, 11},
                                           Movimiento{{"AVPAG"}, 12, 22, 22},
                                           Movimiento{{"AVPAG", "RETPAG"}, 1, 11, 11},
                                           Movimiento{{"AVPAG", "AVPAG", "RETPAG"}, 12, 22, 22},
                                           Movimiento{{"PFIN"}, 90, 100, 100},
                                           Movimiento{{"PFIN", "AVPAG"}, 90, 100, 100},
                                           Movimiento{{"PFIN", "AVLINEA"}, 90, 100, 100},
                                           Movimiento{{"PFIN", "PINIC"}, 1, 11, 11}));

TEST(VISOR, AchicarEnOnceLineasNoHaceNada) {
    auto v = Visor(100);
    EXPECT_GT(v->Vista().LineasPagina(), 11) << "opening expands the page to the screen";
    AOnceLineas(*v);
    const int alto = v->height();
    Click(*v, "ACHICAR");
    EXPECT_EQ(v->Vista().LineasPagina(), 11);
    // At the 11-line minimum, ACHICAR changes neither the page nor the window height, and no
    // twelfth label LINEA_11 exists.
    EXPECT_EQ(v->height(), alto);
    EXPECT_EQ(v->findChild<LineaVisor*>("LINEA_11"), nullptr);
    Click(*v, "AGRANDAR");
    EXPECT_GT(v->Vista().LineasPagina(), 11);
    // The height is polled with QTRY_VERIFY, since the window may grow only after pending events
    // are processed.
    QTRY_VERIFY(v->height() > alto);
}

TEST(VISOR, MilDoscientosOnceEsDocePuntosNegritaCursiva) {
    auto v = Visor(20);
    const auto* primera = v->findChild<LineaVisor*>("LINEA_0");
    EXPECT_EQ(primera->Linea().estilo, (EstiloLinea{12, true, true}));
    EXPECT_EQ(v->findChild<LineaVisor*>("LINEA_1")->Linea().estilo,
              (EstiloLinea{10, false, false}));
}

// Types `texto` into the search box and accepts it.
std::function<void(QWidget*)> Escribir(const QString& texto, QString* titulo = nullptr) {
    return [texto, titulo](QWidget* modal) {
        auto* pedido = qobject_cast<QInputDialog*>(modal);
        ASSERT_NE(pedido, nullptr);
        // Title and label are joined with "|" when a destination is given, so the caller can check
        // both.
        if (titulo) *titulo = pedido->windowTitle() + "|" + pedido->labelText();
        pedido->setTextValue(texto);
        pedido->accept();
    };
}

TEST(VISOR, BuscarDeNuevoHallaLaLineaSiguiente) {
    auto v = Visor(100);
    AOnceLineas(*v);
    QString pedido;
    // "renglon 04" in lower case first matches RENGLON 040, because 004 has "00" after the blank;
    // that line becomes the first visible one, with a grey background.
    test::ResponderModales([&] { Click(*v, "BUSCAR_0"); }, Escribir("renglon 04", &pedido));
    EXPECT_EQ(pedido, "Buscar desde principio |Ingrese cadena a localizar");
    EXPECT_EQ(Linea(*v, 0), Renglon(40));
    EXPECT_EQ(v->findChild<LineaVisor*>("LINEA_0")->Fondo(), QColor(224, 224, 224));
    // BUSCAR_1 searches after the line already found, so the same text now lands on 041.
    test::ResponderModales([&] { Click(*v, "BUSCAR_1"); }, Escribir("renglon 04"));
    EXPECT_EQ(Linea(*v, 0), Renglon(41));
    // Two windows are expected: the input dialog, then the " NO" message box.
    const auto vistos = test::ResponderModales([&] { Click(*v, "BUSCAR_1"); }, Escribir("NADA"));
    ASSERT_EQ(vistos.size(), 2u);
    EXPECT_EQ(vistos[1].titulo, " NO");
    EXPECT_EQ(vistos[1].texto, "NO SE HALLARON COINCIDENCIAS");
    // A failed search leaves the page where it was but clears the grey highlight.
    EXPECT_EQ(Linea(*v, 0), Renglon(41));
    EXPECT_EQ(v->findChild<LineaVisor*>("LINEA_0")->Fondo(), QColor(Qt::white));
}

TEST(VISOR, ArchivoInexistenteSeRechaza) {
    test::TempDir dir;
    const auto vistos = test::ResponderModales(
        [&] { VISOR::VerArchivo(nullptr, dir / "NO_ESTA.ERR", "NO_ESTA.ERR", 86, false); });
    ASSERT_EQ(vistos.size(), 1u);
    EXPECT_EQ(vistos[0].titulo, " ERROR");
    EXPECT_EQ(vistos[0].texto, "NO SE ENCONTRO EL ARCHIVO NO_ESTA.ERR");
}

// The topic list of the real manual: its numbered headings read straight from the source.
TEST(VISOR, TemasDelManual) {
    std::ifstream fuente(std::string(TORV_SOURCE_DIR) + "/companion/AYUDA1522.txt");
    QStringList encabezados;
    for (std::string linea; std::getline(fuente, linea);) {
        // The headings are the source lines that start with "1210|", with those five characters
        // dropped.
        if (linea.rfind("1210|", 0) == 0) encabezados << QString::fromStdString(linea.substr(5));
    }
    ASSERT_GE(encabezados.size(), 8);
    VISOR v(ReporteFijo::DesdeBytes(TextoAyuda(), kLongitudRegistroAyuda), "MANUAL DE USUARIO",
            true, "AYUDA1522.HLP");
    v.show();
    auto* combo = v.findChild<QComboBox*>("COMBO1");
    auto* temas = v.findChild<QPushButton*>("TEMAS");
    ASSERT_TRUE(temas->isVisible());
    EXPECT_FALSE(combo->isVisible());
    QTest::mouseClick(temas, Qt::LeftButton);
    EXPECT_TRUE(combo->isVisible());
    EXPECT_FALSE(temas->isEnabled());
    // The combo holds each heading, plus a last separator entry of 48 underscores.
    ASSERT_EQ(combo->count(), encabezados.size() + 1);
    for (int i = 0; i < encabezados.size(); ++i) {
        EXPECT_EQ(combo->itemText(i), encabezados[i]);
        // Each heading starts with its number right-aligned in two columns, for example " 6)" for
        // index 5.
        EXPECT_TRUE(encabezados[i].startsWith(QString("%1)").arg(i + 1, 2)));
    }
    EXPECT_EQ(combo->itemText(combo->count() - 1), QString(48, '_'));
    EXPECT_TRUE(combo->itemText(5).startsWith(" 6) ERRORES DE LA ETAPA 1"));
    EXPECT_TRUE(combo->itemText(6).startsWith(" 7) INCONSISTENCIAS DE LA ETAPA 2"));
    EXPECT_TRUE(combo->itemText(7).startsWith(" 8) REGISTROS BORRADOS"));

    combo->setCurrentIndex(7);
    // setCurrentIndex does not emit activated, so the signal is emitted here as a user's choice
    // would emit it; the page then opens on that heading.
    emit combo->activated(7);
    EXPECT_EQ(Linea(v, 0), encabezados[7].trimmed());
    EXPECT_TRUE(v.findChild<QPushButton*>("IMPTEMA")->isVisible());
    // Choosing the separator hides IMPTEMA again.
    emit combo->activated(combo->count() - 1);
    EXPECT_FALSE(v.findChild<QPushButton*>("IMPTEMA")->isVisible());
    QTest::mouseClick(v.findChild<QPushButton*>("SALIR_T"), Qt::LeftButton);
    EXPECT_FALSE(combo->isVisible());
    EXPECT_TRUE(temas->isEnabled());
}

// Prints into the PDF named in the file dialog; returns the messages shown.
std::vector<test::Modal> ImprimirEnPdf(VISOR& v, const char* boton,
                                       const std::filesystem::path& pdf) {
    // With the PDF printer chosen, printing asks for a file through a file dialog, which the
    // responder fills in.
    EXPECT_TRUE(render::Impresoras::Establecer(render::kArchivoPdf));
    return test::ResponderModales(
        [&] { Click(v, boton); },
        [&](QWidget* modal) {
            auto* dialogo = qobject_cast<QFileDialog*>(modal);
            ASSERT_NE(dialogo, nullptr);
            dialogo->setDirectory(QString::fromStdString(pdf.parent_path().string()));
            // The name goes into the dialog's line edit, and accept is invoked by name so the
            // dialog takes the name as if confirmed.
            auto* nombre = dialogo->findChild<QLineEdit*>("fileNameEdit");
            ASSERT_NE(nombre, nullptr);
            nombre->setText(QString::fromStdString(pdf.string()));
            QMetaObject::invokeMethod(dialogo, "accept");
        });
}

TEST(VISOR, ImprimeLaPaginaVisibleEnLegal) {
    test::TempDir dir;
    auto v = Visor(100);
    AOnceLineas(*v);
    Click(*v, "AVPAG");
    QTest::mouseClick(v->findChild<QRadioButton*>("SELEC_HOJA_5"), Qt::LeftButton);
    EXPECT_EQ(v->Papel(), 5);
    EXPECT_EQ(v->Rango(), 2);
    const auto vistos = ImprimirEnPdf(*v, "IMPRIMIR", dir / "visible.pdf");
    // Two windows are expected: the file dialog, then the " OK" message naming the file.
    ASSERT_EQ(vistos.size(), 2u);
    EXPECT_EQ(vistos[1].titulo, " OK");
    EXPECT_EQ(vistos[1].texto, "IMPRESION ENVIADA A ARCHIVO PDF\n" +
                                   QString::fromStdString((dir / "visible.pdf").string()));
    const auto texto =
        test::RunCommand("pdftotext " + test::ShellQuote((dir / "visible.pdf").string()) + " -")
            .output;
    EXPECT_NE(texto.find("RENGLON 012"), std::string::npos);
    EXPECT_NE(texto.find("RENGLON 022"), std::string::npos);
    EXPECT_EQ(texto.find("RENGLON 011"), std::string::npos);
    EXPECT_EQ(texto.find("RENGLON 023"), std::string::npos);
    const auto info =
        test::RunCommand("pdfinfo " + test::ShellQuote((dir / "visible.pdf").string())).output;
    // 612 × 1008 points is 8.5 × 14 inches, the legal sheet chosen with SELEC_HOJA_5.
    EXPECT_NE(info.find("612 x 1008 pts"), std::string::npos) << info;
}

TEST(VISOR, PdfQueNoSePuedeEscribirNoSeDaPorEnviado) {
    test::TempDir dir;
    auto v = Visor(30);
    QTest::mouseClick(v->findChild<QRadioButton*>("Option1_0"), Qt::LeftButton);
    // The folder no-existe is never created, so writing fails, and the message must be an error
    // rather than the sent notice.
    const auto pdf = dir / "no-existe" / "x.pdf";
    const auto vistos = ImprimirEnPdf(*v, "IMPRIMIR", pdf);
    ASSERT_EQ(vistos.size(), 2u);
    EXPECT_EQ(vistos[1].titulo, " ERROR");
    EXPECT_FALSE(vistos[1].texto.contains("IMPRESION ENVIADA"));
    EXPECT_TRUE(vistos[1].texto.contains("NO SE PUEDE ESCRIBIR EL ARCHIVO"))
        << vistos[1].texto.toStdString();
}

// Counts pixels darker than mid-grey in `r`.
int Tinta(const QImage& imagen, const QRect& r) {
    // Bounds are inclusive on both axes; an all-black 10×10 rectangle gives 100.
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) n += qGray(imagen.pixel(x, y)) < 128;
    return n;
}

TEST(VISOR, VentanaDibujada) {
    auto v = Visor(100);
    AOnceLineas(*v);
    const QImage imagen = v->grab().toImage();
    imagen.save(QString::fromStdString(std::string(TORV_BINARY_DIR) + "/visor.png"));
    EXPECT_GT(imagen.width(), 700);
    // The height must exceed 16 pixels for each of the 11 lines.
    EXPECT_GT(imagen.height(), 11 * 16);
    for (int i : {0, 5, 10}) {
        auto* linea = v->findChild<LineaVisor*>(QString("LINEA_%1").arg(i));
        const QRect r(linea->mapTo(v.get(), QPoint(0, 0)), linea->size());
        EXPECT_GT(Tinta(imagen, r), 30) << "line " << i;
        // Each line must hold some dark text, while its right edge stays white, with the text
        // drawn on a white background.
        EXPECT_EQ(imagen.pixel(r.right() - 2, r.center().y()), QColor(Qt::white).rgb());
    }
}

}  // namespace
}  // namespace torv
