// The receipt viewer and the printer selection: the two refusals of a ".REC", the certificate
// drawn on screen, its paper colours, and IMP_SELECC with "Archivo PDF" last and the program's
// printer kept for the session.

#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <filesystem>

#include "Ventanas.h"
#include "base/CodificacionLineas.h"
#include "gui/viewers/ACUSEREC.h"
#include "gui/viewers/IMP_SELECC.h"
#include "render/Impresoras.h"
#include "support/Fakes.h"
#include "transfer/Recepcion.h"

namespace torv {
namespace {

namespace fs = std::filesystem;
using gui::ACUSEREC;
using gui::IMP_SELECC;

// A .REC body: the given first line, then twelve encoded lines "VALOR 1" to "VALOR 12", each ended
// by CRLF.
std::string Recibo(const std::string& primera) {
    std::string bytes = primera + "\r\n";
    for (int i = 1; i <= 12; ++i) bytes += CodificarTexto("VALOR " + std::to_string(i)) + "\r\n";
    return bytes;
}

TEST(ACUSEREC, RechazosSinVentana) {
    // Each first line must be refused with exactly one message box and no viewer. The first two
    // cases give the version message, and the last two give the report error, whose title has a
    // leading blank.
    const struct {
        std::string primera;
        const char* titulo;
        const char* texto;
    } casos[] = {
        {CodificarTexto("v 140"), "ERROR", "ESTE ACUSE RECIBO NO CORRESPONDE A LA VERSION ACTUAL"},
        {CodificarTexto("TORV DDJJ v 150"), "ERROR",
         "ESTE ACUSE RECIBO NO CORRESPONDE A LA VERSION ACTUAL"},
        {"118x32053049053048", " ERROR", "ERROR AL GENERAR EL REPORTE"},
        {"11832A53049053048", " ERROR", "ERROR AL GENERAR EL REPORTE"},
    };
    for (const auto& caso : casos) {
        // A fresh folder for each case keeps the file of one case from being read by the next.
        test::TempDir dir;
        test::WriteFile(dir / "X.REC", Recibo(caso.primera));
        // ResponderModales presses the box's first button, which lets VerRecibo return.
        const auto vistos = test::ResponderModales(
            [&] { ACUSEREC::VerRecibo(nullptr, dir.path(), dir / "X.REC"); });
        ASSERT_EQ(vistos.size(), 1u) << caso.primera;
        EXPECT_EQ(vistos[0].titulo, caso.titulo);
        EXPECT_EQ(vistos[0].texto, caso.texto);
    }
}

// Counts pixels darker than mid-grey in `r`.
int Tinta(const QImage& imagen, const QRect& r) {
    // Bounds are inclusive on both axes. Example: a 10×10 rectangle that is entirely black gives
    // 100.
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) n += qGray(imagen.pixel(x, y)) < 128;
    return n;
}

TEST(ACUSEREC, CertificadoDibujadoYHojas) {
    test::TempDir dir;
    test::WriteFile(dir / "X.REC", Recibo(CodificarTexto("v 150")));
    QImage imagen;
    QString papel_legal;
    const auto vistos = test::ResponderModales(
        [&] { ACUSEREC::VerRecibo(nullptr, dir.path(), dir / "X.REC"); },
        [&](QWidget* modal) {
            auto* acuse = qobject_cast<ACUSEREC*>(modal);
            ASSERT_NE(acuse, nullptr);
            // The paper starts at 9 and the legal radio button makes it 5. The chosen option's
            // text turns to colour (200, 80, 0), while the other option stays black.
            EXPECT_EQ(acuse->Papel(), 9);
            auto* legal = acuse->findChild<QRadioButton*>("SELEC_HOJA_5");
            QTest::mouseClick(legal, Qt::LeftButton);
            EXPECT_EQ(acuse->Papel(), 5);
            EXPECT_EQ(legal->palette().color(QPalette::WindowText), QColor(200, 80, 0));
            EXPECT_EQ(acuse->findChild<QRadioButton*>("SELEC_HOJA_9")
                          ->palette()
                          .color(QPalette::WindowText),
                      QColor(Qt::black));
            // The grab is taken while the viewer is still open, before SALIR closes it; the image
            // is saved after VerRecibo returns.
            imagen = acuse->grab().toImage();
            auto* certificado = acuse->findChild<QWidget*>("CERTIFICADO");
            const QRect area(certificado->mapTo(acuse, QPoint(0, 0)), certificado->size());
            EXPECT_GT(area.width(), 500);
            EXPECT_GT(area.height(), 500);
            // Ink in the heading band, in the band of the twelve values and in the closing note;
            // white paper in the margin.
            const int alto = area.height();
            // Each band is an eighth of the certificate's height, starting at 0, 35% and 85% of
            // it. For an 800-pixel certificate these are rows 0–99, 280–379 and 680–779 below its
            // top, and each must hold more than 200 dark pixels.
            for (const double desde : {0.0, 0.35, 0.85}) {
                const QRect franja(area.left(), area.top() + static_cast<int>(desde * alto),
                                   area.width(), alto / 8);
                EXPECT_GT(Tinta(imagen, franja), 200) << desde;
            }
            // Three pixels in from the certificate's left edge, halfway down, must be pure white.
            EXPECT_EQ(imagen.pixel(area.left() + 3, area.center().y()), QColor(Qt::white).rgb());
            QTest::mouseClick(acuse->findChild<QPushButton*>("SALIR"), Qt::LeftButton);
        });
    ASSERT_EQ(vistos.size(), 1u);
    EXPECT_EQ(vistos[0].titulo, "Acuse de Recibo");
    // The image is saved in the build directory so the drawing can be looked at after the run.
    imagen.save(QString::fromStdString(std::string(TORV_BINARY_DIR) + "/acuserec.png"));
}

TEST(IMP_SELECC, ArchivoPdfAlFinalYElegidaParaLaSesion) {
    // The system default printer is kept so the test can later check that choosing a printer
    // leaves it unchanged.
    const QString predeterminada = QPrinterInfo::defaultPrinterName();
    IMP_SELECC dialogo;
    dialogo.show();
    EXPECT_EQ(dialogo.windowTitle(), "Selección de Impresora");
    auto* lista = dialogo.findChild<QListWidget*>("LISTIMPRE");
    auto* establecer = dialogo.findChild<QPushButton*>("EST_PRED");
    auto* actual = dialogo.findChild<QLabel*>("Label2");
    ASSERT_GE(lista->count(), 1);
    // The last entry must be "Archivo PDF", whatever printers the system lists.
    EXPECT_EQ(lista->item(lista->count() - 1)->text(), "Archivo PDF");
    EXPECT_EQ(actual->text(), render::Impresoras::Actual());
    const int inicial = lista->currentRow();
    ASSERT_GE(inicial, 0);
    // The row selected on opening is the program's current printer, and EST_PRED starts disabled.
    EXPECT_EQ(lista->item(inicial)->text(), actual->text());
    EXPECT_FALSE(establecer->isEnabled());
    // A click on each entry enables EST_PRED exactly when it is not the current printer.
    for (int fila = 0; fila < lista->count(); ++fila) {
        const QRect r = lista->visualItemRect(lista->item(fila));
        // Each click lands on the centre of the item's rectangle inside the viewport, as a user's
        // click would.
        QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, r.center());
        EXPECT_EQ(establecer->isEnabled(), fila != inicial) << fila;
    }
    // Choosing the other end of the list makes it the program's printer, and only the program's.
    const int otra = inicial == lista->count() - 1 ? 0 : lista->count() - 1;
    QTest::mouseClick(lista->viewport(), Qt::LeftButton, {},
                      lista->visualItemRect(lista->item(otra)).center());
    if (otra != inicial) QTest::mouseClick(establecer, Qt::LeftButton);
    EXPECT_EQ(render::Impresoras::Actual(), lista->item(otra)->text());
    EXPECT_EQ(actual->text(), lista->item(otra)->text());
    EXPECT_FALSE(establecer->isEnabled());
    // Setting the program's printer must not change the system default.
    EXPECT_EQ(QPrinterInfo::defaultPrinterName(), predeterminada);
    // A new dialog in the same session opens on the chosen printer.
    IMP_SELECC otro;
    // The choice is kept by render::Impresoras for the session, so a second dialog opens on it.
    EXPECT_EQ(otro.findChild<QLabel*>("Label2")->text(), lista->item(otra)->text());
    EXPECT_EQ(otro.findChild<QListWidget*>("LISTIMPRE")->currentRow(), otra);
    const QImage imagen = dialogo.grab().toImage();
    imagen.save(QString::fromStdString(std::string(TORV_BINARY_DIR) + "/imp_selecc.png"));
    EXPECT_GT(imagen.width(), 300);
    const QRect area(lista->mapTo(&dialogo, QPoint(0, 0)), lista->size());
    // The list area of the grab must show some text.
    EXPECT_GT(Tinta(imagen, area), 50);
}

