/*
 * Writes the fixed-width lines of the error report. LineaErr pads or cuts one text to the field,
 * adds the style and CR LF, and converts the line to Windows-1252. LineasErr splits a long text
 * into such lines, and NombreReporteErr builds the report's file name.
 */
#include "base/ReporteErr.h"

#include <algorithm>
#include <cstdio>

#include "base/Text.h"

namespace torv {

void LineaErr(std::ostream& file, std::string_view texto, std::string_view estilo) {
    // Padding counts UTF-8 characters before the conversion, so an accented letter takes one
    // column; a character with no Windows-1252 code becomes Utf8ToCp1252's default replacement.
    std::string linea = Utf8ToCp1252(PadRight(texto, kAnchoTexto));
    linea.append(estilo);
    linea.append("\r\n");
    file.write(linea.data(), static_cast<std::streamsize>(linea.size()));
}

void LineasErr(std::ostream& file, std::string_view texto, std::string_view estilo) {
    std::u32string resto = Utf8ToUtf32(Trim(texto));
    // A do loop, so an empty or all-blank text still writes one blank line.
    do {
        std::size_t corte = std::min(resto.size(), kAnchoTexto);
        if (corte < resto.size()) {
            // Breaks at the last blank at or before the limit; when there is none, or it sits at
            // position 0, the line is cut hard at 80 characters.
            const std::size_t blanco = resto.rfind(U' ', corte);
            if (blanco != std::u32string::npos && blanco > 0) corte = blanco;
        }
        LineaErr(file, Utf32ToUtf8(std::u32string_view(resto).substr(0, corte)), estilo);
        resto.erase(0, corte);
        while (!resto.empty() && resto.front() == U' ') resto.erase(0, 1);
    } while (!resto.empty());
}

void BlancoErr(std::ostream& file) {
    LineaErr(file, "", kEstiloNormal);
}

std::string NombreReporteErr(std::string_view cod_emp, int declaracion, int del_mes, int mes,
                             int anio, char tipo_djur, char tipo_liq) {
    char resto[64];
    // The year gives two digits for years 2000 to 2099. For example, declaration 1, number 1
    // within the month, March 2024 and types O and N give "_000101_0324_ON.ERR".
    std::snprintf(resto, sizeof resto, "_%04d%02d_%02d%02d_%c%c.ERR", declaracion, del_mes, mes,
                  anio - 2000, tipo_djur, tipo_liq);
    return std::string(cod_emp) + resto;
}

}  // namespace torv
