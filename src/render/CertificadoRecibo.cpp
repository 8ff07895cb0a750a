/*
 * Paints the receipt certificate on its own canvas of kAnchoCertificado by kAltoCertificado units,
 * scaled to fit any area. PintarCertificado draws the frame, logo, heading, version caption,
 * address, the value rows from PintarFilas and the closing note. ImprimirCertificado wraps it in a
 * one-page ImprimirPaginas job. Each paint routine saves and restores the painter, so the caller's
 * state is unchanged.
 */
#include "render/CertificadoRecibo.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <algorithm>

namespace torv::render {
namespace {

const QColor kAzul(20, 60, 120);

// The size is set in pixels, which are painter units; under ImprimirPaginas one unit is one point.
QFont Sans(int puntos, bool negrita = false, bool cursiva = false) {
    QFont fuente(QStringLiteral("Liberation Sans"));
    fuente.setStyleHint(QFont::SansSerif);
    fuente.setPixelSize(puntos);
    fuente.setBold(negrita);
    fuente.setItalic(cursiva);
    return fuente;
}

QString Q(const std::string& texto) {
    return QString::fromStdString(texto);
}

// The twelve rows: caption at the left, a dotted leader, the value in bold.
void PintarFilas(QPainter& painter, const ModeloRecibo& recibo, double arriba) {
    // Rows are 24 units tall from arriba, with one row per entry of recibo.valores. With arriba
    // 116, twelve rows end at 116 + 12 × 24 = 404, above the divider at 416.
    constexpr double kAltoFila = 24;
    constexpr double kColumnaValor = 205;
    for (std::size_t i = 0; i < recibo.valores.size(); ++i) {
        const double y = arriba + static_cast<double>(i) * kAltoFila;
        // Even rows get a pale band, inset 10 units from each side of the frame.
        if (i % 2 == 0)
            painter.fillRect(QRectF(10, y, kAnchoCertificado - 20, kAltoFila),
                             QColor(238, 242, 248));
        painter.setPen(Qt::black);
        painter.setFont(Sans(10));
        // The caption box runs from 18 to 199, just short of the value column at 205.
        painter.drawText(QRectF(18, y, kColumnaValor - 24, kAltoFila),
                         Qt::AlignLeft | Qt::AlignVCenter, Q(recibo.valores[i].etiqueta) + " :");
        painter.setFont(Sans(10, true));
        painter.drawText(
            QRectF(kColumnaValor, y, kAnchoCertificado - kColumnaValor - 18, kAltoFila),
            Qt::AlignLeft | Qt::AlignVCenter, Q(recibo.valores[i].valor));
    }
}

}  // namespace

void PintarLogo(QPainter& painter, const QRectF& rect) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // The logo is drawn in the largest square centred in rect; for the 80 × 80 rect used here,
    // lado is 80.
    const double lado = std::min(rect.width(), rect.height());
    const QRectF c(rect.center().x() - lado / 2, rect.center().y() - lado / 2, lado, lado);
    painter.setPen(QPen(kAzul, lado * 0.05));
    painter.setBrush(Qt::white);
    // The ring's pen is 5% of the side, and the ellipse is inset 3% so the stroke stays inside the
    // square.
    painter.drawEllipse(c.adjusted(lado * 0.03, lado * 0.03, -lado * 0.03, -lado * 0.03));
    // A roof and three columns over a base.
    painter.setPen(Qt::NoPen);
    painter.setBrush(kAzul);
    QPainterPath techo;
    // The roof spans 22% to 78% across, with its apex 18% and its base 38% down the square.
    techo.moveTo(c.left() + lado * 0.22, c.top() + lado * 0.38);
    techo.lineTo(c.center().x(), c.top() + lado * 0.18);
    techo.lineTo(c.right() - lado * 0.22, c.top() + lado * 0.38);
    techo.closeSubpath();
    painter.drawPath(techo);
    for (int i = 0; i < 3; ++i) {
        // Three columns start at 29%, 45% and 61% across, each 10% wide, from 41% to 63% down; a
        // bar from 64% to 69% forms the base.
        const double x = c.left() + lado * (0.29 + 0.16 * i);
        painter.drawRect(QRectF(x, c.top() + lado * 0.41, lado * 0.10, lado * 0.22));
    }
    painter.drawRect(
        QRectF(c.left() + lado * 0.22, c.top() + lado * 0.64, lado * 0.56, lado * 0.05));
    painter.setPen(kAzul);
    // The letter size is 14% of the side but never below 1, since a zero pixel size is not usable.
    painter.setFont(Sans(std::max(1, static_cast<int>(lado * 0.14)), true));
    painter.drawText(QRectF(c.left(), c.top() + lado * 0.70, lado, lado * 0.18), Qt::AlignCenter,
                     QStringLiteral("KOR"));
    painter.restore();
}

void PintarCertificado(QPainter& painter, const QRectF& area, const ModeloRecibo& recibo,
                       const std::string& domicilio) {
    painter.save();
    // One scale keeps the proportions within both limits: an area of 270 × 700 gives min(0.5,
    // 1.47) = 0.5.
    const double escala =
        std::min(area.width() / kAnchoCertificado, area.height() / kAltoCertificado);
    // The scaled certificate is centred horizontally and kept at the area's top.
    painter.translate(area.left() + (area.width() - kAnchoCertificado * escala) / 2, area.top());
    painter.scale(escala, escala);

    painter.setPen(QPen(kAzul, 1.5));
    painter.setBrush(Qt::NoBrush);
    // The frame is inset one unit so the 1.5-wide pen stays within the canvas.
    painter.drawRect(QRectF(1, 1, kAnchoCertificado - 2, kAltoCertificado - 2));

    PintarLogo(painter, QRectF(18, 14, 80, 80));
    painter.setPen(kAzul);
    painter.setFont(Sans(24, true));
    painter.drawText(QRectF(110, 16, kAnchoCertificado - 128, 34), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("Acuse de Recibo"));
    painter.setPen(Qt::black);
    painter.setFont(Sans(10, true));
    painter.drawText(QRectF(110, 52, kAnchoCertificado - 128, 18), Qt::AlignLeft | Qt::AlignVCenter,
                     QString::fromUtf8(kVersionCertificado));
    painter.setFont(Sans(9));
    painter.drawText(QRectF(110, 70, kAnchoCertificado - 128, 18), Qt::AlignLeft | Qt::AlignVCenter,
                     Q(domicilio));
    painter.setPen(QPen(kAzul, 1));
    painter.drawLine(QPointF(10, 104), QPointF(kAnchoCertificado - 10, 104));

    // The rows start at 116, below the divider at 104.
    PintarFilas(painter, recibo, 116);

    painter.setPen(QPen(kAzul, 1));
    painter.drawLine(QPointF(10, 416), QPointF(kAnchoCertificado - 10, 416));
    painter.setPen(Qt::black);
    painter.setFont(Sans(9, false, true));
    // The note wraps inside a box from 426 down to 10 units above the bottom edge.
    painter.drawText(QRectF(18, 426, kAnchoCertificado - 36, kAltoCertificado - 436),
                     Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                     QString::fromUtf8(kNotaCertificado));
    painter.restore();
}

ResultadoImpresion ImprimirCertificado(const Destino& destino, const ModeloRecibo& recibo,
                                       const std::string& domicilio) {
    // One page; the page index passed to the callback is not used.
    return ImprimirPaginas(destino, QStringLiteral("Acuse de Recibo"), 1,
                           [&](QPainter& painter, const QRectF& area, int) {
                               PintarCertificado(painter, area, recibo, domicilio);
                           });
}

}  // namespace torv::render
