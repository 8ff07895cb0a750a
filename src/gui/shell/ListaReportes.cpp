/*
 * Shows the documents of one of five report categories as a tick list and acts on them. Each
 * category pairs a folder under APP with a wildcard pattern. Seleccionar gives these to the
 * C_Listas filler and Refrescar refills the list from them. Habilitar then derives both buttons
 * from the lock flag, the filler's count and its ticked entries. VerReporte picks a viewer from
 * the current file's extension, and Eliminar deletes the ticked files from the filler's folder.
 * Bloquear, called by the work form, disables the frame and the list until long work ends.
 */
#include "gui/shell/ListaReportes.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "base/Interaccion.h"
#include "gui/Controles.h"
#include "gui/Visores.h"
#include "gui/shell/C_Listas.h"
#include "shell/HojaDeCalculo.h"
#include "transfer/Recepcion.h"

namespace torv::gui {
namespace {

// The fields are, in order: the radio caption, the list frame title, the subfolder under APP, the
// pattern given to the filler, and the caption of VERREPORT.
struct Categoria {
    const char* caption;
    const char* titulo;
    const char* carpeta;
    const char* patron;
    const char* ver;
};

// The index is both the number in VISTA_i and the argument of Seleccionar, so reordering the
// entries renumbers the categories.
constexpr Categoria kCategorias[5] = {
    {"DDJJ Ok", " Declaraciones Juradas Ok ", "REPORTES_OK", "??????_NV????_????_??.DJ",
     "Ver DDJJ"},
    {"Envíos", " Archivos para Enviar ", "ENVIOS", "??????_????_??????_??.ZIP", "Enviar"},
    {"Errores", " Reportes de Errores ", "REPORTES_ERR", "??????_*.ERR", "Ver Reporte"},
    {"Recibos", " Constancias de Recepción", "RECIBOS", "??????_????_??????_??.REC", "Ver Recibo"},
    {"Excel", " Reportes Conceptos Excel ", "REPORTES_REMUN", "??????_NV????_????_??.XLS",
     "Ver Pl Excel"},
};

}  // namespace

ListaReportes::ListaReportes(std::filesystem::path app, Interaccion& ui, QWidget* padre)
    : QWidget(padre), app_(std::move(app)), ui_(ui) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    frame_botones_ = new QGroupBox(" Reportes ", this);
    Nombrar(frame_botones_, "FRAME_BOTONES", "Reportes");
    auto* botones = new QVBoxLayout(frame_botones_);
    for (int i = 0; i < 5; ++i) {
        auto* boton = new QRadioButton(QString::fromUtf8(kCategorias[i].caption), frame_botones_);
        Nombrar(boton, QString("VISTA_%1").arg(i), boton->text());
        // `i` is captured by value, so each radio button selects its own category.
        connect(boton, &QRadioButton::clicked, this, [this, i] { Seleccionar(i); });
        botones->addWidget(boton);
        vista_botones_[i] = boton;
    }
    botones->addStretch();
    ej_sal_txt_ = Boton(frame_botones_, "EJ_SAL_TXT", "Generar Salario.txt");
    // The button only forwards to the GenerarSalario signal; the work form runs the export.
    connect(ej_sal_txt_, &QPushButton::clicked, this, &ListaReportes::GenerarSalario);
    botones->addWidget(ej_sal_txt_);
    layout->addWidget(frame_botones_);

    frame4_ = new QGroupBox(this);
    frame4_->setObjectName("FRAME4");
    auto* lista_layout = new QVBoxLayout(frame4_);
    lista_ = new QListWidget(frame4_);
    Nombrar(lista_, "LISTAREPORT", "Tilde para Eliminar");
    lista_->setToolTip("Tilde para Eliminar ");
    lista_->setMinimumHeight(150);
    // Ticking or unticking an entry fires itemChanged, so ELIMINAR follows the ticks.
    connect(lista_, &QListWidget::itemChanged, this, &ListaReportes::Habilitar);
    // Activating an entry opens it exactly as VERREPORT does.
    connect(lista_, &QListWidget::itemActivated, this, &ListaReportes::VerReporte);
    lista_layout->addWidget(lista_);
    auto* acciones = new QHBoxLayout;
    verreport_ = Boton(frame4_, "VERREPORT", kCategorias[0].ver);
    eliminar_ = Boton(frame4_, "ELIMINAR", "Eliminar");
    connect(verreport_, &QPushButton::clicked, this, &ListaReportes::VerReporte);
    connect(eliminar_, &QPushButton::clicked, this, &ListaReportes::Eliminar);
    acciones->addWidget(verreport_);
    acciones->addStretch();
    acciones->addWidget(eliminar_);
    lista_layout->addLayout(acciones);
    layout->addWidget(frame4_, 1);

