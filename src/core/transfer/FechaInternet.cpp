/*
 * Gets today's date from a web server. Fecha_y_Hora_Internet sends a HEAD request, and
 * GuardarCabecera keeps the Date header of the last response. FechaDeCabecera then parses that
 * header's fixed-width form and turns the instant into a local date through EnZona. NumeroDeMes
 * reads the month abbreviation from kMeses, and Temporizador builds the suffix that makes each
 * request URL differ.
 */
#include "transfer/FechaInternet.h"

#include "base/FechaHora.h"
#include "base/Reloj.h"
#include "base/ValorNumerico.h"

#include <curl/curl.h>

#include <array>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <memory>

#include "base/Text.h"

namespace torv {
namespace {

// Index 0 is never matched; each entry holds the Spanish abbreviation at its start and, where
// it differs, the English one after the dash.
constexpr std::array<std::string_view, 13> kMeses = {
    "",    "ENE-JAN", "FEB", "MAR", "ABR-APR", "MAY",    "JUN",
    "JUL", "AGO-AUG", "SEP", "OCT", "NOV",     "DEC-DIC"};

// Limit in seconds, used both for connecting and for the whole request.
constexpr long kEsperaSegundos = 5;

// True only for a non-empty run of ASCII digits.
bool Digitos(std::string_view t) {
    if (t.empty()) return false;
    for (const char c : t) {
        if (std::isdigit(static_cast<unsigned char>(c)) == 0) return false;
    }
    return true;
}

// Keeps the value of the last response's Date header (a redirect starts a new response).
std::size_t GuardarCabecera(char* datos, std::size_t tam, std::size_t n, void* destino) {
    auto& fecha = *static_cast<std::string*>(destino);
    const std::string_view linea(datos, tam * n);
    // A status line starts a new response, so the Date of a redirect is dropped and only the final
    // response's Date remains. If the final response has none, the text stays empty.
    if (linea.rfind("HTTP/", 0) == 0) fecha.clear();
    const auto dos_puntos = linea.find(':');
    // The name before the first colon is compared in upper case, so "date:" also matches.
    if (dos_puntos != std::string_view::npos && ToUpper(linea.substr(0, dos_puntos)) == "DATE") {
        std::string_view valor = linea.substr(dos_puntos + 1);
        // CR and LF are stripped before trimming, so "Date: Sat, 05 Dec 2026 16:29:32 GMT\r\n"
        // keeps "Sat, 05 Dec 2026 16:29:32 GMT".
        while (!valor.empty() && (valor.back() == '\r' || valor.back() == '\n')) {
            valor.remove_suffix(1);
        }
        fecha = std::string(Trim(valor));
    }
    // Returning the full length lets libcurl go on; a smaller count would abort the request.
    return tam * n;
}

// Takes the milliseconds since the epoch modulo one day, converts them to hundredths and prints
// them as seconds with two decimals. At 12:00:00.257 UTC that is 43200257 ms, 4320025 hundredths,
// and the text "43200.25".
std::string Temporizador() {
    using namespace std::chrono;
    const auto ahora = Ahora().time_since_epoch();
    const auto centesimas = duration_cast<milliseconds>(ahora).count() % 86'400'000 / 10;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%lld.%02lld", static_cast<long long>(centesimas / 100),
                  static_cast<long long>(centesimas % 100));
    return buf;
}

}  // namespace

// An entry matches when the text is at its start or right after the dash. "APR" is found at index
// 4 in "ABR-APR" and "DIC" at index 4 in "DEC-DIC", giving 4 and 12.
int NumeroDeMes(std::string_view abreviatura) {
    if (abreviatura.empty()) return -1;
    const std::string buscado = ToUpper(abreviatura);
    for (std::size_t i = 1; i < kMeses.size(); ++i) {
        const auto pos = kMeses[i].find(buscado);
        if (pos == 0 || pos == 4) return static_cast<int>(i);
    }
    return -1;
}

// Reads fixed positions of the HTTP date form: the day at 5, the month at 8, the year at 12 and
// the time at 17, 20 and 23. The separators at 16, 19 and 22 are checked first. The zone name
// after the seconds is not read, and the time is taken as UTC.
std::string FechaDeCabecera(std::string_view cabecera, const std::string& zona) {
    if (cabecera.size() < 25 || cabecera[16] != ' ' || cabecera[19] != ':' || cabecera[22] != ':') {
        return {};
    }
    const std::string_view dia = cabecera.substr(5, 2);
    const std::string_view anio = cabecera.substr(12, 4);
    const std::string_view hora = cabecera.substr(17, 2);
    const std::string_view minuto = cabecera.substr(20, 2);
    const std::string_view segundo = cabecera.substr(23, 2);
    for (const auto parte : {dia, anio, hora, minuto, segundo}) {
        if (!Digitos(parte)) return {};
    }
    const int mes = NumeroDeMes(cabecera.substr(8, 3));
    if (mes < 0) return {};
    using namespace std::chrono;
    const auto numero = [](std::string_view t) { return static_cast<int>(ValorNumerico(t)); };
    const year_month_day ymd{year{numero(anio)}, month{static_cast<unsigned>(mes)},
                             day{static_cast<unsigned>(numero(dia))}};
    // Rejects days the month does not have, such as 31 Feb.
    if (!ymd.ok()) return {};
    const auto instante =
        sys_days{ymd} + hours{numero(hora)} + minutes{numero(minuto)} + seconds{numero(segundo)};
    // The UTC instant, in seconds since the epoch, goes to EnZona, which gives the local date in
    // zona.
    const FechaHora local = EnZona(instante.time_since_epoch().count(), zona);
    char texto[16];
    std::snprintf(texto, sizeof texto, "%02d/%02d/%04d", local.dia, local.mes, local.anio);
    return texto;
}

// Any failure gives "": an empty fecha_url, no handle, a libcurl error, or a Date header that is
// missing or malformed, which FechaDeCabecera rejects. The unique_ptr frees the handle on every
// return.
std::string Fecha_y_Hora_Internet(const Settings& settings) {
    if (settings.fecha_url.empty()) return {};
    const std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(),
                                                                   curl_easy_cleanup);
    if (!curl) return {};
    // The suffix is appended as is; fecha_url supplies any separator.
    const std::string url = settings.fecha_url + Temporizador();
    std::string fecha;
    curl_easy_setopt(curl.get(), CURLOPT_URL, url.c_str());
    // A HEAD request: only the headers are fetched.
    curl_easy_setopt(curl.get(), CURLOPT_NOBODY, 1L);
    // Up to five redirects are followed, over http or https only.
    curl_easy_setopt(curl.get(), CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl.get(), CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(curl.get(), CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl.get(), CURLOPT_TIMEOUT, kEsperaSegundos);
    curl_easy_setopt(curl.get(), CURLOPT_CONNECTTIMEOUT, kEsperaSegundos);
    curl_easy_setopt(curl.get(), CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl.get(), CURLOPT_HEADERFUNCTION, &GuardarCabecera);
    curl_easy_setopt(curl.get(), CURLOPT_HEADERDATA, &fecha);
    if (curl_easy_perform(curl.get()) != CURLE_OK) return {};
    return FechaDeCabecera(fecha, settings.zona_horaria);
}

}  // namespace torv