TEST(IMP_SELECC, SeAbreDesdeElVisorDeRecibos) {
    test::TempDir dir;
    test::WriteFile(dir / "X.REC", Recibo(CodificarTexto("v 150")));
    QStringList entradas;
    const auto vistos = test::ResponderModales(
        [&] { ACUSEREC::VerRecibo(nullptr, dir.path(), dir / "X.REC"); },
        [&](QWidget* modal) {
            // The viewer is answered first, through the last branch; its queued click on
            // SELEC_IMPRE opens the selector, which the timer then sees as the second modal.
            if (auto* selector = qobject_cast<IMP_SELECC*>(modal)) {
                auto* lista = selector->findChild<QListWidget*>("LISTIMPRE");
                for (int i = 0; i < lista->count(); ++i) entradas << lista->item(i)->text();
                QTest::mouseClick(selector->findChild<QPushButton*>("SALIR"), Qt::LeftButton);
                // Back in the receipt viewer, which then closes.
                QWidget* acuse = selector->parentWidget();
                QTimer::singleShot(0, acuse, [acuse] {
                    QTest::mouseClick(acuse->findChild<QPushButton*>("SALIR"), Qt::LeftButton);
                });
                return;
            }
            // The click is deferred with singleShot, so the responder returns first; the
            // selector's loop then runs outside the timer's call, where the timer can still see
            // the window.
            QTimer::singleShot(0, modal, [modal] {
                QTest::mouseClick(modal->findChild<QPushButton*>("SELEC_IMPRE"), Qt::LeftButton);
            });
        });
    // Exactly two windows in this order: the viewer, then the selector.
    ASSERT_EQ(vistos.size(), 2u);
    EXPECT_EQ(vistos[0].titulo, "Acuse de Recibo");
    EXPECT_EQ(vistos[1].titulo, "Selección de Impresora");
    ASSERT_FALSE(entradas.isEmpty());
    EXPECT_EQ(entradas.back(), "Archivo PDF");
}

}  // namespace
}  // namespace torv
