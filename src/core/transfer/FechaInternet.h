#pragma once
// Today's date on the internet: the `Date` header of an HTTP HEAD request to the address of
// TORV.INI ([internet] fecha_url), as "DD/MM/YYYY" of the local day in [internet] zona_horaria.
// Never shows a message: an empty text means no date was obtained (empty address, no answer,
// timeout, unknown month).

#include <string>
#include <string_view>

#include "base/Settings.h"

namespace torv {

// The month number (1 to 12) of a three-letter abbreviation, Spanish or English, looked up in
// upper case in the month table; -1 when no entry holds it.
int NumeroDeMes(std::string_view abreviatura);

// "DD/MM/YYYY" of the local day in `zona` at the moment of an HTTP date ("Sat, 05 Dec 2026
// 16:29:32 GMT" is the 5th in Buenos Aires, "Tue, 01 Dec 2026 01:30:00 GMT" the 30th of
// November); "" when the text is not in that form or its month is not in the table.
std::string FechaDeCabecera(std::string_view cabecera, const std::string& zona);

// Asks fecha_url (with the seconds since midnight appended, so no cache answers) for its date;
// waits a few seconds at most.
std::string Fecha_y_Hora_Internet(const Settings& settings);

}  // namespace torv
