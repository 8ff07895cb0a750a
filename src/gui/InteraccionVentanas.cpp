/*
 * The windowed side of the program's interaction gives message boxes, text input, a date prompt,
 * file and report viewers and the final summary, each modal over padre_. Texts from the core
 * arrive as UTF-8 string views and pass through Texto. The transfer callbacks only run pending Qt
 * events, so the window keeps repainting during a transfer.
 */
#include "gui/InteraccionVentanas.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

#include "base/FechaHora.h"
#include "gui/Visores.h"
#include "gui/dialogs/FRM_FINTERNET.h"
#include "gui/dialogs/RESUMENLC.h"

namespace torv::gui {
namespace {

QString Texto(std::string_view texto) {
    QString t = QString::fromUtf8(texto.data(), static_cast<qsizetype>(texto.size()));
    // CR LF pairs are replaced before lone CRs, so "a\r\nb\rc" becomes "a\nb\nc"; in the other
    // order each CR LF would turn into two line breaks.
    t.replace("\r\n", "\n");
    t.replace('\r', '\n');
    return t;
}

QMessageBox::Icon IconoCaja(Icono icono) {
    switch (icono) {
        case Icono::Critico:
            return QMessageBox::Critical;
        case Icono::Pregunta:
            return QMessageBox::Question;
        case Icono::Exclamacion:
            return QMessageBox::Warning;
        case Icono::Informacion:
            return QMessageBox::Information;
        case Icono::Ninguno:
            break;
    }
    return QMessageBox::NoIcon;
}

}  // namespace

Respuesta MensajeCaja(QWidget* padre, std::string_view texto, Titulo titulo, Icono icono,
                      Botones botones) {
    QMessageBox caja(padre);
    caja.setObjectName("MENSAJE");
    caja.setIcon(IconoCaja(icono));
    // Without a title, the program's name is used.
    caja.setWindowTitle(titulo ? Texto(*titulo) : Texto(kNombrePrograma));
    caja.setText(Texto(texto));
    // Plain text keeps characters such as "<" or "&" in messages shown as written.
    caja.setTextFormat(Qt::PlainText);
    struct Opcion {
        QMessageBox::StandardButton boton;
        const char* caption;
        Respuesta respuesta;
    };
    std::vector<Opcion> opciones;
    // Each button set maps to Qt standard buttons that are relabelled in Spanish, and each
    // button's object name and accessible name equal its caption.
    switch (botones) {
        case Botones::Aceptar:
            opciones = {{QMessageBox::Ok, "Aceptar", Respuesta::Aceptar}};
            break;
        case Botones::AceptarCancelar:
            opciones = {{QMessageBox::Ok, "Aceptar", Respuesta::Aceptar},
                        {QMessageBox::Cancel, "Cancelar", Respuesta::Cancelar}};
            break;
        case Botones::SiNo:
            opciones = {{QMessageBox::Yes, "Sí", Respuesta::Si},
                        {QMessageBox::No, "No", Respuesta::No}};
            break;
    }
    for (const auto& o : opciones) {
        QPushButton* b = caja.addButton(o.boton);
        b->setText(o.caption);
        b->setObjectName(o.caption);
        b->setAccessibleName(o.caption);
    }
    // The first option is the default, so Enter chooses Aceptar or Sí.
    caja.setDefaultButton(static_cast<QPushButton*>(caja.button(opciones.front().boton)));
    // exec gives back the standard button that was pressed, and the matching option turns it into
    // a Respuesta.
    const auto pulsado = static_cast<QMessageBox::StandardButton>(caja.exec());
    for (const auto& o : opciones) {
        if (o.boton == pulsado) return o.respuesta;
    }
    // Closed with Escape or the close box: the last button's answer (Cancel, No, or OK).
    return opciones.back().respuesta;
}

InteraccionVentanas::InteraccionVentanas(QWidget* padre, std::filesystem::path app,
                                         Regional regional)
    : padre_(padre), app_(std::move(app)), regional_(std::move(regional)) {}

Respuesta InteraccionVentanas::Mensaje(std::string_view texto, Titulo titulo, Icono icono,
                                       Botones botones) {
    return MensajeCaja(padre_, texto, titulo, icono, botones);
}

std::optional<std::string> InteraccionVentanas::Entrada(std::string_view texto,
                                                        std::string_view titulo,
                                                        std::string_view inicial) {
    QInputDialog caja(padre_);
    caja.setObjectName("ENTRADA");
    caja.setWindowTitle(Texto(titulo));
    caja.setLabelText(Texto(texto));
    caja.setTextValue(Texto(inicial));
    caja.setOkButtonText("Aceptar");
    caja.setCancelButtonText("Cancelar");
    // Cancel or closing the dialog gives nullopt, which stays distinct from an accepted empty
    // text.
    if (caja.exec() != QDialog::Accepted) return std::nullopt;
    return caja.textValue().toStdString();
}

void InteraccionVentanas::VerArchivo(const std::filesystem::path& reporte, std::string_view titulo,
                                     int longitud_registro, bool temas) {
    Visores::VerArchivo(padre_, app_, reporte, Texto(titulo), longitud_registro, temas);
}

void InteraccionVentanas::MostrarReporte(const std::filesystem::path& reporte) {
    Visores::MostrarReporte(padre_, app_, reporte);
}

void InteraccionVentanas::MostrarResumen(const ResumenFinal& resumen) {
    RESUMENLC ventana(resumen, regional_, padre_);
    ventana.exec();
}

std::optional<std::string> InteraccionVentanas::PedirFecha() {
    // Today's local date is zero-padded as day/month/year, so day 5 of month 3 gives "05/03/"
    // followed by the four-digit year.
    const FechaHora hoy = AhoraLocal();
    const QString texto = QString("%1/%2/%3")
                              .arg(hoy.dia, 2, 10, QChar('0'))
                              .arg(hoy.mes, 2, 10, QChar('0'))
                              .arg(hoy.anio, 4, 10, QChar('0'));
    FRM_FINTERNET dialogo(texto, padre_);
    // The result is always a value, namely the dialog's PeriodoLiqOK text in UTF-8.
    return dialogo.PeriodoLiqOK().toStdString();
}

void InteraccionVentanas::VerRecibo(const std::vector<std::string>& valores) {
    Visores::VerRecibo(padre_, app_, valores);
}

// The status text is ignored; processing pending events keeps the window responsive while the
// transfer runs.
void InteraccionVentanas::EstadoTransferencia(std::string_view) {
    QApplication::processEvents();
}

// The counts are ignored and true is always returned.
bool InteraccionVentanas::ProgresoTransferencia(std::int64_t, std::int64_t) {
    QApplication::processEvents();
    return true;
}

}  // namespace torv::gui
