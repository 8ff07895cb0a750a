/*
 * Builds the work form that the core reads and fills. It holds a header with the help link, the
 * employer box, Frame2 (folder selector, capture buttons, numeric boxes, two drop-down lists and
 * Verificar), the report list, the footer and a hidden exit notice. The accessors turn the
 * controls into std::string values and back, and they are how Visores reads the input folder.
 * Slots such as ActualizarID and MostrarDvdor keep the ID_ warnings and the verifier row in step
 * with the inputs.
 */
#include "gui/shell/INICIAL.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/Interaccion.h"
#include "gui/CajaTexto.h"
#include "gui/Controles.h"
#include "gui/shell/ListaReportes.h"
#include "gui/shell/SeleccionCarpeta.h"
#include "shell/Verificacion.h"

namespace torv::gui {
namespace {

// This text serves both as Frame2's caption and as the name Nombrar gives the form and the frame.
const QString kTituloFrame2 = "Ingreso de Datos, Verificación y Generación de Declaración Jurada";

// Enter in a drop-down list moves the focus to the next control, as a Tab.
class EnterComoTab : public QObject {
public:
    using QObject::QObject;
    // Enter becomes a Tab key press sent to the same control. Returning true swallows the original
    // Enter, and every other event passes through.
    bool eventFilter(QObject* objeto, QEvent* evento) override {
        if (evento->type() == QEvent::KeyPress) {
            const int tecla = static_cast<QKeyEvent*>(evento)->key();
            if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
                QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
                QCoreApplication::sendEvent(objeto, &tab);
                return true;
            }
        }
        return false;
    }
};

// Makes a bold caption enlarged by `aumento` points.
QLabel* Titulo(QWidget* padre, const QString& nombre, const QString& texto, int aumento) {
    auto* label = Etiqueta(padre, nombre, texto);
    QFont f = label->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + aumento);
    label->setFont(f);
    return label;
}

}  // namespace

