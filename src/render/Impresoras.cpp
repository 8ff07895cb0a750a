/*
 * Keeps the session's chosen printer in a function-local static. Lista lists the system's printers
 * with the PDF entry moved to the end. Actual prefers the session choice, then the system default,
 * then the first entry.
 */
#include "render/Impresoras.h"

#include <QPrinterInfo>

namespace torv::render {
namespace {

// Only Establecer writes this value, and only with a name found in Lista().
QString& Elegida() {
    static QString elegida;
    return elegida;
}

}  // namespace

QStringList Impresoras::Lista() {
    QStringList nombres = QPrinterInfo::availablePrinterNames();
    // Removing any same-named system entry first keeps kArchivoPdf listed once, at the end.
    nombres.removeAll(kArchivoPdf);
    nombres << kArchivoPdf;
    return nombres;
}

QString Impresoras::Actual() {
    const QStringList lista = Lista();
    if (!Elegida().isEmpty() && lista.contains(Elegida())) return Elegida();
    const QString predeterminada = QPrinterInfo::defaultPrinterName();
    if (!predeterminada.isEmpty() && lista.contains(predeterminada)) return predeterminada;
    // The list always ends with kArchivoPdf, so it is never empty and front() is valid.
    return lista.front();
}

bool Impresoras::Establecer(const QString& nombre) {
    if (!Lista().contains(nombre)) return false;
    Elegida() = nombre;
    return true;
}

}  // namespace torv::render
