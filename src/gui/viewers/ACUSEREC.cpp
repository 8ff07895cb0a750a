/*
 * Shows an acknowledgment of receipt as a fixed-size certificate dialog and prints it. Certificado
 * paints with render::PintarCertificado, scaled from points to screen pixels. Imprimir gives the
 * same recibo_ and domicilio_ to render::ImprimirCertificado through ImprimirDesde, so only the
 * certificate is sent and the window's buttons never are. Both VerRecibo entries build a
 * ModeloRecibo, one from a file and one from decoded values, and run the dialog modally through
 * Mostrar.
 */
#include "gui/viewers/ACUSEREC.h"

#include <QButtonGroup>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>
#include <cmath>

#include "base/Settings.h"
#include "gui/Controles.h"
#include "gui/InteraccionVentanas.h"
#include "gui/viewers/IMP_SELECC.h"
#include "gui/viewers/ImpresionVentana.h"
#include "render/CertificadoRecibo.h"
#include "transfer/Recepcion.h"

namespace torv::gui {
namespace {

const QColor kElegido(200, 80, 0);

// The certificate on screen, at its size in points.
class Certificado : public QWidget {
public:
    // Keeps references to the dialog's own recibo_ and domicilio_, so it must not outlive its
    // ACUSEREC. The size converts points to pixels at logicalDpiY/72: at 96 dpi a 595-point width
    // becomes lround(793.33) = 793 px.
    Certificado(const ModeloRecibo& recibo, const std::string& domicilio, QWidget* padre)
        : QWidget(padre), recibo_(recibo), domicilio_(domicilio) {
        setObjectName("CERTIFICADO");
        setAccessibleName("Acuse de Recibo");
        const double escala = logicalDpiY() / 72.0;
        setFixedSize(static_cast<int>(std::lround(render::kAnchoCertificado * escala)),
                     static_cast<int>(std::lround(render::kAltoCertificado * escala)));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        const double escala = logicalDpiY() / 72.0;
        // After scaling, painting is done in points, so the rectangle passed is the widget size
        // divided by the same factor.
        painter.scale(escala, escala);
        render::PintarCertificado(painter, QRectF(0, 0, width() / escala, height() / escala),
                                  recibo_, domicilio_);
    }

private:
    const ModeloRecibo& recibo_;
    const std::string& domicilio_;
};

void Mostrar(ACUSEREC& ventana) {
    // Centres the dialog horizontally and sets its top at a quarter of the free height. A 1040 px
    // screen and a 640 px window give 400 free and an offset of 100. std::max yields 0 when the
    // window is taller than the screen.
    const QRect pantalla = ventana.screen()->availableGeometry();
    // The size must be final before width() and height() are used for placement.
    ventana.adjustSize();
    ventana.move(pantalla.left() + (pantalla.width() - ventana.width()) / 2,
                 pantalla.top() + std::max(0, pantalla.height() - ventana.height()) / 4);
    ventana.exec();
}

}  // namespace

ACUSEREC::ACUSEREC(ModeloRecibo recibo, std::string domicilio, QString documento, QWidget* padre)
    : QDialog(padre),
      recibo_(std::move(recibo)),
      domicilio_(std::move(domicilio)),
      documento_(std::move(documento)) {
    setObjectName("ACUSEREC");
    setWindowTitle("Acuse de Recibo");
    auto* principal = new QVBoxLayout(this);
    // The dialog's size follows its contents and cannot be resized by the user.
    principal->setSizeConstraint(QLayout::SetFixedSize);
    principal->addWidget(new Certificado(recibo_, domicilio_, this));
    auto* botones = new QHBoxLayout;
    auto* selector = Boton(this, "SELEC_IMPRE", "Selecc Impresora");
    // Opens the printer dialog just below the button's bottom-left corner, in global coordinates.
    connect(selector, &QPushButton::clicked, this, [this, selector] {
        IMP_SELECC::Imp_Inic(this, selector->mapToGlobal(QPoint(0, selector->height())));
    });
    botones->addWidget(selector);
    hojas_ = new QButtonGroup(this);
    // The button ids 9 and 5 are also the papel_ values; Imprimir maps 5 to Legal and any other
    // value to A4.
    for (const auto& [id, caption] : {std::pair{9, "A4"}, std::pair{5, "Legal"}}) {
        auto* opcion = new QRadioButton(caption, this);
        Nombrar(opcion, QString("SELEC_HOJA_%1").arg(id), caption);
        hojas_->addButton(opcion, id);
        botones->addWidget(opcion);
    }
    // papel_ starts at 9, so A4 is checked and highlighted on opening.
    hojas_->button(papel_)->setChecked(true);
    ColorearElegido(hojas_, papel_, kElegido);
    connect(hojas_, &QButtonGroup::idClicked, this, [this](int id) {
        papel_ = id;
        ColorearElegido(hojas_, id, kElegido);
    });
    botones->addStretch();
    auto* imprimir = Boton(this, "IMPRIMIR", "Imprimir");
    connect(imprimir, &QPushButton::clicked, this, &ACUSEREC::Imprimir);
    botones->addWidget(imprimir);
    auto* salir = Boton(this, "SALIR", "Salir");
    connect(salir, &QPushButton::clicked, this, &QDialog::accept);
    botones->addWidget(salir);
    principal->addLayout(botones);
}

void ACUSEREC::VerRecibo(QWidget* padre, const std::filesystem::path& app,
                         const std::filesystem::path& recibo) {
    Aviso aviso;
    // On failure, LeerModeloRecibo fills aviso, which supplies the text and title of the error
    // box.
    auto modelo = LeerModeloRecibo(recibo, aviso);
    if (!modelo) {
        MensajeCaja(padre, aviso.texto, aviso.titulo, Icono::Critico, Botones::Aceptar);
        return;
    }
    // The file name becomes the document name, from which ImprimirDesde proposes the PDF file
    // name.
    ACUSEREC ventana(std::move(*modelo), Settings::Load(app).domicilio,
                     QString::fromStdString(recibo.filename().string()), padre);
    Mostrar(ventana);
}

void ACUSEREC::VerRecibo(QWidget* padre, const std::filesystem::path& app,
                         const std::vector<std::string>& valores) {
    ModeloRecibo modelo;
    // Runs over the model's slots, not over the input. Slots without a value get their label with
    // an empty text, and extra values are ignored.
    for (std::size_t i = 0; i < modelo.valores.size(); ++i) {
        modelo.valores[i] = {kEtiquetasRecibo[i], i < valores.size() ? valores[i] : ""};
    }
    // A document name without an extension, so the proposed PDF is "Acuse de Recibo.pdf".
    ACUSEREC ventana(std::move(modelo), Settings::Load(app).domicilio, "Acuse de Recibo", padre);
    Mostrar(ventana);
}

void ACUSEREC::Imprimir() {
    const auto papel = papel_ == 5 ? render::Papel::Legal : render::Papel::A4;
    ImprimirDesde(this, documento_, papel, [this](const render::Destino& destino) {
        return render::ImprimirCertificado(destino, recibo_, domicilio_);
    });
}

}  // namespace torv::gui