INICIAL::INICIAL(std::filesystem::path app, Interaccion& ui, Regional regional, QWidget* padre)
    : QWidget(padre), app_(std::move(app)), ui_(ui), regional_(std::move(regional)) {
    // The constructor must run in this order: set_HojaDisponible at the end uses both `sinoffice_`
    // and `reportes_`, and set_IOMASINO uses `iomasino_label_`, so all three must exist first.
    Nombrar(this, "INICIAL", kTituloFrame2);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 8, 10, 8);

    auto* cabecera = new QHBoxLayout;
    auto* label15 = Titulo(this, "Label15", "TORV DD JJ  VERSION 1.5.2", 5);
    label15->setStyleSheet("color: #000080;");
    cabecera->addWidget(label15);
    cabecera->addStretch();
    cons_m_u_ = Boton(this, "CONS_M_U",
                      "    Click aquí para consultar              Manual de Ayuda         ");
    // The visible text is replaced by a two-line form.
    cons_m_u_->setText("Click aquí para consultar\nManual de Ayuda");
    cons_m_u_->setFlat(true);
    cons_m_u_->setCursor(Qt::PointingHandCursor);
    cons_m_u_->setStyleSheet("QPushButton { color: #0000C0; text-decoration: underline; }");
    cabecera->addWidget(cons_m_u_);
    layout->addLayout(cabecera);

    auto* empleador = new QGroupBox(" Empleador ", this);
    Nombrar(empleador, "FRAME_EMPLEADOR", "Empleador");
    auto* datos = new QGridLayout(empleador);
    // Each caption is named after its value plus "_ETIQUETA", for example CODEMP_ETIQUETA, and
    // sits just left of the value in the given column.
    const auto par = [&](int fila, int columna, const QString& texto, QLabel* valor) {
        auto* etiqueta = Etiqueta(empleador, "", texto);
        etiqueta->setObjectName(valor->objectName() + "_ETIQUETA");
        etiqueta->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        datos->addWidget(etiqueta, fila, columna);
        datos->addWidget(valor, fila, columna + 1);
    };
    codemp_ = Valor(empleador, "CODEMP", "Código Empleador");
    nomemp_ = Valor(empleador, "NOMEMP", "Nombre");
    nucuit_ = Valor(empleador, "NUCUIT", "Nº C.U.I.T");
    iomasino_label_ = Valor(empleador, "IOMASINO", "Obra Social");
    fecserv_ = Valor(empleador, "FECSERV", "Fecha");
    par(0, 0, "Código :", codemp_);
    par(0, 2, "Nombre :", nomemp_);
    par(1, 0, "C.U.I.T. :", nucuit_);
    par(1, 2, "Obra Social :", iomasino_label_);
    par(0, 4, "Fecha :", fecserv_);
    // Only column 3, which holds the name value, takes the extra width.
    datos->setColumnStretch(3, 1);
    sinoffice_ = new QWidget(empleador);
    sinoffice_->setObjectName("SINOFFICE_MARCO");
    // The grey copy is created first, so the red label created later is drawn above it.
    auto* sombra = Etiqueta(sinoffice_, "SOMBRA_SINOFFICE", "Sin Office instalado");
    auto* sin = Etiqueta(sinoffice_, "SINOFFICE", "Sin Office instalado");
    QFont f = sin->font();
    f.setBold(true);
    sin->setFont(f);
    sombra->setFont(f);
    sombra->setStyleSheet("color: #808080;");
    sin->setStyleSheet("color: #C00000;");
    sin->adjustSize();
    sombra->adjustSize();
    // The grey copy sits 1 pixel right and down, as a shadow.
    sombra->move(1, 1);
    // The frame is 2 pixels larger than the label, so the shifted shadow still fits.
    sinoffice_->setFixedSize(sin->width() + 2, sin->height() + 2);
    datos->addWidget(sinoffice_, 1, 4, 1, 2, Qt::AlignRight);
    layout->addWidget(empleador);

    frame2_ = new QGroupBox(kTituloFrame2, this);
    Nombrar(frame2_, "Frame2", kTituloFrame2);
    ConstruirEntradas(frame2_);
    layout->addWidget(frame2_);

    reportes_ = new ListaReportes(app_, ui_, this);
    // The report list's salary request is passed on to this form's GenerarSalario.
    connect(reportes_, &ListaReportes::GenerarSalario, this, &INICIAL::GenerarSalario);
    layout->addWidget(reportes_);

    auto* pie = new QHBoxLayout;
    c_info_ = Boton(this, "C_INFO", "INFO");
    auto* salir = Boton(this, "SALIR", "Salir del Aplicativo");
    auto* xiomasino = Boton(this, "XIOMASINO", "");
    // This button stays hidden and out of every layout; only a programmatic click runs
    // RecalcularIOMASINO.
    xiomasino->setVisible(false);
    pie->addWidget(c_info_);
    pie->addStretch();
    pie->addWidget(salir);
    layout->addLayout(pie);

    // The frame is in no layout, so it overlays the form once MostrarSalida places it.
    frame_salida_ = new QGroupBox(this);
    frame_salida_->setObjectName("FRAMESALIDA");
    auto* salida_layout = new QVBoxLayout(frame_salida_);
    auto* salida = Titulo(frame_salida_, "Label16",
                          "Cerrando conexión y saliendo del Sistema.  Espere un momento", 3);
    salida->setAlignment(Qt::AlignCenter);
    salida_layout->addWidget(salida);
    frame_salida_->setStyleSheet("QGroupBox#FRAMESALIDA { background: #FFFFC0; }");
    frame_salida_->setVisible(false);

    connect(cons_m_u_, &QPushButton::clicked, this,
            [this] { ui_.VerArchivo(app_ / "AYUDA1522.HLP", "MANUAL DE USUARIO", 99, true); });
    connect(c_info_, &QPushButton::clicked, this, &INICIAL::MostrarInfo);
    connect(salir, &QPushButton::clicked, this, &INICIAL::SalirPedido);
    connect(xiomasino, &QPushButton::clicked, this, [this] { RecalcularIOMASINO(*this); });
    set_IOMASINO("S");
    set_HojaDisponible(true);
}

