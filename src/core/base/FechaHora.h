#pragma once
// A date and time without time zone, as a directory entry or a file reports it, with the two
// written forms the transfer uses: the general form (short date, then the time) and the long
// form of the receipt.

#include <cstdint>
#include <filesystem>
#include <string>

#include "base/Regional.h"

namespace torv {

struct FechaHora {
    int anio = 1601;
    int mes = 1;
    int dia = 1;
    int hora = 0;
    int minuto = 0;
    int segundo = 0;
    auto operator<=>(const FechaHora&) const = default;
};

// The computer's date and time, in local time, read from the one clock (base/Reloj.h).
FechaHora AhoraLocal();

// The date and time of a moment given in Greenwich time (a count of seconds since 1970 in UTC)
// in the time zone `zona` ("America/Argentina/Buenos_Aires"); an unknown zone counts as UTC.
FechaHora EnZona(std::int64_t segundos_utc, const std::string& zona);

// The last-modified date and time of a local file, in local time; the zero date of an entry
// (1 January 1601) when the file cannot be read.
FechaHora FechaModificacionArchivo(const std::filesystem::path& archivo);

// The general date form: the short date, a blank and the time; the date alone at midnight.
std::string FormatoGeneral(const FechaHora& f, const Regional& regional);

// The long date of es_AR ("sábado, 5 de diciembre de 2026"), two blanks, then "hh:mm:ss".
std::string FormatoLargoConHora(const FechaHora& f);

}  // namespace torv
