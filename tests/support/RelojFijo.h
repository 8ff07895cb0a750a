#pragma once
// Fixes the core's clock at a local date and time for the life of the object.

#include <ctime>

#include "base/FechaHora.h"
#include "base/Reloj.h"

namespace torv::test {

class RelojFijo {
public:
    explicit RelojFijo(const FechaHora& local) {
        std::tm tm{};
        tm.tm_year = local.anio - 1900;
        tm.tm_mon = local.mes - 1;
        tm.tm_mday = local.dia;
        tm.tm_hour = local.hora;
        tm.tm_min = local.minuto;
        tm.tm_sec = local.segundo;
        tm.tm_isdst = -1;
        FijarReloj(std::chrono::system_clock::from_time_t(std::mktime(&tm)));
    }
    ~RelojFijo() { FijarReloj(std::nullopt); }
    RelojFijo(const RelojFijo&) = delete;
    RelojFijo& operator=(const RelojFijo&) = delete;
};

}  // namespace torv::test
