/*
 * Shows the sheets of a declaration report one at a time at real size inside a scroll area, with
 * printing and two actions for the summary sheets. MostrarReporte creates missing adjustment
 * files, reads the report and runs the dialog modally, first showing the warnings collected while
 * reading. Choosing a row in the list stores its 1-based number in hoja_ and points VistaHoja at
 * that sheet; printing, adjusting contributions and adding to the ZIP all act on hoja_, the last
 * two only on sheets 1 and 2. After an adjustment the sheet is reread and only the warnings it
 * added are shown.
 */
#include "gui/viewers/VERDECJURADA.h"

#include <QButtonGroup>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStandardPaths>
#include <QVBoxLayout>
#include <cmath>

#include "base/Settings.h"
#include "declaration/AdicionarZip.h"
#include "gui/Controles.h"
#include "gui/InteraccionVentanas.h"
#include "gui/viewers/DIFAPPAT.h"
#include "gui/viewers/IMP_SELECC.h"
#include "gui/viewers/ImpresionVentana.h"
#include "render/Impresoras.h"
#include "render/PintarHoja.h"

namespace torv::gui {

// The shown sheet at its real size: one point is logicalDpi / 72 pixels.
class VistaHoja : public QWidget {
public:
    explicit VistaHoja(QWidget* padre) : QWidget(padre) {
        setObjectName("HOJA_VISIBLE");
        const double escala = Escala();
        setFixedSize(static_cast<int>(std::lround(HojaDeclaracion::kAncho * escala)),
                     static_cast<int>(std::lround(HojaDeclaracion::kAlto * escala)));
    }
    // Only the pointer is kept; the sheet it points to must stay alive and at the same address
    // while it is shown.
    void Mostrar(const HojaDeclaracion* hoja) {
        hoja_ = hoja;
        setAccessibleName(hoja ? QString::fromStdString(hoja->formulario) : QString());
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        // With no sheet the view stays a blank white page.
        if (hoja_ == nullptr) return;
        const double escala = Escala();
        painter.scale(escala, escala);
        render::PintarHoja(painter, *hoja_);
    }

private:
    double Escala() const { return logicalDpiY() / 72.0; }