void INICIAL::ConstruirEntradas(QGroupBox* frame2) {
    auto* layout = new QGridLayout(frame2);
    carpeta_ = new SeleccionCarpeta(app_, ui_, frame2);
    // Choosing another folder clears the form's fields through LimpiarCampos.
    connect(carpeta_, &SeleccionCarpeta::CarpetaCambiada, this, &INICIAL::LimpiarCampos);
    layout->addWidget(carpeta_, 0, 0);

    auto* modos = new QHBoxLayout;
    capttxt_ = Boton(frame2, "CAPTTXT", "Capturar desde Arch TXT");
    pegartxt_ = Boton(frame2, "PEGARTXT", "Pasar a DBF");
    modos->addWidget(capttxt_);
    modos->addWidget(pegartxt_);
    modos->addStretch();
    layout->addLayout(modos, 1, 0);
    connect(capttxt_, &QPushButton::clicked, this, &INICIAL::CambiarModo);
    connect(pegartxt_, &QPushButton::clicked, this, &INICIAL::PegarTxt);

    auto* entradas = new QGridLayout;
    entradas->setVerticalSpacing(6);
    // One filter object, owned by the form, serves both drop-down lists.
    auto* enter = new EnterComoTab(this);
    // The label becomes the control's buddy, and the control takes the label's accessible name.
    // Only the label is placed here, in column 0; the caller places the control.
    const auto etiqueta = [&](int fila, const QString& texto, QWidget* control) {
        auto* label = Etiqueta(frame2, control->objectName() + "_ETIQUETA", texto);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        label->setBuddy(control);
        control->setAccessibleName(label->accessibleName());
        entradas->addWidget(label, fila, 0);
    };
    // Maximum lengths of the five digit boxes: declaration number 4, declaration of the month 2,
    // month 2, year 4 and detected liquidation 2.
    const int largos[5] = {4, 2, 2, 4, 2};
    for (int i = 0; i < 5; ++i) {
        text1_[i] =
            new CajaTexto(QString("text1_%1").arg(i), {"0123456789", "", false, largos[i]}, frame2);
        // Every box gets the same fixed width, five digits plus 14 pixels, whatever its length.
        text1_[i]->setFixedWidth(text1_[i]->fontMetrics().horizontalAdvance("00000") + 14);
    }
    etiqueta(0, "Nº  Dec. Jurada :", text1_[0]);
    etiqueta(1, "Nº  Dec. Jurada del mes :", text1_[1]);
    for (int i = 0; i < 2; ++i) {
        id_[i] = Etiqueta(frame2, QString("ID_%1").arg(i), " <- Ingrese Dato Válido");
        id_[i]->setStyleSheet("color: #C00000;");
        entradas->addWidget(text1_[i], i, 1);
        entradas->addWidget(id_[i], i, 2);
        // Each change to one of the first two boxes refreshes its ID_ warning.
        connect(text1_[i], &QLineEdit::textChanged, this, [this, i] { ActualizarID(i); });
    }
    etiqueta(2, "Período Liquidado (mm/aaaa) :", text1_[2]);
    // The year box has no caption of its own, so it gets its accessible name here.
    text1_[3]->setAccessibleName("Año del Período Liquidado");
    auto* periodo = new QHBoxLayout;
    periodo->addWidget(text1_[2]);
    periodo->addWidget(new QLabel("/", frame2));
    periodo->addWidget(text1_[3]);
    periodo->addStretch();
    entradas->addLayout(periodo, 2, 1, 1, 2);
    etiqueta(3, "Nº  Liquid. detectada :", text1_[4]);
    entradas->addWidget(text1_[4], 3, 1);

    tdecj_ = new QComboBox(frame2);
    tdecj_->setObjectName("TDECJ");
    tliq_ = new QComboBox(frame2);
    tliq_->setObjectName("TLIQ");
    for (const auto& item : kItemsTDECJ) tdecj_->addItem(QString::fromStdString(item));
    for (const auto& item : kItemsTLIQ) tliq_->addItem(QString::fromStdString(item));
    tdecj_->installEventFilter(enter);
    tliq_->installEventFilter(enter);
    etiqueta(4, "Tipo de Declaración :", tdecj_);
    etiqueta(5, "Tipo de Liquidación :", tliq_);
    entradas->addWidget(tdecj_, 4, 1, 1, 2, Qt::AlignLeft);
    entradas->addWidget(tliq_, 5, 1, 1, 2, Qt::AlignLeft);
    // The verifier row follows the declaration type selected, as decided by DvdorVisible.
    connect(tdecj_, &QComboBox::currentIndexChanged, this,
            [this] { MostrarDvdor(DvdorVisible(*this)); });

    dvdor_ = new CajaTexto("DVDOR", {"0123456789", "", false, 4}, frame2);
    // This matches the fixed width already given to text1_[0].
    dvdor_->setFixedWidth(text1_[0]->width());
    tdvdor_ = Etiqueta(frame2, "TDVDOR",
                       "Deberá ingresar el Nº Verificador con el que se envió la Original");
    tdvdor_->setWordWrap(true);
    tdvdor_->setStyleSheet("color: #000080;");
    dvdor_->setAccessibleName(tdvdor_->accessibleName());
    entradas->addWidget(dvdor_, 6, 1);
    entradas->addWidget(tdvdor_, 6, 0, 1, 1);
    // An empty widget fills column 2 of the verifier row.
    entradas->addWidget(new QWidget(frame2), 6, 2);
    // Row 6 keeps at least the box's height, so the rows below do not shift when its contents are
    // hidden or shown.
    entradas->setRowMinimumHeight(6, dvdor_->sizeHint().height());
    entradas->setColumnStretch(2, 1);

    // The "&" makes Alt+V a shortcut for Verificar.
    verifica_ = Boton(frame2, "VERIFICA", "&Verificar");
    verifica_->setMinimumHeight(34);
    QFont grande = verifica_->font();
    grande.setBold(true);
    verifica_->setFont(grande);
    connect(verifica_, &QPushButton::clicked, this, &INICIAL::Verificar);
    entradas->addWidget(verifica_, 7, 0, 1, 3);
    entradas->setRowStretch(8, 1);
    // The entries grid spans rows 0 and 1 of the right-hand column, beside the folder selector and
    // the capture buttons.
    layout->addLayout(entradas, 0, 1, 2, 1);

    auto* progreso = new QHBoxLayout;
    leyenda_ = Valor(frame2, "LEYENDA_SUCESOS", "Progreso");
    leyenda_->setStyleSheet("color: #000080;");
    cuentarg_ = Valor(frame2, "CUENTARG", "Registros procesados");
    totalrg_ = Valor(frame2, "TOTALRG", "Registros en total");
    cancelar_ = Boton(frame2, "CANCELAR", "Cancelar");
    connect(cancelar_, &QPushButton::clicked, this, [this] { PedirCancelacion(); });
    progreso->addWidget(leyenda_, 1);
    progreso->addWidget(cuentarg_);
    // The "/" between the processed and total counts starts hidden.
    barra_ = Etiqueta(frame2, "BARRA_PROGRESO", "/");
    barra_->setVisible(false);
    progreso->addWidget(barra_);
    progreso->addWidget(totalrg_);
    progreso->addWidget(cancelar_);
    layout->addLayout(progreso, 2, 0, 1, 2);
    // Cancelar starts disabled.
    cancelar_->setEnabled(false);
    layout->setColumnStretch(0, 3);
    layout->setColumnStretch(1, 2);
    // The controls start in a known state: verifier row hidden and both warnings matching the
    // empty boxes.
    MostrarDvdor(false);
    ActualizarID(0);
    ActualizarID(1);
}

