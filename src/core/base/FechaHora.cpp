/*
 * Builds FechaHora values from the program clock, from a file's write time, or from a UTC second
 * count in a named zone, each converted through localtime_r. It also writes them in the general
 * and long forms. EnZona changes the process-wide TZ variable for the duration of one conversion
 * and then puts it back.
 */
#include "base/FechaHora.h"

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <optional>

#include "base/Reloj.h"

namespace torv {
namespace {

constexpr std::array<const char*, 7> kDias = {"domingo", "lunes",   "martes", "miércoles",
                                              "jueves",  "viernes", "sábado"};
constexpr std::array<const char*, 12> kMeses = {"enero",      "febrero", "marzo",     "abril",
                                                "mayo",       "junio",   "julio",     "agosto",
                                                "septiembre", "octubre", "noviembre", "diciembre"};

std::string DosDigitos(int n) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d", n);
    return buf;
}

}  // namespace

namespace {

FechaHora Local(std::time_t t) {
    std::tm tm{};
    // A failed conversion yields the default FechaHora, 1 January 1601 at midnight.
    if (localtime_r(&t, &tm) == nullptr) return {};
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

}  // namespace

FechaHora EnZona(std::int64_t segundos_utc, const std::string& zona) {
    // The old TZ is copied into a string before setenv, because the pointer getenv returned may
    // not survive the change. An absent TZ is unset again rather than left empty.
    const char* anterior = std::getenv("TZ");
    const std::optional<std::string> guardada =
        anterior ? std::optional<std::string>(anterior) : std::nullopt;
    setenv("TZ", zona.c_str(), 1);
    // tzset makes localtime_r use the new TZ; the second tzset, after restoring, brings the
    // previous zone back for later calls.
    tzset();
    const FechaHora f = Local(static_cast<std::time_t>(segundos_utc));
    if (guardada) {
        setenv("TZ", guardada->c_str(), 1);
    } else {
        unsetenv("TZ");
    }
    tzset();
    return f;
}

FechaHora AhoraLocal() {
    return Local(std::chrono::system_clock::to_time_t(Ahora()));
}

FechaHora FechaModificacionArchivo(const std::filesystem::path& archivo) {
    std::error_code ec;
    const auto escritura = std::filesystem::last_write_time(archivo, ec);
    if (ec) return {};
    // file_clock time points are moved to system_clock first, because to_time_t accepts only
    // system_clock points.
    const auto sistema = std::chrono::file_clock::to_sys(escritura);
    return Local(std::chrono::system_clock::to_time_t(sistema));
}

std::string FormatoGeneral(const FechaHora& f, const Regional& regional) {
    const std::string fecha = regional.FormatoFecha(Date{f.anio, f.mes, f.dia});
    // Exactly midnight prints the date alone, so a file written at 00:00:00 shows no time.
    if (f.hora == 0 && f.minuto == 0 && f.segundo == 0) return fecha;
    return fecha + " " + regional.FormatoHora(f.hora, f.minuto, f.segundo);
}

std::string FormatoLargoConHora(const FechaHora& f) {
    using namespace std::chrono;
    const year_month_day ymd{year{f.anio}, month{static_cast<unsigned>(f.mes)},
                             day{static_cast<unsigned>(f.dia)}};
    // c_encoding numbers Sunday as 0, which is the order of kDias.
    const weekday dia_semana{sys_days{ymd}};
    // A month outside 1..12 gives an empty name instead of indexing past kMeses.
    const std::string mes = f.mes >= 1 && f.mes <= 12 ? kMeses[f.mes - 1] : "";
    return std::string(kDias[dia_semana.c_encoding()]) + ", " + std::to_string(f.dia) + " de " +
           mes + " de " + std::to_string(f.anio) + "  " + DosDigitos(f.hora) + ":" +
           DosDigitos(f.minuto) + ":" + DosDigitos(f.segundo);
}

}  // namespace torv
