/*
 * Turns the process's surroundings into what the desktop program needs at start: the command line
 * into start options and the help or version text, the system locale into decimal and thousands
 * separators and date and time patterns, and the application's name and font. Each function stands
 * alone and shares no state; per the header, TextoDeConsola is read before any window exists.
 */
#include "gui/Aplicacion.h"

#include <QApplication>
#include <QFont>
#include <QLocale>

#include "base/Interaccion.h"
#include "base/VersionTorv.h"
#include "shell/AppFolder.h"

namespace torv::gui {

// Arguments are read left to right, and the first bare one is the folder to verify, made absolute
// and normalized. A second bare argument, any other "--" option, or a final --app with no value
// sets `error` and returns at once. In those cases the app folder is never located, so `app` stays
// empty. Example: `--app /x tablas` sets the choice to "/x" and `carpeta` to the absolute path of
// "tablas".
OpcionesInicio LeerOpciones(const QStringList& argumentos, const std::filesystem::path& programa) {
    OpcionesInicio o;
    std::optional<std::filesystem::path> elegida;
    for (qsizetype i = 0; i < argumentos.size(); ++i) {
        const QString& a = argumentos[i];
        if (a == "--app") {
            if (i + 1 >= argumentos.size()) {
                o.error = "falta el valor de --app";
                return o;
            }
            // A repeated --app overwrites the earlier value, so the last one wins.
            elegida = argumentos[++i].toStdString();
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
    // The --app choice, if one was given, goes to UbicarApp together with the program path, and
    // UbicarApp fills `app` and `error`.
    UbicarApp(EntornoDelProceso(programa, elegida), true, o.app, o.error);
    return o;
}

// The first of --version or --help in the list decides, so `--help --version` prints the help
// text; any other argument is ignored here.
std::optional<std::string> TextoDeConsola(const std::vector<std::string>& argumentos) {
    for (const auto& a : argumentos) {
        if (a == "--version") return "torv " + std::string(VersionTorv()) + "\n";
        if (a == "--help") {
            return "uso: torv [--app CARPETA] [CARPETA_A_VERIFICAR]\n"
                   "     torv --help | --version\n\n"
                   "Programa de escritorio de la Declaración Jurada de Aportes y "
                   "Contribuciones.\n\n"
                   "  --app CARPETA         carpeta de la aplicación. Sin ella: la carpeta del\n"
                   "                        programa cuando tiene los archivos acompañantes y se\n"
                   "                        puede escribir en ella; si no, $XDG_DATA_HOME/torv\n"
                   "                        (~/.local/share/torv), que se crea y se llena la\n"
                   "                        primera vez.\n"
                   "  CARPETA_A_VERIFICAR   carpeta de tablas que se verifica al iniciar.\n"
                   "  --help                muestra esta ayuda y termina.\n"
                   "  --version             muestra la versión y termina.\n\n"
                   "torv-cli hace el mismo trabajo sin ventanas (torv-cli --help).\n";
        }
    }
    return std::nullopt;
}

Regional RegionalDelSistema() {
    const QLocale local = QLocale::system();
    Regional r;
    const QString decimal = local.decimalPoint();
    const QString miles = local.groupSeparator();
    // Only a one-character ASCII decimal point is taken; otherwise the value Regional starts with
    // is kept.
    if (decimal.size() == 1 && decimal[0].unicode() < 128) r.decimal = decimal[0].toLatin1();
    // The default thousands separator is the other of the two: a ',' decimal gives '.', anything
    // else gives ','.
    r.miles = r.decimal == ',' ? '.' : ',';
    // The locale's group separator replaces that default only when it is one ASCII character and
    // differs from the locale's decimal point.
    if (miles.size() == 1 && miles[0].unicode() < 128 && miles[0] != decimal[0]) {
        r.miles = miles[0].toLatin1();
    }
    r.fecha_corta = local.dateFormat(QLocale::ShortFormat).toStdString();
    // The " t" time-zone field of Qt's format is dropped and the pattern trimmed, so "HH:mm:ss t"
    // becomes "HH:mm:ss".
    r.hora = local.timeFormat(QLocale::LongFormat).remove(" t").trimmed().toStdString();
    return r;
}

void PrepararAplicacion(QApplication& aplicacion) {
    aplicacion.setApplicationName(
        QString::fromUtf8(kNombrePrograma.data(), static_cast<qsizetype>(kNombrePrograma.size())));
    QFont fuente("Liberation Sans", 9);
    // The sans-serif hint lets font matching fall back to another sans face when Liberation Sans
    // is absent.
    fuente.setStyleHint(QFont::SansSerif);
    aplicacion.setFont(fuente);
}

}  // namespace torv::gui
