// The transfer dialog against pyftpdlib on 127.0.0.1: a full send with its live status lines,
// progress in bytes and receipt; the refusals that make no connection; a version mismatch on the
// server; an upload cancelled with "Cancelar"; the disk copy over an existing file; the web
// route's path on the clipboard. The FTP account comes from TORV.INI and is never shown.

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include "Respondedor.h"
#include "base/FormularioCampos.h"
#include "core/transfer/EntornoFtp.h"
#include "core/transfer/ServidorPrueba.h"
#include "gui/viewers/TRANSFER.h"

namespace torv::test {
namespace {

using gui::TRANSFER;

// The receipt name the send must leave under RECIBOS; HayRecibo looks for exactly this file.
constexpr const char* kRecibo = "P40101_AB12_122026_ON.REC";

// Esperar must report success within 60 s, and any recorded failures are joined into the assertion
// message.
void EsperarLimpio(Respondedor& r) {
    EXPECT_TRUE(r.Esperar(60000));
    EXPECT_TRUE(r.Fallas().isEmpty()) << r.Fallas().join("\n").toStdString();
}

// Keeps the status lines in display order, which the step-sequence check in the full send relies
// on.
QStringList Estados(const TRANSFER& dialogo) {
    QStringList lineas;
    auto* lista = dialogo.findChild<QListWidget*>("ESTADO");
    for (int i = 0; i < lista->count(); ++i) lineas << lista->item(i)->text();
    return lineas;
}

// Matches by substring, so a line counts even when it carries text around the searched phrase.
bool Contiene(const QStringList& lineas, const QString& texto) {
    for (const QString& l : lineas) {
        if (l.contains(texto)) return true;
    }
    return false;
}

// Every text the dialog shows, its status lines included, and every box answered.
QString TodoLoMostrado(const TRANSFER& dialogo, const Respondedor& r) {
    // Gathers status lines, responder-seen texts and every label into one string, so one search
    // can prove the FTP user and password never appeared.
    QStringList textos = Estados(dialogo) + r.Vistos();
    for (const QLabel* l : dialogo.findChildren<QLabel*>()) textos << l->text();
    return textos.join("\n");
}

class Transfer : public ::testing::Test {
protected:
    // The employer name has an Ñ, so non-ASCII text goes through the dialog. Appending an empty
    // component gives the destination directory a trailing separator; the disk-copy question shows
    // that directory uppercased.
    void SetUp() override {
        formulario.nomemp = "MUNICIPALIDAD DE PEÑA";
        formulario.directorio = (destino.path() / "").string();
    }

    // The server must start first, because the INI can only be written once its port is known.
    void Conectar(std::vector<std::string> opciones = {}) {
        servidor = std::make_unique<ServidorPrueba>("servidor_ftp.py",
                                                    e.ArgumentosServidor(std::move(opciones)));
        e.EscribirIni(servidor->puerto());
    }

    // Each call builds a fresh dialog and shows it; the frame visibility checks only mean
    // something on a shown widget.
    std::unique_ptr<TRANSFER> Dialogo() {
        auto d =
            std::make_unique<TRANSFER>(e.app.path(), kPaquete, formulario, Regional::Argentina());
        d->show();
        return d;
    }

    // Reads the package size at call time, so it must run after CrearPaquete has written the
    // package.
    QString Pregunta() const {
        return "SE TRANSFERIRAN " + QString::number(std::filesystem::file_size(e.Paquete())) +
               " BYTES";
    }

    bool HayRecibo() const { return std::filesystem::exists(e.app / "RECIBOS" / kRecibo); }
    bool EnServidor() const { return std::filesystem::exists(e.raiz / "TORVTRF" / kPaquete); }

