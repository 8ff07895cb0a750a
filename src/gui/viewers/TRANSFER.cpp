/*
 * Builds the transfer dialog for one package of the ENVIOS folder and runs its three routes from
 * the same window. The FTP route clears the status list, marks the dialog busy and calls the
 * core's EnviarPorFtp with an InteraccionTransfer that feeds status lines into the list, upload
 * progress into the bar and the cancel flag back to the core, and opens the receipt viewer when
 * asked. The disk route copies the package to the work form's folder; the web route puts the
 * package path on the clipboard. While busy, Ocupar disables every way out and reject ignores
 * closing.
 */
#include "gui/viewers/TRANSFER.h"

#include <QApplication>
#include <QClipboard>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <limits>

#include "base/FormularioTrabajo.h"
#include "base/Settings.h"
#include "gui/Controles.h"
#include "gui/InteraccionVentanas.h"
#include "gui/viewers/ACUSEREC.h"
#include "transfer/Transferencia.h"

namespace torv::gui {
namespace {

// The dialog's side of Interaccion during a route: boxes over the dialog, status lines and
// progress in it, the receipt viewer over it.
class InteraccionTransfer : public InteraccionVentanas {
public:
    // Keeps its own copy of the application folder for VerRecibo.
    InteraccionTransfer(TRANSFER& dialogo, std::filesystem::path app, Regional regional)
        : InteraccionVentanas(&dialogo, app, regional), dialogo_(dialogo), app_(std::move(app)) {}

