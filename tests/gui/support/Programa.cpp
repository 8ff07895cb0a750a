/*
 * Sets up a desktop program on a fresh application folder for a test, starts its frame with the
 * start-up dialogs answered by a responder, and chooses folders in Dir1 with a highlight and an
 * Enter key.
 */
#include "Programa.h"

#include <QAbstractItemView>
#include <QFileSystemModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <QTreeView>
#include <stdexcept>

#include "gui/Aplicacion.h"
#include "shell/Companion.h"
#include "shell/Empleador.h"

namespace torv::test {

Programa::Programa(bool empleador) {
    std::string error;
    // A failed companion install throws with the installer's message, so a test does not go on
    // with an incomplete folder.
    if (!InstalarCompanion(app(), error)) throw std::runtime_error(error);
    WriteFile(app() / "TORV.INI", "[internet]\nfecha_url =\n");
    opciones_.agentes = 8;
    // 8 agents and 35 lines: four lines for each agent plus three more.
    opciones_.lineas = 8 * 4 + 3;
    opciones_.semilla = 5;
    if (empleador) GrabarEmpleador(app(), gen::EmpleadorDe(opciones_));
}

Programa::~Programa() = default;

void RespuestasDeInicio(Respondedor& respondedor, const QString& fecha) {
    // The about box is closed by a Space key and the date dialog accepted with the given date.
    respondedor.Ventana("ACERCA_DE", [](QWidget* w) { QTest::keyClick(w, Qt::Key_Space); });
    respondedor.Ventana("FRM_FINTERNET", [fecha](QWidget* w) {
        auto* caja = w->findChild<QLineEdit*>("TXT_FECHA");
        caja->setText(fecha);
        Pulsar(w, "Aceptar");
    });
}

bool Programa::Iniciar(Respondedor& respondedor, const QString& fecha) {
    // Each call makes a new frame, replacing any earlier one; the answers are registered before
    // Iniciar because start-up opens both dialogs itself.
    ventana_ = std::make_unique<gui::principal>(app(), gui::RegionalDelSistema());
    ventana_->show();
    RespuestasDeInicio(respondedor, fecha);
    return ventana_->Iniciar();
}

void Programa::ElegirCarpeta(const std::filesystem::path& carpeta) {
    auto* dir1 = Control<QTreeView>("Dir1");
    auto* modelo = qobject_cast<QFileSystemModel*>(dir1->model());
    const QModelIndex indice = modelo->index(QString::fromStdString(carpeta.string()));
    dir1->setFocus();
    dir1->setCurrentIndex(indice);
    // Focus on Dir1 sends the Return key to it, and Return is what chooses the highlighted folder.
    QTest::keyClick(dir1, Qt::Key_Return);
}

}  // namespace torv::test