    const HojaDeclaracion* hoja_ = nullptr;
};

namespace {

const QColor kElegido(200, 80, 0);

}  // namespace

VERDECJURADA::VERDECJURADA(HojasDeclaracion hojas, std::filesystem::path app, Regional regional,
                           QWidget* padre)
    : QDialog(padre), hojas_(std::move(hojas)), app_(std::move(app)), regional_(regional) {
    setObjectName("VERDECJURADA");
    setWindowTitle(QString::fromStdString(hojas_.Reporte().filename().string()));
    auto* principal = new QHBoxLayout(this);

    auto* panel = new QVBoxLayout;
    panel->addWidget(Etiqueta(this, "Label1", "Hojas"));
    lista_ = new QListWidget(this);
    Nombrar(lista_, "HOJAS", "Hojas");
    lista_->setToolTip(" Ver hoja seleccionada ");
    // A fixed-pitch font keeps the sheet numbers aligned in the narrow 90-pixel list.
    lista_->setFont(QFont(QStringLiteral("Liberation Mono")));
    lista_->setFixedWidth(90);
    for (const HojaDeclaracion& hoja : hojas_.Hojas()) {
        lista_->addItem(QString::fromStdString(NumeroHoja(hoja.posicion)));
    }
    panel->addWidget(lista_, 1);
    auto* planillas = new QHBoxLayout;
    cantidad_ = Valor(this, "CANTPLANILLAS", "Planillas");
    cantidad_->setText(QString::number(hojas_.Hojas().size()));
    planillas->addWidget(cantidad_);
    planillas->addWidget(Etiqueta(this, "Label2", "Planillas"));
    planillas->addStretch();
    panel->addLayout(planillas);

    const auto boton = [&](const QString& nombre, const QString& caption) {
        auto* b = Boton(this, nombre, caption);
        panel->addWidget(b);
        return b;
    };
    auto* hoja_visible = boton("IMPRESIONES_0", " Imprimir Hoja visible ");
    auto* completo = boton("IMPRESIONES_1", " Imprimir Reporte Completo ");
    papeles_ = new QButtonGroup(this);
    auto* fila_papel = new QHBoxLayout;
    // Button ids are the values stored in papel_; Imprimir maps 5 to Legal and any other id to A4.
    for (const auto& [id, caption] : {std::pair{9, "A4"}, std::pair{5, "Legal"}}) {
        auto* opcion = new QRadioButton(caption, this);
        Nombrar(opcion, QString("SELEC_HOJA_%1").arg(id), caption);
        papeles_->addButton(opcion, id);
        fila_papel->addWidget(opcion);
    }
    // papel_ starts at 9, so A4 is checked when the dialog opens.
    papeles_->button(papel_)->setChecked(true);
    ColorearElegido(papeles_, papel_, kElegido);
    panel->addLayout(fila_papel);
    auto* selector = boton("S_IMPRE", "Selecc Impre");
    panel->addSpacing(12);
    difaportes_ = boton("DIFAPORTES", "Ajustar Contrib. Patronales");
    addzip_ = boton("ADDZIP", "Adicionar  a ZIP");
    addzip_->setToolTip(" Para adicionar esta Información al ZIP ");
    panel->addStretch();
    auto* salir = boton("SALIR", "Salir");
    principal->addLayout(panel);

    vista_ = new VistaHoja(this);
    area_ = new QScrollArea(this);
    area_->setObjectName("AREA_HOJAS");
    area_->setWidget(vista_);
    area_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    area_->setBackgroundRole(QPalette::Dark);
    area_->verticalScrollBar()->setObjectName("SF");
    area_->horizontalScrollBar()->setObjectName("SC");
    principal->addWidget(area_, 1);

    connect(lista_, &QListWidget::currentRowChanged, this, &VERDECJURADA::ElegirHoja);
    connect(hoja_visible, &QPushButton::clicked, this, [this] { Imprimir(0); });
    connect(completo, &QPushButton::clicked, this, [this] { Imprimir(1); });
    connect(papeles_, &QButtonGroup::idClicked, this, [this](int id) {
        papel_ = id;
        ColorearElegido(papeles_, id, kElegido);
    });
    connect(selector, &QPushButton::clicked, this, [this, selector] {
        // The selector opens at the top-right corner of its button, in screen coordinates.
        IMP_SELECC::Imp_Inic(this, selector->mapToGlobal(QPoint(selector->width(), 0)));
    });
    connect(difaportes_, &QPushButton::clicked, this, &VERDECJURADA::AjustarAportes);
    connect(addzip_, &QPushButton::clicked, this, &VERDECJURADA::AdicionarZip);
    connect(salir, &QPushButton::clicked, this, &QDialog::accept);

    // Selecting row 0 fires ElegirHoja, which shows the first sheet and sets the state of the
    // action buttons; it must come after the connect above.
    lista_->setCurrentRow(0);
    const QRect pantalla = screen()->availableGeometry();
    // Width adds 180 pixels to the sheet and height adds 40; both are capped by the screen's
    // available area, the height at 40 less than it.
    resize(std::min(pantalla.width(), vista_->width() + 180),
           std::min(pantalla.height() - 40, vista_->height() + 40));
}

void VERDECJURADA::MostrarReporte(QWidget* padre, const std::filesystem::path& app,
                                  const std::filesystem::path& reporte, const Regional& regional) {
    CrearAjustesFaltantes(reporte);
    Aviso aviso;
    auto hojas = HojasDeclaracion::Leer(reporte, regional, Settings::Load(app).domicilio, aviso);
    if (!hojas) {
        MensajeCaja(padre, aviso.texto, aviso.titulo, Icono::Critico, Botones::Aceptar);
        return;
    }
    VERDECJURADA visor(std::move(*hojas), app, regional, padre);
    // Index 0 reports every warning collected while reading, before exec shows the dialog.
    visor.AvisarAjustes(0);
    const QRect pantalla = visor.screen()->availableGeometry();
    // Centred horizontally and flush with the top of the available area.
    visor.move(pantalla.left() + (pantalla.width() - visor.width()) / 2, pantalla.top());
    visor.exec();
}

void VERDECJURADA::AvisarAjustes(std::size_t desde) {
    const auto& avisos = hojas_.Avisos();
    // No warnings past index desde means no box.
    if (avisos.size() <= desde) return;
    std::string texto;
    for (std::size_t i = desde; i < avisos.size(); ++i)
        texto += (texto.empty() ? "" : "\r") + avisos[i];
    MensajeCaja(this, texto, " ATENCION", Icono::Exclamacion, Botones::Aceptar);
}

void VERDECJURADA::ElegirHoja(int fila) {
    // Rows outside the sheets, such as -1 when the list is cleared, are ignored and leave hoja_
    // unchanged.
    if (fila < 0 || static_cast<std::size_t>(fila) >= hojas_.Hojas().size()) return;
    hoja_ = fila + 1;
    vista_->Mostrar(&hojas_.Hojas()[static_cast<std::size_t>(fila)]);
    area_->verticalScrollBar()->setValue(0);
    // Only sheets 1 and 2 enable the two actions: sheet 1 labels the button IOMA, sheet 2 KOR, and
    // any other sheet leaves the suffix empty and both buttons disabled.
    const bool resumen = hoja_ == 1 || hoja_ == 2;
    difaportes_->setText(QString("Ajustar Contrib. Patronales ") + (hoja_ == 1   ? "IOMA"
                                                                    : hoja_ == 2 ? "KOR"
                                                                                 : ""));
    // The accessible name uses the simplified text, dropping the trailing space left when there is
    // no suffix.
    difaportes_->setAccessibleName(difaportes_->text().simplified());
    difaportes_->setEnabled(resumen);
    addzip_->setEnabled(resumen);
}

void VERDECJURADA::Imprimir(int indice) {
    const QString objetivo =
        indice == 0 ? "LA HOJA " + QString::number(hoja_) : QStringLiteral("REPORTE COMPLETO");
    const QString papel = papel_ == 5 ? "Legal" : "A4";
    if (MensajeCaja(this, ("DESEA IMPRIMIR " + objetivo + " EN HOJA " + papel).toStdString(),
                    " IMPRIMIR", Icono::Pregunta, Botones::AceptarCancelar) != Respuesta::Aceptar) {
        return;
    }
    render::Destino destino{
        render::Impresoras::Actual(), {}, papel_ == 5 ? render::Papel::Legal : render::Papel::A4};
    const QString documento = QString::fromStdString(hojas_.Reporte().filename().string());
    if (destino.impresora == render::kArchivoPdf) {
        destino.pdf = PedirArchivoPdf(this, documento);
        // Cancelling the file dialog ends the print with no message.
        if (destino.pdf.isEmpty()) return;
    }
    const auto& todas = hojas_.Hojas();
    const std::span<const HojaDeclaracion> hojas =
        indice == 0
            ? std::span<const HojaDeclaracion>(&todas[static_cast<std::size_t>(hoja_ - 1)], 1)
            : std::span<const HojaDeclaracion>(todas);
    const render::ResultadoImpresion resultado = render::ImprimirHojas(destino, documento, hojas);
    if (!resultado.enviada) {
        MensajeCaja(this, resultado.Mensaje(destino).toStdString(), " ERROR", Icono::Critico,
                    Botones::Aceptar);
        return;
    }
    // For a PDF the message names the file on a second line, after the upper-cased printer name.
    const QString equipo = destino.impresora == render::kArchivoPdf
                               ? render::kArchivoPdf.toUpper() + "\r" + destino.pdf
                               : destino.impresora;
    MensajeCaja(this, ("IMPRESION DE '" + objetivo + "' ENVIADA A " + equipo).toStdString(), " OK",
                Icono::Ninguno, Botones::Aceptar);
}

void VERDECJURADA::AjustarAportes() {
    if (hoja_ != 1 && hoja_ != 2) return;
    const HojaDeclaracion& hoja = hojas_.Hojas()[static_cast<std::size_t>(hoja_ - 1)];
    // The adjustment is entered in DIFAPPAT, given the sheet's employer total, its number 1 or 2
    // and the regional decimal setting.
    DIFAPPAT::CargaDatos(this, hojas_.Reporte(), hoja.total_patronal, hoja_, regional_.decimal);
    // Counting the warnings before rereading lets AvisarAjustes show only those ReleerAjuste adds;
    // with 2 before and 3 after, only the third is shown.
    const std::size_t avisos = hojas_.Avisos().size();
    hojas_.ReleerAjuste(hoja_);
    // Repaints the shown sheet so the reread values appear.
    vista_->update();
    AvisarAjustes(avisos);
}

void VERDECJURADA::AdicionarZip() {
    if (hoja_ != 1 && hoja_ != 2) return;
    InteraccionVentanas ui(this, app_, regional_);
    // Passes only the report's file name, not its folder, along with settings loaded again for
    // this call.
    torv::AdicionarZip(app_, hojas_.Reporte().filename().string(), Settings::Load(app_), ui);
}

}  // namespace torv::gui
