/*
 * Turns the text of an FTP listing into EntradaFtp values. LeerListado cuts the text into lines
 * and passes each one to EntradaMlsd or EntradaList, depending on the caller's flag. EntradaList
 * splits the line into words and sends it to the DOS reader when the first word starts with a
 * digit, and to the Unix reader otherwise. All the readers use Numero for whole-token numbers and
 * Valido for the time's ranges. Each reader takes the name as the raw rest of the line, so names
 * containing blanks survive.
 */
#include "transfer/ListadoFtp.h"

#include <array>
#include <cctype>
#include <charconv>

namespace torv {
namespace {

constexpr std::array<std::string_view, 12> kMesesIngles = {
    "jan", "feb", "mar", "apr", "may", "jun", "jul", "aug", "sep", "oct", "nov", "dec"};

template <typename T>
bool Numero(std::string_view t, T& valor) {
    if (t.empty()) return false;
    // Succeeds only when the whole token parses: "12a" and "" fail, and so does a value outside
    // T's range.
    const auto [fin, error] = std::from_chars(t.data(), t.data() + t.size(), valor);
    return error == std::errc() && fin == t.data() + t.size();
}

std::string Minusculas(std::string_view t) {
    std::string out(t);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Returns 1 to 12 for a known abbreviation in any case ("Dec", "DEC"), and 0 otherwise;
// EntradaUnix uses the 0 to reject a word as a month.
int MesIngles(std::string_view t) {
    const std::string m = Minusculas(t);
    for (std::size_t i = 0; i < kMesesIngles.size(); ++i) {
        if (m == kMesesIngles[i]) return static_cast<int>(i) + 1;
    }
    return 0;
}

// "YYYYMMDDHHMMSS[.sss]".
std::optional<FechaHora> FechaMlsd(std::string_view t) {
    // Only the first 14 characters are read, so a fraction such as ".123" is dropped; ranges are
    // left to Valido.
    if (t.size() < 14) return std::nullopt;
    FechaHora f;
    if (!Numero(t.substr(0, 4), f.anio) || !Numero(t.substr(4, 2), f.mes) ||
        !Numero(t.substr(6, 2), f.dia) || !Numero(t.substr(8, 2), f.hora) ||
        !Numero(t.substr(10, 2), f.minuto) || !Numero(t.substr(12, 2), f.segundo)) {
        return std::nullopt;
    }
    return f;
}

// The day is checked only against 31, not against its month, and seconds 60 and 61 pass.
bool Valido(const FechaHora& f) {
    return f.mes >= 1 && f.mes <= 12 && f.dia >= 1 && f.dia <= 31 && f.hora >= 0 && f.hora < 24 &&
           f.minuto >= 0 && f.minuto < 60 && f.segundo >= 0 && f.segundo < 62;
}

// The blank-separated words of a line, each with where it starts.
struct Palabra {
    std::string_view texto;
    std::size_t inicio;
};

// Only spaces and tabs separate words, and runs of them collapse; inicio lets callers take the
// name from the raw line.
std::vector<Palabra> Palabras(std::string_view linea) {
    std::vector<Palabra> out;
    std::size_t i = 0;
    while (i < linea.size()) {
        while (i < linea.size() && (linea[i] == ' ' || linea[i] == '\t')) ++i;
        const std::size_t inicio = i;
        while (i < linea.size() && linea[i] != ' ' && linea[i] != '\t') ++i;
        if (i > inicio) out.push_back({linea.substr(inicio, i - inicio), inicio});
    }
    return out;
}

// "HH:MM" into hour and minute.
bool HoraMinuto(std::string_view t, int& hora, int& minuto) {
    const auto dos = t.find(':');
    return dos != std::string_view::npos && Numero(t.substr(0, dos), hora) &&
           Numero(t.substr(dos + 1), minuto);
}

// "-rw-r--r--   1 owner group   1234 Dec 05 16:29 NAME" (group may be missing).
std::optional<EntradaFtp> EntradaUnix(std::string_view linea, const std::vector<Palabra>& w,
                                      const FechaHora& hoy) {
    // The month is searched from the third word on. It needs a size before it, and a day, a time
    // or year, and a name after it. When the group is missing, the month is simply found one word
    // earlier.
    for (std::size_t m = 2; m + 3 < w.size(); ++m) {
        const int mes = MesIngles(w[m].texto);
        EntradaFtp e;
        if (mes == 0 || !Numero(w[m - 1].texto, e.tamanio) ||
            !Numero(w[m + 1].texto, e.escritura.dia)) {
            continue;
        }
        e.escritura.mes = mes;
        const std::string_view tercero = w[m + 2].texto;
        // With a time and no year, the current year is assumed and then stepped back once if that
        // date falls after tomorrow. For example, on 2026-01-10 the entry "Dec 05 16:29" gives
        // 2026-12-05, which is later than 2026-01-11, so the year becomes 2025.
        if (HoraMinuto(tercero, e.escritura.hora, e.escritura.minuto)) {
            e.escritura.anio = hoy.anio;
            const FechaHora manana{hoy.anio, hoy.mes, hoy.dia + 1, 0, 0, 0};
            const FechaHora dia{e.escritura.anio, mes, e.escritura.dia, 0, 0, 0};
            if (dia > manana) --e.escritura.anio;
        } else if (!Numero(tercero, e.escritura.anio)) {
            continue;
        }
        e.escritura.segundo = 0;
        if (!Valido(e.escritura)) continue;
        e.directorio = w[0].texto.front() == 'd';
        e.nombre = std::string(linea.substr(w[m + 3].inicio));
        return e;
    }
    return std::nullopt;
}

// "12-05-26  04:29PM       1234 NAME" or "<DIR>" in place of the size.
std::optional<EntradaFtp> EntradaDos(std::string_view linea, const std::vector<Palabra>& w) {
    if (w.size() < 4) return std::nullopt;
    const std::string_view fecha = w[0].texto;
    // The date must have '-' or '/' as its third character, as in "12-05-26"; the year is
    // everything from the seventh character on.
    if (fecha.size() < 8 || (fecha[2] != '-' && fecha[2] != '/')) return std::nullopt;
    EntradaFtp e;
    auto& f = e.escritura;
    const std::string_view anio = fecha.substr(6);
    if (!Numero(fecha.substr(0, 2), f.mes) || !Numero(fecha.substr(3, 2), f.dia) ||
        !Numero(anio, f.anio)) {
        return std::nullopt;
    }
    // A two-digit year below 70 goes to the 2000s: "26" gives 2026, while "99" gives 1999.
    if (anio.size() == 2) f.anio += f.anio < 70 ? 2000 : 1900;
    std::string_view hora = w[1].texto;
    const bool pm = hora.size() > 2 && Minusculas(hora.substr(hora.size() - 2)) == "pm";
    const bool am = hora.size() > 2 && Minusculas(hora.substr(hora.size() - 2)) == "am";
    if (pm || am) hora.remove_suffix(2);
    if (!HoraMinuto(hora, f.hora, f.minuto)) return std::nullopt;
    // 12AM becomes 0 and 1PM through 11PM gain 12, while 12PM stays 12; a time without a suffix is
    // read as 24-hour.
    if (f.hora == 12 && am) f.hora = 0;
    if (f.hora < 12 && pm) f.hora += 12;
    if (w[2].texto == "<DIR>") {
        e.directorio = true;
    } else if (!Numero(w[2].texto, e.tamanio)) {
        return std::nullopt;
    }
    if (!Valido(f)) return std::nullopt;
    e.nombre = std::string(linea.substr(w[3].inicio));
    return e;
}

}  // namespace

// The facts come before the first blank and the name is everything after it. Keys are compared in
// lowercase. Facts without '=' are skipped, an unreadable size leaves 0, and an invalid modify
// leaves the default time.
std::optional<EntradaFtp> EntradaMlsd(std::string_view linea) {
    const auto blanco = linea.find(' ');
    if (blanco == std::string_view::npos) return std::nullopt;
    EntradaFtp e;
    e.nombre = std::string(linea.substr(blanco + 1));
    if (e.nombre.empty()) return std::nullopt;
    std::string_view hechos = linea.substr(0, blanco);
    while (!hechos.empty()) {
        const auto punto_coma = hechos.find(';');
        const std::string_view hecho = hechos.substr(0, punto_coma);
        hechos = punto_coma == std::string_view::npos ? std::string_view()
                                                      : hechos.substr(punto_coma + 1);
        const auto igual = hecho.find('=');
        if (igual == std::string_view::npos) continue;
        const std::string clave = Minusculas(hecho.substr(0, igual));
        const std::string_view valor = hecho.substr(igual + 1);
        if (clave == "type") {
            const std::string tipo = Minusculas(valor);
            if (tipo == "cdir" || tipo == "pdir") return std::nullopt;
            e.directorio = tipo == "dir";
        } else if (clave == "size") {
            Numero(valor, e.tamanio);
        } else if (clave == "modify") {
            if (const auto f = FechaMlsd(valor); f && Valido(*f)) e.escritura = *f;
        }
    }
    return e;
}

std::optional<EntradaFtp> EntradaList(std::string_view linea, const FechaHora& hoy) {
    const auto w = Palabras(linea);
    if (w.empty()) return std::nullopt;
    if (std::isdigit(static_cast<unsigned char>(w[0].texto.front())) != 0)
        return EntradaDos(linea, w);
    return EntradaUnix(linea, w, hoy);
}

std::vector<EntradaFtp> LeerListado(std::string_view texto, bool mlsd, const FechaHora& hoy) {
    std::vector<EntradaFtp> out;
    while (!texto.empty()) {
        const auto fin = texto.find('\n');
        std::string_view linea = texto.substr(0, fin);
        texto = fin == std::string_view::npos ? std::string_view() : texto.substr(fin + 1);
        // Dropping a trailing '\r' makes CRLF and bare LF listings read alike; blank lines and
        // lines the readers reject are skipped.
        if (!linea.empty() && linea.back() == '\r') linea.remove_suffix(1);
        if (linea.empty()) continue;
        const auto e = mlsd ? EntradaMlsd(linea) : EntradaList(linea, hoy);
        if (e && e->nombre != "." && e->nombre != "..") out.push_back(*e);
    }
    return out;
}

}  // namespace torv