    // Lines arrive as UTF-8 views; passing the explicit length lets a view that is not
    // null-terminated convert correctly.
    void EstadoTransferencia(std::string_view linea) override {
        dialogo_.AgregarEstado(
            QString::fromUtf8(linea.data(), static_cast<qsizetype>(linea.size())));
    }
    // The answer is the dialog's: false once Cancelar has been pressed.
    bool ProgresoTransferencia(std::int64_t enviados, std::int64_t total) override {
        return dialogo_.Progreso(enviados, total);
    }
    void VerRecibo(const std::vector<std::string>& valores) override {
        ACUSEREC::VerRecibo(&dialogo_, app_, valores);
    }

private:
    TRANSFER& dialogo_;
    std::filesystem::path app_;
};

QFrame* Marco(QWidget* padre, const QString& nombre) {
    auto* marco = new QFrame(padre);
    marco->setObjectName(nombre);
    marco->setFrameShape(QFrame::StyledPanel);
    return marco;
}

QLabel* Leyenda(QWidget* padre, const QString& nombre, const QString& texto) {
    auto* etiqueta = Etiqueta(padre, nombre, texto);
    etiqueta->setWordWrap(true);
    return etiqueta;
}

}  // namespace

TRANSFER::TRANSFER(std::filesystem::path app, const QString& paquete,
                   const FormularioTrabajo& formulario, Regional regional, QWidget* padre)
    : QDialog(padre), app_(std::move(app)), formulario_(formulario), regional_(regional) {
    setObjectName("TRANSFER");
    setWindowTitle("Transferencia de archivos");
    setMinimumWidth(520);
    auto* columna = new QVBoxLayout(this);
    auto* cabeza = new QHBoxLayout;
    auto* titulo = Etiqueta(this, "Label1", "Transferencia de archivos");
    QFont grande = titulo->font();
    grande.setBold(true);
    grande.setPointSizeF(grande.pointSizeF() * 1.3);
    titulo->setFont(grande);
    cabeza->addWidget(titulo);
    cabeza->addStretch();
    auto* unlo = new QToolButton(this);
    Nombrar(unlo, "UNLO", "Salir");
    unlo->setText("X");
    unlo->setToolTip(" Salir ");
    unlo_ = unlo;
    cabeza->addWidget(unlo);
    columna->addLayout(cabeza);
    archizip_ = Valor(this, "ARCHIZIP", "Archivo a transferir");
    archizip_->setText(paquete);
    archizip_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    columna->addWidget(archizip_);

    frame1_ = Marco(this, "Frame1");
    auto* f1 = new QVBoxLayout(frame1_);
    f1->addWidget(Etiqueta(frame1_, "Label2", "Como desea transferir "));
    auto* rutas = new QHBoxLayout;
    auto* viaftp = Boton(frame1_, "VIAFTP", "&Vía FTP");
    auto* unidisk = Boton(frame1_, "UNIDISK", "&Copia a Dispositivo");
    auto* deinteres = Boton(frame1_, "DEINTERES", "De Interes para envíos WEB");
    rutas->addWidget(viaftp);
    rutas->addWidget(unidisk);
    rutas->addWidget(deinteres);
    f1->addLayout(rutas);
    columna->addWidget(frame1_);

    frame2_ = Marco(this, "Frame2");
    frame2_->setStyleSheet("QFrame#Frame2 { border: 2px solid rgb(200,80,0); }");
    auto* f2 = new QVBoxLayout(frame2_);
    f2->addWidget(Leyenda(frame2_, "Label3",
                          " Recuerde que esta opción a los fines de presentación ante el KOR   "
                          "NO ES VALIDA   ya que se requiere  el Acuse Recibo brindado por "
                          "transferencia via FTP o HTTP.  Puede utilizarlo para resguardo "
                          "personal"));
    auto* copiadisk = Boton(frame2_, "COPIADISK", "&Aceptar");
    f2->addWidget(copiadisk, 0, Qt::AlignRight);
    // Frame2 and Frame3 start hidden; their route buttons in Frame1 reveal them.
    frame2_->setVisible(false);
    columna->addWidget(frame2_);

    frame3_ = Marco(this, "Frame3");
    auto* f3 = new QVBoxLayout(frame3_);
    f3->addWidget(Leyenda(frame3_, "Label4",
                          " Presionando 'Copiar' lleva al portapapeles la ruta completa del "
                          "archivo a enviar. Cuando presione 'EXAMINAR' dentro de la Página "
                          "péguelo en el cuadro 'NOMBRE' del buscador de archivos y presione "
                          "'ABRIR'."));
    auto* web = new QHBoxLayout;
    auto* copiar = Boton(frame3_, "COPIAR", "&Copiar");
    auto* sscopiar = Boton(frame3_, "SSCOPIAR", "S&alir s/Copiar");
    web->addStretch();
    web->addWidget(copiar);
    web->addWidget(sscopiar);
    f3->addLayout(web);
    frame3_->setVisible(false);
    columna->addWidget(frame3_);

    estado_ = new QListWidget(this);
    Nombrar(estado_, "ESTADO", "Estado de la transferencia");
    estado_->setMinimumHeight(130);
    estado_->setSelectionMode(QAbstractItemView::NoSelection);
    columna->addWidget(estado_);
    auto* avance = new QHBoxLayout;
    progreso_ = new QProgressBar(this);
    Nombrar(progreso_, "PROGRESO", "Bytes enviados");
    progreso_->setFormat("%v de %m bytes");
    // A 0 to 1 range at value 0 shows an empty bar before any upload total is known.
    progreso_->setRange(0, 1);
    progreso_->setValue(0);
    avance->addWidget(progreso_, 1);
    cancelar_boton_ = Boton(this, "CANCELAR", "Cancelar");
    // Stays disabled until the first progress report of an upload enables it.
    cancelar_boton_->setEnabled(false);
    avance->addWidget(cancelar_boton_);
    columna->addLayout(avance);
    salir_ = Boton(this, "SALIR", "&Salir");
    columna->addWidget(salir_, 0, Qt::AlignRight);

    connect(viaftp, &QPushButton::clicked, this, &TRANSFER::ViaFtp);
    connect(unidisk, &QPushButton::clicked, this, [this] { frame2_->setVisible(true); });
    connect(copiadisk, &QPushButton::clicked, this, &TRANSFER::CopiaDisco);
    connect(deinteres, &QPushButton::clicked, this, [this] { frame3_->setVisible(true); });
    connect(copiar, &QPushButton::clicked, this, &TRANSFER::CopiarRuta);
    connect(sscopiar, &QPushButton::clicked, this, [this] { frame3_->setVisible(false); });
    // Only sets the flag that Progreso returns on its next call; nothing is interrupted directly.
    connect(cancelar_boton_, &QPushButton::clicked, this, [this] { cancelar_ = true; });
    // Salir and the X button both go through reject, so they are refused while a route runs.
    connect(salir_, &QPushButton::clicked, this, &TRANSFER::reject);
    connect(unlo, &QToolButton::clicked, this, &TRANSFER::reject);
}

TRANSFER::~TRANSFER() = default;

void TRANSFER::Archivo_a_Transf(QWidget* padre, const std::filesystem::path& app,
                                const QString& paquete, const FormularioTrabajo& formulario,
                                const Regional& regional) {
    // The dialog lives on the stack and exec blocks until it closes, so the form reference it
    // holds stays valid for the whole run.
    TRANSFER dialogo(app, paquete, formulario, regional, padre);
    dialogo.exec();
}

std::filesystem::path TRANSFER::Paquete() const {
    // The label's text is the package name, joined under the ENVIOS folder of the application
    // directory.
    return app_ / "ENVIOS" / archizip_->text().toStdString();
}

void TRANSFER::reject() {
    // Escape and the window's close button also end in reject, so none of them can close the
    // dialog mid-route.
    if (!ocupado_) QDialog::reject();
}

void TRANSFER::Ocupar(bool ocupado) {
    ocupado_ = ocupado;
    frame1_->setEnabled(!ocupado);
    frame2_->setEnabled(!ocupado);
    frame3_->setEnabled(!ocupado);
    salir_->setEnabled(!ocupado);
    unlo_->setEnabled(!ocupado);
    // Cancelar is disabled both on entering and leaving a route; during an upload Progreso
    // re-enables it on each report until it is pressed.
    cancelar_boton_->setEnabled(false);
}

void TRANSFER::AgregarEstado(const QString& linea) {
    estado_->addItem(linea);
    estado_->scrollToBottom();
    // processEvents repaints the list while the route runs on the GUI thread.
    QApplication::processEvents();
}

bool TRANSFER::Progreso(std::int64_t enviados, std::int64_t total) {
    // A bar counts in int: beyond that, in KiB.
    const bool kib = total > std::numeric_limits<int>::max();
    const auto unidad = [kib](std::int64_t n) { return static_cast<int>(kib ? n / 1024 : n); };
    progreso_->setFormat(kib ? "%v de %m KiB" : "%v de %m bytes");
    // A maximum of at least 1 keeps a zero total from giving a 0 to 0 range, which Qt shows as a
    // busy indicator.
    progreso_->setRange(0, std::max(1, unidad(total)));
    progreso_->setValue(unidad(enviados));
    // Once Cancelar is pressed the button stays disabled, so it cannot be pressed twice.
    cancelar_boton_->setEnabled(!cancelar_);
    // Letting events run here is what lets a Cancelar click be seen during the upload.
    QApplication::processEvents();
    return !cancelar_;
}

void TRANSFER::ViaFtp() {
    estado_->clear();
    progreso_->setRange(0, 1);
    progreso_->setValue(0);
    // Resetting the flag lets a cancelled upload be tried again from the same dialog.
    cancelar_ = false;
    Ocupar(true);
    InteraccionTransfer ui(*this, app_, regional_);
    // Settings are loaded again for each send, and the employer name is read from the form at this
    // moment.
    EnviarPorFtp(app_, Paquete(), formulario_.NOMEMP(), Settings::Load(app_), regional_, ui);
    Ocupar(false);
}

void TRANSFER::CopiaDisco() {
    Ocupar(true);
    InteraccionVentanas ui(this, app_, regional_);
    // The destination is whatever DIRECTORIO holds when Aceptar is pressed.
    CopiarADispositivo(Paquete(), std::filesystem::path(formulario_.DIRECTORIO()), ui);
    Ocupar(false);
    // Hidden after the copy, so the warning must be shown and accepted again before another copy.
    frame2_->setVisible(false);
}

void TRANSFER::CopiarRuta() {
    QClipboard* portapapeles = QGuiApplication::clipboard();
    portapapeles->clear();
    portapapeles->setText(QString::fromStdString(Paquete().string()));
    frame3_->setVisible(false);
}

}  // namespace torv::gui
