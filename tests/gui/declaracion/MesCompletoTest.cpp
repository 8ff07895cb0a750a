// The whole month in the desktop program, as a clerk does it: a generated folder verified, the
// declaration viewer that opens after the clean run, the pension sheet adjusted by five cents,
// the declaration added to the package, the package opened from "Envíos" and sent by FTP to a
// local server, and the receipt that opens after the send printed into a PDF whose text holds
// the receipt's twelve values.

#include <gtest/gtest.h>

#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "Programa.h"
#include "Reportes.h"
#include "core/transfer/EntornoFtp.h"
#include "core/transfer/ServidorPrueba.h"
#include "declaration/Paquete.h"
#include "gui/Aplicacion.h"
#include "gui/viewers/VERDECJURADA.h"
#include "render/Impresoras.h"
#include "reports/ModeloRecibo.h"

namespace torv::test {
namespace {

void EsperarLimpio(Respondedor& r) {
    EXPECT_TRUE(r.Esperar(120000));
    EXPECT_TRUE(r.Fallas().isEmpty()) << r.Fallas().join("\n").toStdString();
}

TEST(MesCompleto, DeLaCarpetaVerificadaAlAcuseDeReciboImpreso) {
    ASSERT_TRUE(render::Impresoras::Establecer(render::kArchivoPdf));
    EntornoFtp ftp;
    ServidorPrueba servidor("servidor_ftp.py", ftp.ArgumentosServidor());
    Programa p;
    WriteFile(p.app() / "TORV.INI",
              "[internet]\nfecha_url =\n[ftp]\nservidor = 127.0.0.1\n"
              "puerto = " +
                  std::to_string(servidor.puerto()) + "\nusuario = " + kUsuarioPrueba +
                  "\nclave = " + kClavePrueba + "\ntls = no\n");
    Respondedor r;
    ASSERT_TRUE(p.Iniciar(r));
    EsperarLimpio(r);

    // 1. Verify a generated folder.
    const auto entrada = p.dir() / "ENTRADA";
    gen::GenerarCarpeta(entrada, p.opciones(), gen::Formato::Dbf);
    p.ElegirCarpeta(entrada);
    QTest::keyClicks(p.Control<QLineEdit>("text1_0"), "1");
    QTest::keyClicks(p.Control<QLineEdit>("text1_1"), "1");
    r.Ventana("RESUMENLC", [](QWidget* w) { Pulsar(w, "Aceptar"); });
    r.Mensaje(" OK", "PROCESO TERMINADO");

    // 2. The viewer opens; the pension sheet is adjusted by 0.05. 3. Added to the package.
    double calculado = 0;
    std::string total_ajustado, total_esperado;
    r.Ventana("VERDECJURADA", [&](QWidget* w) {
        auto* visor = qobject_cast<gui::VERDECJURADA*>(w);
        visor->findChild<QListWidget*>("HOJAS")->setCurrentRow(1);
        calculado = visor->Hojas().Hojas().at(1).total_patronal;
        visor->findChild<QPushButton*>("DIFAPORTES")->click();
        const HojaDeclaracion& pension = visor->Hojas().Hojas().at(1);
        total_ajustado = pension.Campo("TOTAPPATGR")->texto;
        total_esperado = gui::RegionalDelSistema().Agrupado(calculado + 0.05, 2);
        visor->findChild<QPushButton*>("ADDZIP")->click();
        Pulsar(w, "Salir");
    });
    r.Ventana("DIFAPPAT", [&](QWidget* w) {
        QTest::keyClicks(w->findChild<QLineEdit*>("DEC_EMP"),
                         QString::number(calculado + 0.05, 'f', 2));
        w->findChild<QPushButton*>("ACEPTAR")->click();
    });
    r.Mensaje(" GUARDAR", "GUARDA ESTA INFORMACION");
    r.Mensaje(" OK", "INFORMACION ASENTADA");
    r.Mensaje(" ATENCION", "Se incorporará esta información al Archivo :");
    r.Mensaje("", "HECHO");
    p.Control<QPushButton>("VERIFICA")->click();
    EsperarLimpio(r);
    EXPECT_EQ(total_ajustado, total_esperado);

    // 4. The package from "Envíos". 5. Sent by FTP. 6. The receipt. 7. Printed to PDF.
    p.Control<QRadioButton>("VISTA_1")->click();
    auto* lista = p.Control<QListWidget>("LISTAREPORT");
    ASSERT_EQ(lista->count(), 1);
    lista->setCurrentRow(0);
    const std::string paquete = lista->item(0)->text().toStdString();
    const auto local = p.app() / "ENVIOS" / paquete;
    EXPECT_TRUE(VerificarVersionZip(local, Settings::Load(p.app())));
    const auto pdf = p.dir() / "acuse.pdf";
    r.Ventana("TRANSFER", [](QWidget* w) {
        w->findChild<QPushButton*>("VIAFTP")->click();
        Pulsar(w, "&Salir");
    });
    r.Mensaje(" TRANSFER",
              "SE TRANSFERIRAN " + QString::number(std::filesystem::file_size(local)) + " BYTES");
    r.Mensaje(" OK", "SE HA GENERADO LA CONSTANCIA DE RECEPCION");
    r.Ventana("ACUSEREC", [](QWidget* w) {
        w->findChild<QPushButton*>("IMPRIMIR")->click();
        Pulsar(w, "Salir");
    });
    r.Ventana("ARCHIVO_PDF", [pdf](QWidget* w) {
        auto* dialogo = qobject_cast<QFileDialog*>(w);
        dialogo->setDirectory(QString::fromStdString(pdf.parent_path().string()));
        dialogo->findChild<QLineEdit*>("fileNameEdit")
            ->setText(QString::fromStdString(pdf.string()));
        QMetaObject::invokeMethod(dialogo, "accept");
    });
    r.Mensaje(" OK", "IMPRESION ENVIADA A ARCHIVO PDF");
    r.Mensaje("TORV", "Desconectado del Servidor");
    p.Control<QPushButton>("VERREPORT")->click();
    EsperarLimpio(r);

    EXPECT_EQ(ReadFile(ftp.raiz / "TORVTRF" / paquete), ReadFile(local));
    auto recibo = p.app() / "RECIBOS" / paquete;
    recibo.replace_extension(".REC");
    Aviso aviso;
    const auto modelo = LeerModeloRecibo(recibo, aviso);
    ASSERT_TRUE(modelo) << aviso.texto;
    const std::string texto =
        Compactar(RunCommand("pdftotext " + ShellQuote(pdf.string()) + " -").output);
    for (const auto& [etiqueta, valor] : modelo->valores) {
        EXPECT_NE(texto.find(Compactar(valor)), std::string::npos) << etiqueta << ": " << valor;
    }
}

}  // namespace
}  // namespace torv::test
