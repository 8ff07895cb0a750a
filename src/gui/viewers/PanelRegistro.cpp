/*
 * Shows the fields of one input record as a read-only two-column table. Abrir turns a report line
 * into a record reference, reads that record's fields, deletes any panel already open directly
 * under the parent and builds a new one that deletes itself on close. The constructor fills the
 * rows, marks the row whose field name equals the reference's field, caps the table's height and
 * scrolls to the marked row.
 */
#include "gui/viewers/PanelRegistro.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "gui/Controles.h"
#include "gui/InteraccionVentanas.h"
#include "tables/TableFiles.h"

namespace torv::gui {
namespace {

const QColor kResaltado(255, 236, 140);

QTableWidgetItem* Celda(const std::string& texto) {
    auto* celda = new QTableWidgetItem(QString::fromStdString(texto));
    // Enabled and selectable only; the editable flag is left out.
    celda->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return celda;
}

}  // namespace

PanelRegistro::PanelRegistro(const ReferenciaRegistro& referencia,
                             const std::vector<CampoRegistro>& campos, const QString& hallazgo,
                             const std::filesystem::path& tabla, QWidget* padre)
    : QDialog(padre) {
    setObjectName("REGISTRO");
    const QString titulo = QString("%1 - Registro Nº %2")
                               .arg(QString::fromStdString(referencia.tabla))
                               .arg(referencia.registro.value_or(0));
    setWindowTitle(titulo);
    auto* columna = new QVBoxLayout(this);
    auto* encabezado = Etiqueta(this, "TITULO", titulo);
    QFont negrita = encabezado->font();
    negrita.setBold(true);
    encabezado->setFont(negrita);
    columna->addWidget(encabezado);
    auto* error = Etiqueta(this, "HALLAZGO", hallazgo);
    error->setWordWrap(true);
    columna->addWidget(error);
    auto* archivo = Etiqueta(this, "ARCHIVO", QString::fromStdString(tabla.string()));
    archivo->setTextInteractionFlags(Qt::TextSelectableByMouse);
    archivo->setWordWrap(true);
    columna->addWidget(archivo);

    campos_ = new QTableWidget(static_cast<int>(campos.size()), 2, this);
    Nombrar(campos_, "CAMPOS", titulo);
    campos_->setHorizontalHeaderLabels({"Campo", "Valor"});
    campos_->verticalHeader()->hide();
    campos_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    campos_->setSelectionBehavior(QAbstractItemView::SelectRows);
    campos_->setSelectionMode(QAbstractItemView::SingleSelection);
    for (int fila = 0; fila < campos_->rowCount(); ++fila) {
        const CampoRegistro& campo = campos[static_cast<std::size_t>(fila)];
        campos_->setItem(fila, 0, Celda(campo.nombre));
        campos_->setItem(fila, 1, Celda(campo.valor));
        // With duplicate field names the last matching row is highlighted; an empty reference
        // field highlights none.
        if (!referencia.campo.empty() && campo.nombre == referencia.campo) resaltada_ = fila;
    }
    if (resaltada_ >= 0) {
        for (int c = 0; c < 2; ++c) {
            QTableWidgetItem* celda = campos_->item(resaltada_, c);
            celda->setBackground(kResaltado);
            QFont fuente = celda->font();
            fuente.setBold(true);
            celda->setFont(fuente);
        }
    }
    campos_->resizeColumnsToContents();
    campos_->horizontalHeader()->setStretchLastSection(true);
    // Header height plus all row heights plus both frame edges, capped at 420 pixels so a long
    // record scrolls instead of stretching the dialog.
    const int alto = campos_->horizontalHeader()->height() + campos_->verticalHeader()->length() +
                     2 * campos_->frameWidth();
    campos_->setMinimumSize(360, std::min(alto, 420));
    columna->addWidget(campos_);
    // Brings a highlighted row that lies below the visible height into view.
    if (resaltada_ >= 0) campos_->scrollToItem(campos_->item(resaltada_, 0));

    auto* cerrar = Boton(this, "CERRAR", "&Cerrar");
    connect(cerrar, &QPushButton::clicked, this, &QDialog::close);
    columna->addWidget(cerrar, 0, Qt::AlignRight);
}

void PanelRegistro::Abrir(QWidget* padre, const ReporteFijo& reporte, std::int64_t linea,
                          const std::filesystem::path& carpeta) {
    const auto referencia = RegistroNombrado(reporte, linea);
    // Lines that name no record, or a record without a number, return silently with no box.
    if (!referencia || !referencia->registro) return;
    Aviso aviso;
    const auto campos = LeerRegistro(carpeta, *referencia, aviso);
    if (!campos) {
        MensajeCaja(padre, aviso.texto, aviso.titulo, Icono::Critico, Botones::Aceptar);
        return;
    }
    // Deleting the existing panel first keeps at most one direct-child panel per parent; when none
    // is found the delete does nothing.
    delete padre->findChild<PanelRegistro*>(QString(), Qt::FindDirectChildrenOnly);
    auto* panel = new PanelRegistro(*referencia, *campos,
                                    QString::fromStdString(reporte.Linea(linea).texto).trimmed(),
                                    FindTable(carpeta, referencia->tabla), padre);
    // The panel is modeless and ends its own life: closing it by Cerrar or the window deletes it.
    panel->setAttribute(Qt::WA_DeleteOnClose);
    panel->show();
}

}  // namespace torv::gui
