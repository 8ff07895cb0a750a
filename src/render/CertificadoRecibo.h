#pragma once
// Paint routine of the receipt certificate "Acuse de Recibo": heading, the program's own logo,
// the version caption, the institute's postal address, the twelve captions and values of a
// receipt and the closing note, laid out on one page in points. Screen, printer and PDF alike.

#include <QRectF>
#include <string>

#include "render/Impresion.h"
#include "reports/ModeloRecibo.h"

class QPainter;

namespace torv::render {

inline constexpr const char* kVersionCertificado = "TORV DDJJ 2012 / 2020 VERSION 1.5.2";
inline constexpr const char* kNotaCertificado =
    "Este  Acuse  de  Recibo solo  garantiza la recepción  de la Información por parte del  KOR, "
    " pudiendo  estar sujeta a contingencias  durante el proceso de la actualización de nuestra "
    "Base de Datos, en cuyo caso les será notificado.";

// The certificate's own size in points (it is drawn scaled to fit any other area).
inline constexpr double kAnchoCertificado = 540;
inline constexpr double kAltoCertificado = 476;

// Draws the certificate of `recibo` inside `area`, scaled to fit and centred at the top.
void PintarCertificado(QPainter& painter, const QRectF& area, const ModeloRecibo& recibo,
                       const std::string& domicilio);

// Prints the certificate alone on one page of the chosen paper.
ResultadoImpresion ImprimirCertificado(const Destino& destino, const ModeloRecibo& recibo,
                                       const std::string& domicilio);

// The logo alone in `rect`: a ring, a roof over three columns and the letters KOR.
void PintarLogo(QPainter& painter, const QRectF& rect);

}  // namespace torv::render
