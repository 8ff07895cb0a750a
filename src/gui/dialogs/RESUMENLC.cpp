/*
 * Builds the final-tables summary from a ResumenFinal and formats its counts with the given
 * Regional. The grid always has a header row and exactly four table rows: rows missing from
 * `resumen.filas` show an empty FilaResumen, and rows beyond the fourth are not shown. Each count
 * label is named after its row's kCuentas entry and its column, and its accessible name joins the
 * table name and the column. The title and message are shown as given, and the message only when
 * it is not empty.
 */
#include "gui/dialogs/RESUMENLC.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "gui/Controles.h"

namespace torv::gui {
namespace {

// The count labels of each row, in table order: employer, affiliates, revista, salary.
constexpr const char* kCuentas[] = {"CTADE", "CTAAF", "CTARE", "CTASA"};

}  // namespace

RESUMENLC::RESUMENLC(const ResumenFinal& resumen, const Regional& regional, QWidget* padre)
    : QDialog(padre) {
    setObjectName("RESUMENLC");
    setWindowTitle("Tablas Definitivas");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 16, 20, 16);

    auto* titulo = Etiqueta(this, "TITULOMJE", QString::fromStdString(resumen.titulo));
    QFont negrita = titulo->font();
    negrita.setBold(true);
    negrita.setPointSize(negrita.pointSize() + 2);
    titulo->setFont(negrita);
    titulo->setAlignment(Qt::AlignCenter);
    layout->addWidget(titulo);

    auto* tabla = new QGridLayout;
    tabla->setHorizontalSpacing(24);
    const char* columnas[] = {"Tabla", "Leidos", "Capturados"};
    for (int c = 0; c < 3; ++c) {
        auto* cabecera = Etiqueta(this, QString("Columna%1").arg(c), columnas[c]);
        QFont f = cabecera->font();
        f.setBold(true);
        f.setUnderline(true);
        cabecera->setFont(f);
        // Table names are left-aligned and counts right-aligned.
        cabecera->setAlignment(c == 0 ? Qt::AlignLeft : Qt::AlignRight);
        tabla->addWidget(cabecera, 0, c);
    }
    for (int i = 0; i < 4; ++i) {
        const FilaResumen fila =
            i < static_cast<int>(resumen.filas.size()) ? resumen.filas[i] : FilaResumen{};
        tabla->addWidget(
            Etiqueta(this, QString("NTABLA_%1").arg(i), QString::fromStdString(fila.tabla)), i + 1,
            0);
        // Both counts are doubles and are formatted with no decimals by Regional::Agrupado.
        const double valores[] = {fila.leidos, fila.capturados};
        for (int c = 0; c < 2; ++c) {
            // Names run from the kCuentas entry and column: row 1, column 1 gives "CTAAF_1", with
            // the accessible name "<table> Capturados".
            auto* cuenta = Etiqueta(this, QString("%1_%2").arg(kCuentas[i]).arg(c),
                                    QString::fromStdString(regional.Agrupado(valores[c], 0)));
            cuenta->setAccessibleName(
                QString("%1 %2").arg(QString::fromStdString(fila.tabla), columnas[c + 1]));
            cuenta->setAlignment(Qt::AlignRight);
            tabla->addWidget(cuenta, i + 1, c + 1);
        }
    }
    layout->addLayout(tabla);

    auto* mens = Etiqueta(this, "MENS", QString::fromStdString(resumen.mensaje));
    mens->setWordWrap(true);
    mens->setStyleSheet("color: #C00000;");
    // An empty message hides the label, so it takes no space.
    mens->setVisible(!resumen.mensaje.empty());
    layout->addWidget(mens);

    auto* aceptar = Boton(this, "ACEPTAR", "Aceptar");
    aceptar->setDefault(true);
    layout->addWidget(aceptar, 0, Qt::AlignHCenter);
    connect(aceptar, &QPushButton::clicked, this, &QDialog::accept);
}

}  // namespace torv::gui