    filler_ = std::make_unique<C_Listas>(lista_, ui_);
    // Habilitar runs once so that both buttons start consistent with the filler before any
    // category is chosen.
    Habilitar();
}

ListaReportes::~ListaReportes() = default;

void ListaReportes::Seleccionar(int i) {
    // An index outside 0..4 is ignored, and the previous category stays.
    if (i < 0 || i > 4) return;
    vista_ = i;
    const Categoria& c = kCategorias[i];
    // The radio mark is checked here as well, so a call from code moves it just as a click does.
    vista_botones_[i]->setChecked(true);
    frame4_->setTitle(QString::fromUtf8(c.titulo));
    // The titles carry padding spaces, so " Reportes de Errores " becomes the accessible name
    // "Reportes de Errores".
    frame4_->setAccessibleName(frame4_->title().trimmed());
    filler_->Sendero = app_ / c.carpeta;
    filler_->Patron = c.patron;
    verreport_->setText(QString::fromUtf8(c.ver));
    verreport_->setAccessibleName(verreport_->text());
    Refrescar();
}

void ListaReportes::Refrescar() {
    // Signals are blocked so that adding items does not call Habilitar once per item. Habilitar
    // runs a single time after the refill.
    const QSignalBlocker quieto(lista_);
    filler_->Refresh_D();
    Habilitar();
}

void ListaReportes::Bloquear(bool bloqueado) {
    bloqueado_ = bloqueado;
    frame_botones_->setEnabled(!bloqueado);
    lista_->setEnabled(!bloqueado);
    Habilitar();
}

void ListaReportes::Habilitar() {
    verreport_->setEnabled(!bloqueado_ && filler_->CANTIDAD() > 0);
    eliminar_->setEnabled(!bloqueado_ && !filler_->Marcados().isEmpty());
}

void ListaReportes::VerReporte() {
    // Nothing opens while the form is locked, while the list is empty, or without a current entry.
    if (bloqueado_ || filler_->CANTIDAD() == 0 || lista_->currentItem() == nullptr) return;
    const std::string nombre = lista_->currentItem()->text().toStdString();
    const auto contiene = [&nombre](const char* texto) {
        return nombre.find(texto) != std::string::npos;
    };
    // The extension is found by substring rather than by ending, and the tests run in this order.
    // Any name with none of the four extensions is taken as a concept workbook in REPORTES_REMUN.
    if (contiene(".DJ")) {
        ui_.MostrarReporte(app_ / "REPORTES_OK" / nombre);
    } else if (contiene(".ZIP")) {
        Visores::Transferir(window(), app_, app_ / "ENVIOS" / nombre);
    } else if (contiene(".REC")) {
        torv::VerRecibo(app_ / "RECIBOS" / nombre, ui_);
    } else if (contiene(".ERR")) {
        ui_.VerArchivo(app_ / "REPORTES_ERR" / nombre, nombre, 86, false);
    } else if (!hoja_disponible_ || !AbrirPlanilla(app_ / "REPORTES_REMUN" / nombre)) {
        ui_.Mensaje("Deberá ir a la carpeta :\r" + (app_ / "REPORTES_REMUN").string() +
                        "\ry completar el archivo " + nombre + "\rantes de adicionar a ZIP",
                    " ATENCION", Icono::Ninguno, Botones::Aceptar);
    }
}

void ListaReportes::Eliminar() {
    const QStringList marcados = filler_->Marcados();
    if (marcados.isEmpty()) return;
    // The wording follows the count: three ticks give "DESEA ELIMINAR LOS 3 ARCHIVOS
    // SELECCIONADOS".
    const std::string pregunta =
        "DESEA ELIMINAR " + (marcados.size() == 1 ? std::string("EL ARCHIVO SELECCIONADO")
                                                  : "LOS " + std::to_string(marcados.size()) +
                                                        " ARCHIVOS SELECCIONADOS");
    if (ui_.Mensaje(pregunta, " ELIMINAR", Icono::Pregunta, Botones::AceptarCancelar) !=
        Respuesta::Aceptar) {
        return;
    }
    for (const QString& nombre : marcados) {
        std::error_code ec;
        // The error_code overload reports a failure in `ec` instead of throwing. Names are
        // resolved in the filler's current folder.
        std::filesystem::remove(filler_->Sendero / nombre.toStdString(), ec);
        if (ec) {
            ui_.Mensaje(
                "NO SE PUDO ELIMINAR EL ARCHIVO " + nombre.toStdString() + "\r" + ec.message(),
                " ERROR", Icono::Critico, Botones::Aceptar);
            // Deletion stops at the first failure: files removed before it stay removed, and the
            // rest are left in place.
            break;
        }
    }
    // The list is refreshed even after a failure, so it shows the files that remain.
    Refrescar();
}

}  // namespace torv::gui
