#pragma once
// How a date field of a fixed-width text file is read: day/month/year. It never fails: a text
// that is no real date reads no value.

#include <optional>
#include <string_view>

#include "base/Value.h"

namespace torv {

// "dd/mm/yyyy" (a one-digit day or month and blanks around are accepted), years 100 to 9999;
// nullopt for anything that is not a real date (31/02/1980, blanks).
std::optional<Date> LeerFecha(std::string_view texto);

}  // namespace torv
