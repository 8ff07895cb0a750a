// The work form's actions: start-up values, the folder and mode choice, the verification run,
// the text conversion, the salary export and the lock of long work.

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <exception>

#include "base/Interaccion.h"
#include "base/ValorNumerico.h"
#include "declaration/GenerarSalarioTXT.h"
#include "gui/CajaTexto.h"
#include "gui/dialogs/INFO.h"
#include "gui/shell/INICIAL.h"
#include "gui/shell/ListaReportes.h"
#include "gui/shell/SeleccionCarpeta.h"
#include "import/PegarTXT.h"
#include "shell/Verificacion.h"

namespace torv::gui {
namespace {

// Bloquear restores this title when the form unlocks. While the form is locked, the frame shows
// "Procesando Información" in red instead.
const QString kTituloFrame2 = "Ingreso de Datos, Verificación y Generación de Declaración Jurada";

}  // namespace

void INICIAL::MostrarEmpleador(const Empleador& empleador) {
    codemp_->setText(QString::fromStdString(empleador.codigo));
    nomemp_->setText(QString::fromStdString(empleador.nombre));
    // An empty CUIT leaves the label blank, so FormatoCuit is only ever given a non-empty value.
    nucuit_->setText(empleador.cuit.empty() ? QString()
                                            : QString::fromStdString(FormatoCuit(empleador.cuit)));
    // This is called only after the three labels hold the new employer, because it receives this
    // whole form.
    RecalcularIOMASINO(*this);
}

void INICIAL::Preparar() {
    carpeta_->MostrarCarpeta(app_);
    // Start-up is in table mode, so PEGARTXT stays off until CambiarModo switches to text input.
    pegartxt_->setEnabled(false);
    set_VISTA(0);
}

void INICIAL::VerificarCarpeta(const std::filesystem::path& carpeta) {
    // VERIFICA is pressed only when the folder could be shown; otherwise MostrarCarpeta has
    // already shown the error. click() does nothing while the button is disabled, for example in
    // text mode.
    if (carpeta_->MostrarCarpeta(carpeta)) verifica_->click();
}

void INICIAL::LimpiarCampos() {
    LimpiarEntradas(*this);
    dvdor_->clear();
    MostrarDvdor(false);
}

void INICIAL::MostrarDvdor(bool visible) {
    dvdor_visible_ = visible;
    dvdor_->setVisible(visible);
    tdvdor_->setVisible(visible);
}

void INICIAL::ActualizarID(int i) {
    const QString texto = text1_[static_cast<std::size_t>(i)]->text();
    // The marker shows for an empty box or a value of 0: "" and "0" show it, while "12" hides it.
    id_[static_cast<std::size_t>(i)]->setVisible(texto.isEmpty() ||
                                                 ValorNumerico(texto.toStdString()) == 0);
}

void INICIAL::CambiarModo() {
    // The mode cannot change while a conversion or verification is running.
    if (ocupado_) return;
    modo_texto_ = !modo_texto_;
    carpeta_->ModoTexto(modo_texto_);
    capttxt_->setText(modo_texto_ ? "Volver a Modalidad DBF" : "Capturar desde Arch TXT");
    capttxt_->setAccessibleName(capttxt_->text());
    pegartxt_->setEnabled(modo_texto_);
    // Exactly one of PEGARTXT and VERIFICA is enabled, depending on the mode.
    verifica_->setEnabled(!modo_texto_);
}

void INICIAL::Verificar() {
    if (ocupado_ || modo_texto_) return;
    // The markers are hidden before the run and shown again from the result only when the control
    // fails.
    for (QLabel* id : id_) id->setVisible(false);
    DatosPantalla pantalla;
    pantalla.archivos_en_lista = carpeta_->ArchivosEnLista();
    // A negative count means the folder could not be read. ArchivosEnLista has already shown the
    // message, so no run starts.
    if (pantalla.archivos_en_lista < 0) return;
    pantalla.fecha_servidor = FECSERV().toStdString();
    Verificacion v;
    Trabajar([&] {
        // The callback lets the engine lock the form only when it decides to. It never unlocks;
        // Trabajar does that when the work returns or throws, and then `v` keeps its default
        // value.
        v = EjecutarVerificacion(*this, ui_, app_, pantalla, regional_, [this](bool bloquear) {
            if (bloquear) Bloquear(true);
        });
    });
    if (!v.control.ok) {
        id_[0]->setVisible(v.control.id_visible[0]);
        id_[1]->setVisible(v.control.id_visible[1]);
    }
    // Focus moves to the control the result names so that the user can correct it; Foco::Ninguno
    // leaves focus where it is.
    switch (v.control.foco) {
        case Foco::Carpetas:
            carpeta_->ListaCarpetas()->setFocus();
            break;
        case Foco::NumeroDJ:
            text1_[0]->setFocus();
            break;
        case Foco::NumeroDJMes:
            text1_[1]->setFocus();
            break;
        case Foco::Mes:
            text1_[2]->setFocus();
            break;
        case Foco::Anio:
            text1_[3]->setFocus();
            break;
        case Foco::Verificador:
            dvdor_->setFocus();
            break;
        case Foco::Ninguno:
            break;
    }
}

void INICIAL::PegarTxt() {
    if (ocupado_ || !modo_texto_) return;
    const std::string seleccion = carpeta_->Seleccionados();
    ResultadoPegado r;
    Trabajar([&] {
        // Unlike Verificar, the conversion locks the form before it starts.
        Bloquear(true);
        r = PegarTXT(app_, *this, ui_, seleccion);
    });
    // The converted tables are verified next: the form goes back to table input, in
    // TABLAS_TRANSFER.
    if (r.estado == ResultadoPegado::Estado::Convertido) CambiarModo();
}

void INICIAL::GenerarSalario() {
    if (ocupado_) return;
    Trabajar([this] {
        Bloquear(true);
        EjecutarSalarioTXT(app_, *this, ui_);
    });
}

void INICIAL::MostrarInfo() {
    // The dialog is modal, and exec blocks until it closes.
    INFO info(app_, this);
    info.exec();
}

void INICIAL::Trabajar(const std::function<void()>& trabajo) {
    // ocupado_ is set first, so clicks that processEvents delivers during the work return early
    // from each action. The cancel flag is reset so that an old request cannot stop the new run.
    ocupado_ = true;
    cancelacion_ = false;
    try {
        trabajo();
    } catch (const std::exception& error) {
        ui_.Mensaje(std::string("SE PRODUJO UN ERROR INESPERADO\r") + error.what(), " ERROR",
                    Icono::Critico, Botones::Aceptar);
    }
    // The form unlocks before ocupado_ clears and TrabajoTerminado is emitted, as that signal
    // promises.
    Bloquear(false);
    ocupado_ = false;
    emit TrabajoTerminado();
}

void INICIAL::Bloquear(bool bloqueado) {
    // Repeated calls with the same state do nothing, so Bloqueado is emitted only on a change.
    if (bloqueado == bloqueado_) return;
    bloqueado_ = bloqueado;
    frame2_->setTitle(bloqueado ? "Procesando Información" : kTituloFrame2);
    frame2_->setStyleSheet(bloqueado ? "QGroupBox#Frame2::title { color: rgb(192, 0, 0); }" : "");
    carpeta_->setEnabled(!bloqueado);
    capttxt_->setEnabled(!bloqueado);
    // The mode decides which of PEGARTXT and VERIFICA comes back when the form unlocks.
    pegartxt_->setEnabled(!bloqueado && modo_texto_);
    verifica_->setEnabled(!bloqueado && !modo_texto_);
    for (auto* caja : text1_) caja->setEnabled(!bloqueado);
    tliq_->setEnabled(!bloqueado);
    tdecj_->setEnabled(!bloqueado);
    dvdor_->setEnabled(!bloqueado);
    cons_m_u_->setEnabled(!bloqueado);
    c_info_->setEnabled(!bloqueado);
    reportes_->Bloquear(bloqueado);
    // Cancelar is the inverse of the other controls: it is enabled only while the form is locked.
    cancelar_->setEnabled(bloqueado);
    barra_->setVisible(bloqueado);
    // The progress texts are cleared on unlock so that the next run starts blank.
    if (!bloqueado) {
        leyenda_->clear();
        totalrg_->clear();
        cuentarg_->clear();
    }
    emit Bloqueado(bloqueado);
}

void INICIAL::set_LEYENDA_SUCESOS(const std::string& texto) {
    leyenda_->setText(QString::fromStdString(texto));
}

void INICIAL::set_TOTALRG(const std::string& texto) {
    totalrg_->setText(QString::fromStdString(texto));
}

void INICIAL::set_CUENTARG(const std::string& texto) {
    cuentarg_->setText(QString::fromStdString(texto));
    // Events are handled after each record count, so the progress repaints and Cancelar can set
    // the cancel flag mid-loop.
    QApplication::processEvents();
}

void INICIAL::AtenderEventos() {
    QApplication::processEvents();
}

}  // namespace torv::gui
