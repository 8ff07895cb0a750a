#pragma once
// The printers the program can print to: those the system lists, in its order, and "Archivo
// PDF" always last, so a computer without printers still prints. The program's current printer
// is kept for the session only; the system's default printer is never changed.

#include <QString>
#include <QStringList>

namespace torv::render {

inline const QString kArchivoPdf = QStringLiteral("Archivo PDF");

class Impresoras {
public:
    // The installed printers' names, then kArchivoPdf.
    static QStringList Lista();
    // The program's current printer: the one chosen in this session, else the system's default,
    // else the first installed one, else kArchivoPdf.
    static QString Actual();
    // Makes `nombre` the current printer; false (nothing changes) when it is not in Lista().
    static bool Establecer(const QString& nombre);
};

}  // namespace torv::render