    EntornoFtp e;
    TempDir destino;
    FormularioCampos formulario;
    std::unique_ptr<ServidorPrueba> servidor;
    Respondedor r;
};

TEST_F(Transfer, AFullSendShowsEveryStepUploadsThePackageAndOpensTheReceipt) {
    Conectar();
    CrearPaquete(e.Paquete(), MiembrosCompletos(), true, 300000);
    auto d = Dialogo();
    EXPECT_EQ(d->findChild<QLabel*>("ARCHIZIP")->text(), kPaquete);
    // All expected boxes and windows are registered before the click, because the click runs the
    // whole send, modal boxes included.
    r.Mensaje(" TRANSFER", Pregunta());
    r.Mensaje(" OK", "SE HA GENERADO LA CONSTANCIA DE RECEPCION\nCON EL NOMBRE " +
                         QString(kRecibo) + " EN 'RECIBOS'");
    r.Ventana("ACUSEREC", [](QWidget* w) { Pulsar(w, "Salir"); });
    r.Mensaje("TORV", "Desconectado del Servidor");
    d->findChild<QPushButton*>("VIAFTP")->click();
    EsperarLimpio(r);

    EXPECT_EQ(ReadFile(e.raiz / "TORVTRF" / kPaquete), ReadFile(e.Paquete()));
    EXPECT_TRUE(HayRecibo());
    const QStringList estados = Estados(*d);
    const char* const pasos[] = {
        "...Intentando conectar a: 127.0.0.1",  "Conectado a: 127.0.0.1",
        "Verificando la versión del programa",  "Buscando envíos similares",
        "Enviando P40101_AB12_122026_ON.ZIP",   "Recibido completo en el servidor",
        "Generando la constancia de recepción", "Desconectado del Servidor"};
    // Checks that the steps appear in order. Each search starts where the previous step was found;
    // a missing step leaves i at the end, so it fails, and every later step then fails too.
    qsizetype desde = 0;
    for (const char* paso : pasos) {
        qsizetype i = desde;
        while (i < estados.size() && !estados[i].contains(paso)) ++i;
        EXPECT_LT(i, estados.size()) << paso << "\n" << estados.join("\n").toStdString();
        desde = i;
    }
    auto* progreso = d->findChild<QProgressBar*>("PROGRESO");
    // The progress bar counts bytes: its maximum is the package size and it ends full.
    EXPECT_EQ(progreso->maximum(), static_cast<int>(std::filesystem::file_size(e.Paquete())));
    EXPECT_EQ(progreso->value(), progreso->maximum());
    // Cancelar is disabled again once the send has finished.
    EXPECT_FALSE(d->findChild<QPushButton*>("CANCELAR")->isEnabled());
    const QString mostrado = TodoLoMostrado(*d, r);
    // The account comes from TORV.INI; no status line, label or box may show the password or the
    // user.
    EXPECT_FALSE(mostrado.contains(kClavePrueba));
    EXPECT_FALSE(mostrado.contains(kUsuarioPrueba));
}

TEST_F(Transfer, RefusalsBeforeConnectingMakeNoConnection) {
    struct Caso {
        const char* nombre;
        // Passed to CrearPaquete; the case with false is the one refused as an older version.
        bool marca;
        std::function<void(Respondedor&, const QString&)> respuestas;
    };
    const Caso casos[] = {
        {"paquete de una version anterior", false,
         [](Respondedor& rr, const QString&) {
             rr.Mensaje(" ERROR",
                        "ARCHIVO GENERADO CON VERSIONES ANTERIORES. NO SE PUEDE TRANSFERIR");
         }},
        {"cancelar la pregunta del tamaño", true,
         [](Respondedor& rr, const QString& pregunta) {
             rr.Mensaje(" TRANSFER", pregunta, "Cancelar");
         }},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        // Nobody listens on the configured port: a connection attempt would show its failure.
        e.EscribirIni(PuertoLibre());
        CrearPaquete(e.Paquete(), MiembrosCompletos(), caso.marca);
        auto d = Dialogo();
        // Expectations are registered on the fixture's single Respondedor before each click.
        caso.respuestas(r, Pregunta());
        d->findChild<QPushButton*>("VIAFTP")->click();
        EsperarLimpio(r);
        // An empty status list proves no connection was attempted; an attempt on the unused port
        // would have logged its failure.
        EXPECT_TRUE(Estados(*d).isEmpty()) << Estados(*d).join("\n").toStdString();
        EXPECT_FALSE(HayRecibo());
    }
}

TEST_F(Transfer, AVersionMismatchOnTheServerStopsBeforeTheUpload) {
    // Swaps the server's version marker for an older one, so the check fails after connecting and
    // before any upload.
    std::filesystem::remove(e.raiz / "TORVTRF" / "VERSION" / "TORV DDJJ v 150.REF");
    WriteFile(e.raiz.path() / "TORVTRF" / "VERSION" / "TORV DDJJ v 140.REF", "");
    Conectar();
    CrearPaquete(e.Paquete(), MiembrosCompletos(), true);
    auto d = Dialogo();
    r.Mensaje(" TRANSFER", Pregunta());
    r.Mensaje("ERROR", "ERROR EN VERSION. NO SE PUEDE TRANSFERIR");
    r.Mensaje("TORV", "Desconectado del Servidor");
    d->findChild<QPushButton*>("VIAFTP")->click();
    EsperarLimpio(r);
    EXPECT_FALSE(EnServidor());
    EXPECT_FALSE(HayRecibo());
    // Shows that the connection was made, so the stop came from the server-side version check.
    EXPECT_TRUE(Contiene(Estados(*d), "Conectado a: 127.0.0.1"));
}

TEST_F(Transfer, ACancelledUploadLeavesNoReceiptAndTellsTheUser) {
    Conectar();
    // A 6 MiB package keeps the upload running long enough for the timer to find Cancelar enabled.
    CrearPaquete(e.Paquete(), MiembrosCompletos(), true, 6 * 1024 * 1024);
    auto d = Dialogo();
    auto* cancelar = d->findChild<QPushButton*>("CANCELAR");
    EXPECT_FALSE(cancelar->isEnabled());
    // The user presses "Cancelar" as soon as the upload offers it.
    QTimer usuario;
    // A zero-interval timer fires on every event loop pass, including inside modal loops and
    // during the upload. It clicks Cancelar as soon as the dialog enables it.
    QObject::connect(&usuario, &QTimer::timeout, [cancelar] {
        if (cancelar->isEnabled()) cancelar->click();
    });
    usuario.start(0);
    r.Mensaje(" TRANSFER", Pregunta());
    r.Mensaje(" ATENCION",
              "ENVIO CANCELADO. EL ARCHIVO " + QString(kPaquete) + " NO FUE TRANSFERIDO");
    r.Mensaje("TORV", "Desconectado del Servidor");
    d->findChild<QPushButton*>("VIAFTP")->click();
    EsperarLimpio(r);
    usuario.stop();
    EXPECT_FALSE(HayRecibo());
    EXPECT_FALSE(EnServidor());
    EXPECT_TRUE(Contiene(Estados(*d), "Envío cancelado por el usuario"));
    // A progress value below the package size confirms the upload stopped part way.
    EXPECT_LT(d->findChild<QProgressBar*>("PROGRESO")->value(),
              static_cast<int>(std::filesystem::file_size(e.Paquete())));
}

TEST_F(Transfer, ADiskCopyOverAnExistingFileAskedTwiceKeepsOrReplacesIt) {
    CrearPaquete(e.Paquete(), MiembrosCompletos(), true);
    const auto copia = destino / kPaquete;
    // The first pass declines the overwrite and the second accepts it. Each pass rewrites the old
    // copy first, so both start from the same state.
    for (const bool reemplazar : {false, true}) {
        SCOPED_TRACE(reemplazar ? "reemplazar" : "cancelar");
        WriteFile(copia, "copia anterior");
        auto d = Dialogo();
        auto* frame2 = d->findChild<QFrame*>("Frame2");
        // Frame2 stays hidden until UNIDISK opens it and must close again after the copy attempt.
        EXPECT_FALSE(frame2->isVisible());
        d->findChild<QPushButton*>("UNIDISK")->click();
        EXPECT_TRUE(frame2->isVisible());
        const QString pregunta =
            "SE COPIARA EL ARCHIVO :\n'" + QString(kPaquete) + "'\nAL DISPOSITIVO :\n'" +
            QString::fromStdString(formulario.directorio).toUpper() + "'\nCON UN TAMAÑO DE " +
            QString::number(std::filesystem::file_size(e.Paquete())) +
            " BYTES\n\nPARA CAMBIAR PRESIONE CANCELAR Y SELECCIONE UNIDAD o CARPETA DEL "
            "CUADRO\n'ORIGEN DE DATOS A VALIDAR'";
        r.Mensaje(" Copia a Dispositivo", pregunta);
        r.Mensaje(" YA EXISTE", "DICHO ARCHIVO EXISTE. DESEA SOBREESCRIBIR",
                  reemplazar ? "Aceptar" : "Cancelar");
        // The success box is expected only when the user accepted the overwrite.
        if (reemplazar) r.Mensaje("TORV", "ARCHIVO COPIADO OK");
        d->findChild<QPushButton*>("COPIADISK")->click();
        EsperarLimpio(r);
        EXPECT_FALSE(frame2->isVisible());
        EXPECT_EQ(ReadFile(copia), reemplazar ? ReadFile(e.Paquete()) : "copia anterior");
        // Exactly one entry in the destination means the copy left no other file beside the
        // target.
        int archivos = 0;
        for (const auto& entrada : std::filesystem::directory_iterator(destino.path())) {
            (void)entrada;
            ++archivos;
        }
        EXPECT_EQ(archivos, 1);
    }
}

TEST_F(Transfer, TheWebRoutePutsThePackagesRealPathOnTheClipboard) {
    CrearPaquete(e.Paquete(), MiembrosCompletos(), true);
    auto d = Dialogo();
    auto* frame3 = d->findChild<QFrame*>("Frame3");
    d->findChild<QPushButton*>("DEINTERES")->click();
    EXPECT_TRUE(frame3->isVisible());
    // SSCOPIAR only closes the frame; the clipboard is then set to something else so the final
    // check proves COPIAR wrote the path.
    d->findChild<QPushButton*>("SSCOPIAR")->click();
    EXPECT_FALSE(frame3->isVisible());
    QApplication::clipboard()->setText("otra cosa");
    d->findChild<QPushButton*>("DEINTERES")->click();
    d->findChild<QPushButton*>("COPIAR")->click();
    EXPECT_FALSE(frame3->isVisible());
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(), e.Paquete().string());
    // This route must not raise any message box.
    EXPECT_TRUE(r.Vistos().isEmpty());
}

}  // namespace
}  // namespace torv::test
