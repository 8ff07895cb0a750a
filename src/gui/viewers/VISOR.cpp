/*
 * Shows a fixed-record report in a dialog, a page of lines at a time, and prints it. The
 * constructor builds the line labels, the topic panel, the movement buttons and the print panel,
 * then grows the page to the screen. The movement buttons, the search, the topics and
 * Agrandar/Achicar all change vista_ first and then call MostrarPagina, which copies
 * vista_.Visibles() into the labels in lineas_. Agrandar and Achicar keep the label count equal to
 * the view's lines per page. Printing picks a span of reporte_ lines and hands it to
 * ImprimirDesde, which draws it with render::ImprimirLineas.
 */
#include "gui/viewers/VISOR.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>

#include "gui/Controles.h"
#include "gui/InteraccionVentanas.h"
#include "gui/viewers/IMP_SELECC.h"
#include "gui/viewers/ImpresionVentana.h"
#include "gui/viewers/LineaVisor.h"
#include "gui/viewers/PanelRegistro.h"
#include "render/PaginaReporte.h"

namespace torv::gui {
namespace {

// Tooltip for the title and for every line label when the report has no topics; with topics it is
// cleared.
const QString kAyudaTemas = " Consulte Manual de Usuario (Temas 6 y 7) ";
// Colour that ColorearElegido gives to the checked paper and range options.
const QColor kElegido(0, 90, 80);

// The accessible name is the help text trimmed of its padding, so " Ocultar Temas " becomes
// "Ocultar Temas".
QPushButton* BotonAyuda(QWidget* padre, const QString& nombre, const QString& texto,
                        const QString& ayuda) {
    auto* boton = Boton(padre, nombre, texto);
    boton->setToolTip(ayuda);
    boton->setAccessibleName(ayuda.trimmed());
    return boton;
}

QRadioButton* Opcion(QWidget* padre, const QString& nombre, const QString& caption) {
    auto* opcion = new QRadioButton(caption, padre);
    Nombrar(opcion, nombre, caption);
    return opcion;
}

}  // namespace

// vista_ is built from reporte_ after the move. This works because reporte_ is declared before
// vista_, and members are initialised in declaration order.
VISOR::VISOR(ReporteFijo reporte, const QString& titulo, bool temas, const QString& documento,
             QWidget* padre)
    : QDialog(padre),
      reporte_(std::move(reporte)),
      vista_(reporte_),
      documento_(documento),
      temas_(temas) {
    setObjectName("VISOR");
    setWindowTitle(titulo);
    auto* principal = new QVBoxLayout(this);
    // With a fixed size constraint the dialog always takes its layout's size hint, so adding or
    // removing line labels resizes the window. Agrandar relies on this when it measures
    // sizeHint().
    principal->setSizeConstraint(QLayout::SetFixedSize);
    titulo_ = Etiqueta(this, "Label2", titulo);
    titulo_->setAlignment(Qt::AlignCenter);
    QFont grande = titulo_->font();
    grande.setBold(true);
    grande.setPointSize(12);
    titulo_->setFont(grande);
    titulo_->setToolTip(kAyudaTemas);
    principal->addWidget(titulo_);
    // The builders create combo_, boton_temas_, panel_temas_, espere_ and porcentaje_, which the
    // code below uses, so they must run before it.
    principal->addWidget(ArmarLineas());
    principal->addWidget(ArmarTemas());
    auto* abajo = new QHBoxLayout;
    abajo->addWidget(ArmarBotones());
    abajo->addWidget(ArmarImpresion());
    principal->addLayout(abajo);

    // Each topic adds a combo item whose data is the topic's first line; ElegirTema reads it back.
    // Labels added later by AgregarEtiqueta also get an empty tooltip when temas_ is set.
    if (temas_) {
        for (const Tema& tema : reporte_.Temas()) {
            combo_->addItem(QString::fromStdString(tema.titulo), QVariant::fromValue(tema.linea));
        }
        for (LineaVisor* linea : lineas_) linea->setToolTip({});
        titulo_->setToolTip({});
    }
    boton_temas_->setVisible(temas_);
    panel_temas_->hide();
    espere_->hide();
    // The first page is shown with the starting label count; Agrandar then adds lines until the
    // window reaches the screen limit.
    MostrarPagina();
    Agrandar();
}

void VISOR::VerArchivo(QWidget* padre, const std::filesystem::path& ruta, const QString& titulo,
                       int longitud_registro, bool temas, const std::filesystem::path& tablas) {
    Aviso aviso;
    auto reporte = ReporteFijo::Leer(ruta, longitud_registro, aviso);
    // On a failed read, Leer fills aviso with the message text and title shown in the critical
    // box.
    if (!reporte) {
        MensajeCaja(padre, aviso.texto, aviso.titulo, Icono::Critico, Botones::Aceptar);
        return;
    }
    // The dialog lives on the stack and exec() blocks until it closes; documento_ gets only the
    // file name, not the folder.
    VISOR visor(std::move(*reporte), titulo, temas,
                QString::fromStdString(ruta.filename().string()), padre);
    // Double clicks open records only for reports without topics and only when a tables folder is
    // given.
    if (!temas && !tablas.empty()) visor.MostrarRegistros(tablas);
    const QRect pantalla = visor.screen()->availableGeometry();
    // Placed after construction, so the width already includes Agrandar's growth: centred across
    // the available area and flush with its top.
    visor.move(pantalla.left() + (pantalla.width() - visor.width()) / 2, pantalla.top());
    visor.exec();
}

void VISOR::MostrarRegistros(const std::filesystem::path& tablas) {
    // tablas is captured by value, so the lambda keeps its own copy of the path.
    connect(this, &VISOR::LineaElegida, this, [this, tablas](std::int64_t linea) {
        PanelRegistro::Abrir(this, reporte_, linea, tablas);
    });
}

QWidget* VISOR::ArmarLineas() {
    auto* marco = new QFrame(this);
    marco->setObjectName("LINEAS");
    marco->setFrameShape(QFrame::Box);
    marco->setAutoFillBackground(true);
    QPalette blanco = marco->palette();
    blanco.setColor(QPalette::Window, Qt::white);
    marco->setPalette(blanco);
    columna_ = new QVBoxLayout(marco);
    columna_->setSpacing(0);
    columna_->setContentsMargins(4, 4, 4, 4);
    // One label for each line the view shows per page.
    for (int i = 0; i < vista_.LineasPagina(); ++i) AgregarEtiqueta();
    return marco;
}

void VISOR::AgregarEtiqueta() {
    // A label's index is its position in lineas_, so label i shows visibles[i] and reports i on a
    // double click.
    auto* linea = new LineaVisor(static_cast<int>(lineas_.size()), this);
    linea->setToolTip(temas_ ? QString() : kAyudaTemas);
    // Label i maps to report line PrimeraVisible() + i. Labels past the last visible line emit
    // nothing: on a last page showing 3 lines, clicks on labels 3 and up are ignored.
    connect(linea, &LineaVisor::DobleClick, this, [this](int indice) {
        const auto visibles = vista_.Visibles();
        if (indice < static_cast<int>(visibles.size()))
            emit LineaElegida(vista_.PrimeraVisible() + indice);
    });
    columna_->addWidget(linea);
    lineas_.push_back(linea);
}

QWidget* VISOR::ArmarTemas() {
    panel_temas_ = new QFrame(this);
    panel_temas_->setObjectName("Frame4");
    panel_temas_->setFrameShape(QFrame::StyledPanel);
    auto* fila = new QHBoxLayout(panel_temas_);
    combo_ = new QComboBox(panel_temas_);
    Nombrar(combo_, "COMBO1", "Temas");
    combo_->setMinimumWidth(480);
    fila->addWidget(combo_, 1);
    imprimir_tema_ = BotonAyuda(panel_temas_, "IMPTEMA", "Imprimir Tema",
                                "Click aquí para imprimir Tema seleccionado");
    imprimir_tema_->hide();
    fila->addWidget(imprimir_tema_);
    auto* cerrar = BotonAyuda(panel_temas_, "SALIR_T", "X", " Ocultar Temas ");
    fila->addWidget(cerrar);
    // activated fires only on a user choice, not on the setCurrentIndex(-1) call made when the
    // panel opens.
    connect(combo_, &QComboBox::activated, this, &VISOR::ElegirTema);
    connect(imprimir_tema_, &QPushButton::clicked, this, [this] {
        // RangoTema gives the half-open range [desde, hasta) of the current topic; the subspan
        // takes hasta - desde lines from desde.
        const auto [desde, hasta] =
            reporte_.RangoTema(static_cast<std::size_t>(combo_->currentIndex()));
        Imprimir(
            std::span(reporte_.Lineas())
                .subspan(static_cast<std::size_t>(desde), static_cast<std::size_t>(hasta - desde)));
    });
    // Closing the panel enables the Temas button again; it disabled itself when it opened the
    // panel.
    connect(cerrar, &QPushButton::clicked, this, [this] {
        panel_temas_->hide();
        boton_temas_->setEnabled(true);
    });
    return panel_temas_;
}

QWidget* VISOR::ArmarBotones() {
    auto* caja = new QWidget(this);
    auto* grilla = new QGridLayout(caja);
    grilla->setContentsMargins(0, 0, 0, 0);
    // Each entry binds a caption to a VistaReporte step through a member pointer, plus its grid
    // cell.
    struct Mov {
        const char* nombre;
        const char* caption;
        void (VistaReporte::*accion)();
        int fila, columna;
    };
    const Mov movimientos[] = {
        {"AVLINEA", "&Av Linea", &VistaReporte::AvanzarLinea, 0, 0},
        {"RETLINEA", "&Ret Linea", &VistaReporte::RetrocederLinea, 1, 0},
        {"AVPAG", "A&v Página", &VistaReporte::AvanzarPagina, 0, 1},
        {"RETPAG", "R&et Página", &VistaReporte::RetrocederPagina, 1, 1},
        {"PINIC", "Pag. &Inicial", &VistaReporte::PaginaInicial, 0, 2},
        {"PFIN", "Pag &Fin", &VistaReporte::PaginaFinal, 1, 2},
    };
    for (const Mov& m : movimientos) {
        auto* boton = Boton(caja, m.nombre, m.caption);
        // The member pointer is copied so the lambda does not refer to the local table after the
        // constructor returns.
        const auto accion = m.accion;
        connect(boton, &QPushButton::clicked, this, [this, accion] {
            (vista_.*accion)();
            MostrarPagina();
        });
        grilla->addWidget(boton, m.fila, m.columna);
        // movimiento_ collects every control that Habilitar enables or disables together.
        movimiento_.push_back(boton);
    }
    // Button 0 searches from the start and button 1 from the current position; both go in grid
    // column 3.
    const char* busquedas[] = {"&Buscar desde principio", "B&uscar desde pos actual"};
    for (int i = 0; i < 2; ++i) {
        auto* boton = Boton(caja, QString("BUSCAR_%1").arg(i), busquedas[i]);
        connect(boton, &QPushButton::clicked, this, [this, i] { Buscar(i == 0); });
        grilla->addWidget(boton, i, 3);
        movimiento_.push_back(boton);
    }
    grilla->addWidget(Etiqueta(caja, "Label1", "Total de Lineas :"), 2, 0);
    // The total is written once, at construction.
    grilla->addWidget(Etiqueta(caja, "TOTALLINEAS", QString::number(reporte_.TotalLineas())), 2, 1);
    porcentaje_ = Etiqueta(caja, "PORC", "0");
    grilla->addWidget(porcentaje_, 2, 2);
    auto* agrandar = BotonAyuda(caja, "AGRANDAR", "+", " Expandir Edición ");
    auto* achicar = BotonAyuda(caja, "ACHICAR", "-", " Ajustar Edición ");
    connect(agrandar, &QPushButton::clicked, this, &VISOR::Agrandar);
    connect(achicar, &QPushButton::clicked, this, &VISOR::Achicar);
    auto* tamano = new QHBoxLayout;
    tamano->addWidget(agrandar);
    tamano->addWidget(achicar);
    grilla->addLayout(tamano, 2, 3);
    boton_temas_ = BotonAyuda(caja, "TEMAS", "Temas", " Búsqueda por Temas ");
    boton_temas_->setText("Temas");
    // Opening the panel clears the combo selection and hides the print-topic button until a topic
    // is chosen.
    connect(boton_temas_, &QPushButton::clicked, this, [this] {
        panel_temas_->show();
        boton_temas_->setEnabled(false);
        combo_->setCurrentIndex(-1);
        imprimir_tema_->hide();
    });
    grilla->addWidget(boton_temas_, 3, 0);
    // The "Espere" frame is hidden in the constructor and shown only while Buscar runs.
    espere_ = new QFrame(caja);
    espere_->setObjectName("Frame3");
    auto* espere = new QHBoxLayout(espere_);
    espere->addWidget(Etiqueta(espere_, "Label3", "Espere ..."));
    grilla->addWidget(espere_, 3, 1, 1, 2);
    return caja;
}

QWidget* VISOR::ArmarImpresion() {
    auto* marco = new QFrame(this);
    marco->setObjectName("Frame1");
    marco->setFrameShape(QFrame::StyledPanel);
    auto* grilla = new QGridLayout(marco);
    auto* selector = Boton(marco, "S_IMPRE", "Selección Impresora");
    connect(selector, &QPushButton::clicked, this, [this, selector] {
        // The printer popup opens just below the selector's bottom-left corner, in global
        // coordinates.
        IMP_SELECC::Imp_Inic(this, selector->mapToGlobal(QPoint(0, selector->height())));
    });
    grilla->addWidget(selector, 0, 0, 1, 2);
    hojas_ = new QButtonGroup(this);
    auto* legal = Opcion(marco, "SELEC_HOJA_5", "Legal");
    auto* a4 = Opcion(marco, "SELEC_HOJA_9", "A4");
    // Ids 5 and 9 are the values stored in papel_; Imprimir maps 5 to Legal and any other id to
    // A4.
    hojas_->addButton(legal, 5);
    hojas_->addButton(a4, 9);
    grilla->addWidget(a4, 1, 0);
    grilla->addWidget(legal, 1, 1);
    rangos_ = new QButtonGroup(this);
    const char* rangos[] = {"Completo", "Desde pos. Actual", "Página Visible"};
    // Ids 0 to 2 match the cases in ImprimirRango. Options 1 and 2 depend on the position, so they
    // join movimiento_; option 0 does not.
    for (int i = 0; i < 3; ++i) {
        auto* opcion = Opcion(marco, QString("Option1_%1").arg(i), rangos[i]);
        rangos_->addButton(opcion, i);
        grilla->addWidget(opcion, 2 + i, 0, 1, 2);
        if (i > 0) movimiento_.push_back(opcion);
    }
    auto* imprimir = Boton(marco, "IMPRIMIR", "I&mprimir");
    connect(imprimir, &QPushButton::clicked, this, &VISOR::ImprimirRango);
    grilla->addWidget(imprimir, 5, 0);
    auto* salir = Boton(marco, "SALIR", "&Salir");
    connect(salir, &QPushButton::clicked, this, &QDialog::accept);
    grilla->addWidget(salir, 5, 1);
    auto* unlo = new QToolButton(marco);
    Nombrar(unlo, "UNLO", "Cerrar Visor");
    unlo->setText("X");
    unlo->setToolTip(" Cerrar Visor ");
    connect(unlo, &QToolButton::clicked, this, &QDialog::accept);
    grilla->addWidget(unlo, 0, 2, Qt::AlignRight | Qt::AlignTop);

    connect(hojas_, &QButtonGroup::idClicked, this, [this](int id) {
        papel_ = id;
        ColorearElegido(hojas_, id, kElegido);
    });
    connect(rangos_, &QButtonGroup::idClicked, this, [this](int id) {
        rango_ = id;
        ColorearElegido(rangos_, id, kElegido);
    });
    // The defaults papel_ = 9 (A4) and rango_ = 2 (visible page) must be ids in the groups, or
    // button() returns null.
    hojas_->button(papel_)->setChecked(true);
    rangos_->button(rango_)->setChecked(true);
    ColorearElegido(hojas_, papel_, kElegido);
    ColorearElegido(rangos_, rango_, kElegido);
    return marco;
}

void VISOR::MostrarPagina(bool resaltar_primera) {
    // Every label is cleared first, so labels beyond the visible lines stay empty.
    for (LineaVisor* linea : lineas_) linea->Limpiar();
    const auto visibles = vista_.Visibles();
    for (std::size_t i = 0; i < visibles.size() && i < lineas_.size(); ++i) {
        lineas_[i]->Mostrar(visibles[i]);
    }
    // The first label is highlighted after a search or topic jump, where the view starts at the
    // match.
    if (resaltar_primera && !lineas_.empty()) lineas_.front()->Resaltar(true);
    porcentaje_->setText(QString::number(vista_.Porcentaje()));
}

void VISOR::Habilitar() {
    const bool habilitado = vista_.MovimientoHabilitado();
    for (QWidget* control : movimiento_) control->setEnabled(habilitado);
}

void VISOR::Agrandar() {
    // screen() can be null before the dialog is placed, so the primary screen is used instead.
    const QScreen* pantalla = screen() != nullptr ? screen() : QGuiApplication::primaryScreen();
    // The limit is the available height minus half an inch of pixels: at 1040 px and 96 dpi it is
    // 1040 - 48 = 992.
    const int limite = pantalla->availableGeometry().height() - logicalDpiY() / 2;
    // Each pass adds one view line and one label. activate() makes sizeHint() include the new
    // label before the next check. The loop stops at the height limit or when the view can no
    // longer grow.
    while (sizeHint().height() < limite && vista_.PuedeAgrandar()) {
        vista_.AgregarLinea();
        AgregarEtiqueta();
        layout()->activate();
    }
    adjustSize();
    MostrarPagina();
    Habilitar();
}

void VISOR::Achicar() {
    // When QuitarLinea refuses, no label is removed; only the enabled state is refreshed.
    if (vista_.QuitarLinea()) {
        LineaVisor* ultima = lineas_.back();
        lineas_.pop_back();
        // The label leaves the layout before it is deleted. The layouts are then recomputed so
        // adjustSize() can shrink the window.
        columna_->removeWidget(ultima);
        delete ultima;
        columna_->activate();
        layout()->invalidate();
        layout()->activate();
        adjustSize();
        MostrarPagina();
    }
    Habilitar();
}

void VISOR::Buscar(bool desde_principio) {
    QString caption = desde_principio ? "&Buscar desde principio" : "B&uscar desde pos actual";
    caption.remove('&');
    QInputDialog pedido(this);
    pedido.setObjectName("BUSQUEDA");
    pedido.setWindowTitle(caption + " ");
    pedido.setLabelText("Ingrese cadena a localizar");
    pedido.setTextValue(busqueda_);
    // Cancelling or entering empty text keeps the previous search text and the current position.
    if (pedido.exec() != QDialog::Accepted || pedido.textValue().isEmpty()) return;
    busqueda_ = pedido.textValue();
    espere_->show();
    const auto hallada = vista_.Buscar(busqueda_.toStdString(), desde_principio);
    espere_->hide();
    if (hallada) {
        MostrarPagina(true);
        return;
    }
    // With no match, the message is shown and the page is redrawn without a highlight.
    MensajeCaja(this, "NO SE HALLARON COINCIDENCIAS", " NO", Icono::Critico, Botones::Aceptar);
    MostrarPagina();
}

void VISOR::ElegirTema(int indice) {
    if (indice < 0) return;
    // The combo's last item only hides the print-topic button; the view does not move.
    if (indice == combo_->count() - 1) {
        imprimir_tema_->hide();
        return;
    }
    imprimir_tema_->show();
    vista_.MostrarDesde(combo_->itemData(indice).toLongLong());
    MostrarPagina(true);
}

void VISOR::ImprimirRango() {
    std::span<const LineaReporte> todas(reporte_.Lineas());
    switch (rango_) {
        case 0:
            Imprimir(todas);
            break;
        case 1:
            // Prints from the first visible line to the end of the report.
            Imprimir(todas.subspan(static_cast<std::size_t>(vista_.PrimeraVisible())));
            break;
        default:
            // Prints exactly the lines now on screen.
            Imprimir(vista_.Visibles());
            break;
    }
}

void VISOR::Imprimir(std::span<const LineaReporte> lineas) {
    const auto papel = papel_ == 5 ? render::Papel::Legal : render::Papel::A4;
    // The callback receives the chosen destination and prints lines under documento_ as the job
    // title and heading.
    ImprimirDesde(this, documento_, papel, [&](const render::Destino& destino) {
        return render::ImprimirLineas(destino, documento_, lineas);
    });
}

}  // namespace torv::gui
