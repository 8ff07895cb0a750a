#pragma once
// One line label of the report viewer (LINEA(i)): 12 points high, drawn by the same paint
// routine as the printed page, with the line's own size, bold and italic. The text is also its
// accessible name; a double click is reported.

#include <QColor>
#include <QWidget>

#include "reports/ReporteFijo.h"

namespace torv::gui {

class LineaVisor : public QWidget {
    Q_OBJECT
public:
    static constexpr double kAltoPuntos = 12;
    static constexpr double kAnchoPuntos = 564;  // 94 characters of 10 points

    LineaVisor(int indice, QWidget* padre);

    // Empty caption, white background.
    void Limpiar();
    void Mostrar(const LineaReporte& linea);
    void Resaltar(bool gris);

    const LineaReporte& Linea() const { return linea_; }
    QColor Fondo() const { return fondo_; }

signals:
    void DobleClick(int indice);

protected:
    void paintEvent(QPaintEvent* evento) override;
    void mouseDoubleClickEvent(QMouseEvent* evento) override;

private:
    int indice_;
    LineaReporte linea_;
    QColor fondo_ = Qt::white;
};

}  // namespace torv::gui
