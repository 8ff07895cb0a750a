#include "gui/Aplicacion.h"

#include <QApplication>
#include <QFont>
#include <QLocale>

#include "base/Interaccion.h"

namespace torv::gui {

OpcionesInicio LeerOpciones(const QStringList& argumentos, const std::filesystem::path& programa) {
    OpcionesInicio o;
    o.app = programa.parent_path();
    for (qsizetype i = 0; i < argumentos.size(); ++i) {
        const QString& a = argumentos[i];
        if (a == "--app") {
            if (i + 1 >= argumentos.size()) {
                o.error = "falta el valor de --app";
                return o;
            }
            o.app = argumentos[++i].toStdString();
        } else if (a.startsWith("--")) {
            o.error = "opción desconocida: " + a.toStdString();
            return o;
        } else if (!o.carpeta) {
            o.carpeta = std::filesystem::absolute(a.toStdString()).lexically_normal();
        } else {
            o.error = "sobra el argumento " + a.toStdString();
            return o;
        }
    }
    o.app = std::filesystem::absolute(o.app).lexically_normal();
    return o;
}

Regional RegionalDelSistema() {
    const QLocale local = QLocale::system();
    Regional r;
    const QString decimal = local.decimalPoint();
    const QString miles = local.groupSeparator();
    if (decimal.size() == 1 && decimal[0].unicode() < 128) r.decimal = decimal[0].toLatin1();
    r.miles = r.decimal == ',' ? '.' : ',';
    if (miles.size() == 1 && miles[0].unicode() < 128 && miles[0] != decimal[0]) {
        r.miles = miles[0].toLatin1();
    }
    r.fecha_corta = local.dateFormat(QLocale::ShortFormat).toStdString();
    r.hora = local.timeFormat(QLocale::LongFormat).remove(" t").trimmed().toStdString();
    return r;
}

void PrepararAplicacion(QApplication& aplicacion) {
    aplicacion.setApplicationName(
        QString::fromUtf8(kNombrePrograma.data(), static_cast<qsizetype>(kNombrePrograma.size())));
    QFont fuente("Liberation Sans", 9);
    fuente.setStyleHint(QFont::SansSerif);
    aplicacion.setFont(fuente);
}

}  // namespace torv::gui