QString INICIAL::FECSERV() const {
    return fecserv_->text();
}

void INICIAL::set_FECSERV(const QString& fecha) {
    fecserv_->setText(fecha);
}

void INICIAL::set_HojaDisponible(bool disponible) {
    // "Sin Office instalado" shows only when no sheet is available, and the report list is told
    // the same.
    sinoffice_->setVisible(!disponible);
    reportes_->HojaDisponible(disponible);
}

void INICIAL::MostrarSalida() {
    // The notice is inset a sixth of the width on each side and forms a band 80 pixels tall around
    // the middle: on a 600x400 form it spans x 100 to 500 and y 160 to 240.
    frame_salida_->setGeometry(
        rect().adjusted(width() / 6, height() / 2 - 40, -width() / 6, -(height() / 2 - 40)));
    frame_salida_->raise();
    frame_salida_->setVisible(true);
    // repaint draws the notice at once instead of waiting for the event loop.
    frame_salida_->repaint();
}

std::string INICIAL::CODEMP() const {
    return codemp_->text().toStdString();
}
std::string INICIAL::NOMEMP() const {
    return nomemp_->text().toStdString();
}
std::string INICIAL::NUCUIT() const {
    return nucuit_->text().toStdString();
}
std::string INICIAL::text1(int i) const {
    // at() throws std::out_of_range for an index outside the five boxes, from 0 to 4.
    return text1_.at(static_cast<std::size_t>(i))->text().toStdString();
}
void INICIAL::set_text1(int i, const std::string& valor) {
    text1_.at(static_cast<std::size_t>(i))->setText(QString::fromStdString(valor));
}
std::string INICIAL::TLIQ() const {
    return tliq_->currentText().toStdString();
}
std::string INICIAL::TDECJ() const {
    return tdecj_->currentText().toStdString();
}
void INICIAL::set_TLIQ(const std::string& valor) {
    // Text not in the list gives findText -1, which leaves no item selected.
    tliq_->setCurrentIndex(tliq_->findText(QString::fromStdString(valor)));
}
void INICIAL::set_TDECJ(const std::string& valor) {
    tdecj_->setCurrentIndex(tdecj_->findText(QString::fromStdString(valor)));
}
std::string INICIAL::DVDOR() const {
    // While the verifier row is hidden, the value is empty whatever the box holds.
    return dvdor_visible_ ? dvdor_->text().toStdString() : std::string();
}
void INICIAL::set_IOMASINO(const std::string& valor) {
    // Stores the code and shows its legend from LeyendaIoma.
    iomasino_ = valor;
    iomasino_label_->setText(QString::fromStdString(LeyendaIoma(valor)));
}
std::string INICIAL::DIRECTORIO() const {
    return carpeta_->Directorio();
}
void INICIAL::set_DIRECTORIO(const std::string& valor) {
    carpeta_->MostrarCarpeta(valor);
}
void INICIAL::set_VISTA(int i) {
    reportes_->Seleccionar(i);
}

}  // namespace torv::gui
