/*
 * Fills a QListWidget with the names in `Sendero` that match `Patron` and reads back the ticked
 * ones. Sendero and Patron must be set before Refresh_D. Without them, or without a list, it
 * reports through `ui_`, sets ok() false and leaves the list untouched. Otherwise it collects the
 * matching regular files, sorts them, replaces every item with an unticked checkable one and sets
 * ok() true, even when no file matched.
 */
#include "gui/shell/C_Listas.h"

#include <QListWidget>
#include <algorithm>

#include "base/Interaccion.h"
#include "tables/Comodin.h"

namespace torv::gui {

C_Listas::C_Listas(QListWidget* lista, Interaccion& ui) : lista_(lista), ui_(ui) {}

void C_Listas::Refresh_D() {
    if (lista_ == nullptr || Sendero.empty() || Patron.empty()) {
        ui_.Mensaje("Se están obviando algunos de los miembros de la Clase", "ERROR",
                    Icono::Critico, Botones::Aceptar);
        ok_ = false;
        return;
    }
    QStringList nombres;
    std::error_code ec;
    // A read error, at the start or part-way through, ends the scan with the names collected so
    // far.
    for (std::filesystem::directory_iterator it(Sendero, ec), fin; !ec && it != fin;
         it.increment(ec)) {
        std::error_code tipo;
        // An entry whose type cannot be read counts as not regular and is skipped.
        if (!it->is_regular_file(tipo)) continue;
        const std::string nombre = it->path().filename().string();
        if (CoincideComodin(nombre, Patron)) nombres << QString::fromStdString(nombre);
    }
    std::sort(nombres.begin(), nombres.end(), [](const QString& a, const QString& b) {
        // The order ignores case, and ties are broken case-sensitively so the order is fixed:
        // "A.ERR" comes before "a.err".
        const int orden = a.compare(b, Qt::CaseInsensitive);
        return orden != 0 ? orden < 0 : a < b;
    });
    lista_->clear();
    for (const QString& nombre : nombres) {
        auto* item = new QListWidgetItem(nombre, lista_);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    // An empty list has no current row.
    if (lista_->count() > 0) lista_->setCurrentRow(0);
    ok_ = true;
}

int C_Listas::CANTIDAD() const {
    // With no list there are no items.
    return lista_ ? lista_->count() : 0;
}

QStringList C_Listas::Marcados() const {
    QStringList marcados;
    for (int i = 0; lista_ && i < lista_->count(); ++i) {
        if (lista_->item(i)->checkState() == Qt::Checked) marcados << lista_->item(i)->text();
    }
    return marcados;
}

}  // namespace torv::gui
