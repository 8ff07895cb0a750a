/*
 * Reads a declaration report (.DJ) into its sheets. Lector decodes the lines one at a time. The
 * title lines run up to FIN TITULO, whose version is checked; then come two totals blocks, health
 * and then pension, each closed by FIN DECTOTAL, and every remaining line goes to the analytic
 * sheets. Any damage is thrown as Danado and turned into one Aviso in Leer, so no sheets are
 * returned. Once built, the sheets are numbered, the adjustment files are applied to sheets 1 and
 * 2, and each sheet's items are ordered.
 */
#include "reports/HojasDeclaracion.h"

#include <cmath>
#include <fstream>
#include <stdexcept>
#include <system_error>

#include "base/CodificacionLineas.h"
#include "base/Text.h"
#include "declaration/Paquete.h"
#include "reports/ArchivoCodificado.h"
#include "reports/DisenoHoja.h"

namespace torv {
namespace {

// The title accepts 9 to 11 values and is then padded with empty strings to 11.
constexpr std::size_t kValoresTitulo = 11;
constexpr std::size_t kValoresTituloMinimo = 9;

// A report that cannot be read as a declaration: the box to show, and no sheets.
struct Danado {
    std::string detalle;
};

// Splits on ';' and keeps empty fields: "a;;b" gives a, "", b; "a;" gives a and ""; an empty line
// gives one empty field.
std::vector<std::string> Separar(std::string_view linea) {
    std::vector<std::string> campos;
    std::size_t inicio = 0;
    for (;;) {
        const std::size_t fin = linea.find(';', inicio);
        campos.emplace_back(linea.substr(inicio, fin - inicio));
        if (fin == std::string_view::npos) return campos;
        inicio = fin + 1;
    }
}

// Reads the encoded lines one at a time, decoding each; a line that does not decode is damage.
class Lector {
public:
    explicit Lector(std::vector<std::string> lineas) : lineas_(std::move(lineas)) {}

    bool Fin() const { return siguiente_ >= lineas_.size(); }
    std::size_t Numero() const { return siguiente_; }  // 1-based number of the last line read
    // Must not be called once Fin() is true. The index is advanced before decoding, so a line that
    // fails is reported with its 1-based number.
    std::string Siguiente() {
        const std::string& codificada = lineas_[siguiente_++];
        try {
            return DecodificarTexto(codificada);
        } catch (const std::invalid_argument&) {
            throw Danado{"LA LINEA " + std::to_string(siguiente_) + " NO SE PUEDE DECODIFICAR"};
        }
    }

private:
    std::vector<std::string> lineas_;
    std::size_t siguiente_ = 0;
};

// Rounds to the nearest cent rather than truncating, so a product that lands a hair below a whole
// cent still keeps that cent.
std::int64_t Centavos(double x) {
    return std::llround(x * 100.0);
}

// `linea` is used only in the message; a field that does not read as a number damages the whole
// report.
double Numero(const std::string& campo, std::size_t linea) {
    const auto valor = LeerNumeroReporte(campo);
    if (!valor) {
        throw Danado{"LA LINEA " + std::to_string(linea) + " TIENE UN VALOR NO NUMERICO: " + campo};
    }
    return *valor;
}

// One totals block up to its "FIN DECTOTAL" line.
BloqueTotales LeerBloque(Lector& lector) {
    BloqueTotales bloque;
    while (!lector.Fin()) {
        const std::string linea = lector.Siguiente();
        const std::size_t n = lector.Numero();
        const std::vector<std::string> c = Separar(linea);
        if (linea.starts_with("FIN DECTOTAL")) {
            if (c.size() < 3) {
                throw Danado{"LA LINEA " + std::to_string(n) + " NO TRAE LOS TOTALES DE AGENTES"};
            }
            bloque.agentes = std::llround(Numero(c[1], n));
            bloque.agentes_descuento = std::llround(Numero(c[2], n));
            return bloque;
        }
        if (c.size() < 5) {
            throw Danado{"LA LINEA " + std::to_string(n) + " NO ES UNA LINEA DE TOTALES"};
        }
        FilaTotales fila;
        // The code is read as a number and rounded to the nearest integer.
        fila.codigo = static_cast<int>(std::llround(Numero(c[0], n)));
        fila.cantidad = std::llround(Numero(c[1], n));
        fila.nominal = Centavos(Numero(c[2], n));
        fila.personal = Centavos(Numero(c[3], n));
        fila.patronal = Centavos(Numero(c[4], n));
        bloque.filas.push_back(fila);
    }
    throw Danado{"FALTA EL CIERRE DE UN BLOQUE DE TOTALES (FIN DECTOTAL)"};
}

}  // namespace

// Linear search that skips lines and boxes; the first text item with the name wins.
const ItemHoja* HojaDeclaracion::Campo(std::string_view nombre) const {
    for (const ItemHoja& item : items) {
        if (item.tipo == TipoItem::Texto && item.campo == nombre) return &item;
    }
    return nullptr;
}

// An empty string when the title has no such name.
std::string HojaDeclaracion::Titulo(std::string_view nombre) const {
    for (const auto& [campo, valor] : titulos) {
        if (campo == nombre) return valor;
    }
    return {};
}

std::optional<HojasDeclaracion> HojasDeclaracion::Leer(const std::filesystem::path& dj,
                                                       const Regional& regional,
                                                       const std::string& domicilio, Aviso& aviso) {
    const std::string nombre = dj.filename().string();
    auto lineas = LeerLineas(dj);
    // When LeerLineas gives nothing, the report is refused as not found rather than as damaged.
    if (!lineas) {
        aviso = {" ERROR", "NO SE ENCONTRO EL ARCHIVO " + nombre};
        return std::nullopt;
    }
    HojasDeclaracion hojas;
    hojas.reporte_ = dj;
    hojas.regional_ = regional;
    try {
        Lector lector(std::move(*lineas));
        std::vector<std::string> titulos;
        bool fin_titulo = false;
        // Every line before the marker adds its ';' fields, so the title may span several lines.
        while (!lector.Fin() && !fin_titulo) {
            const std::string linea = lector.Siguiente();
            if (linea.find("FIN TITULO") == std::string::npos) {
                for (std::string& v : Separar(linea)) titulos.push_back(std::move(v));
                continue;
            }
            fin_titulo = true;
            // A version mismatch is refused with its own notice rather than as damage.
            if (CharSubstr(linea, 10) != kVersionPrograma) {
                aviso = {" ERROR", "LA VERSION DEL APLICATIVO ES INCORRECTA"};
                return std::nullopt;
            }
        }
        if (!fin_titulo) throw Danado{"FALTA LA LINEA FIN TITULO"};
        if (titulos.size() < kValoresTituloMinimo || titulos.size() > kValoresTitulo) {
            throw Danado{"EL TITULO TIENE " + std::to_string(titulos.size()) +
                         " VALORES EN LUGAR DE 11"};
        }
        titulos.resize(kValoresTitulo);
        const BloqueTotales salud = LeerBloque(lector);
        const BloqueTotales prevision = LeerBloque(lector);
        std::vector<std::string> rubros;
        while (!lector.Fin()) rubros.push_back(lector.Siguiente());
        while (!rubros.empty() && rubros.back().empty()) rubros.pop_back();

        // Sheets 1 and 2 are always the health and pension summaries; AplicarAjuste finds them by
        // that position.
        hojas.hojas_.push_back(HojaResumen(TipoHoja::Salud, salud, titulos, regional, domicilio));
        hojas.hojas_.push_back(
            HojaResumen(TipoHoja::Prevision, prevision, titulos, regional, domicilio));
        for (HojaDeclaracion& h : HojasAnaliticas(rubros, titulos, regional, domicilio)) {
            hojas.hojas_.push_back(std::move(h));
        }
    } catch (const Danado& d) {
        aviso = {" ERROR", "EL REPORTE " + nombre + " ESTA DAÑADO\r" + d.detalle};
        return std::nullopt;
    }
    // Adjustments are applied after numbering and before ordering; they only replace the texts of
    // existing items.
    Numerar(hojas.hojas_);
    for (int hoja = 1; hoja <= 2; ++hoja) hojas.ReleerAjuste(hoja);
    for (HojaDeclaracion& h : hojas.hojas_) OrdenarItems(h);
    return hojas;
}

void HojasDeclaracion::AplicarAjuste(int hoja, double ajuste) {
    // Only the two summary sheets take an adjustment; any other number is ignored.
    if (hoja < 1 || hoja > 2 || static_cast<std::size_t>(hoja) > hojas_.size()) return;
    EscribirRubroE(hojas_[static_cast<std::size_t>(hoja - 1)], ajuste, regional_);
}

// Notices from each reading accumulate; none is ever cleared.
void HojasDeclaracion::ReleerAjuste(int hoja) {
    std::string aviso;
    const double ajuste = LeerAjuste(reporte_, hoja, aviso);
    if (!aviso.empty()) avisos_.push_back(aviso);
    AplicarAjuste(hoja, ajuste);
}

double LeerAjuste(const std::filesystem::path& dj, int hoja, std::string& aviso) {
    aviso.clear();
    // The sheet number is appended to the whole path, e.g. X.DJ and 2 give X.DJ2.
    const std::filesystem::path ruta = dj.string() + std::to_string(hoja);
    std::error_code ec;
    // A missing file, or one whose existence cannot be checked, gives 0 with no notice.
    if (!std::filesystem::exists(ruta, ec)) return 0;
    const auto lineas = LeerLineas(ruta);
    std::optional<double> valor;
    if (lineas) {
        try {
            // Only the first line counts. An empty file, a line that does not decode or a value
            // that is not a number all fall through to the notice below.
            if (!lineas->empty()) valor = LeerNumeroReporte(DecodificarTexto(lineas->front()));
        } catch (const std::invalid_argument&) {
            valor.reset();
        }
    }
    if (!valor) {
        aviso = "EL AJUSTE " + ruta.filename().string() + " NO SE PUEDE LEER: SE TOMA 0";
        return 0;
    }
    return *valor;
}

// Each missing file is written under a .tmp name and then renamed, so a half-written file never
// carries the final name. Existing files are left as they are. The first failure removes its
// temporary file and returns false, keeping any file made before it.
bool CrearAjustesFaltantes(const std::filesystem::path& dj) {
    for (int hoja = 1; hoja <= 2; ++hoja) {
        const std::filesystem::path ruta = dj.string() + std::to_string(hoja);
        std::error_code ec;
        if (std::filesystem::exists(ruta, ec)) continue;
        const std::filesystem::path temporal = ruta.string() + ".tmp";
        {
            std::ofstream out(temporal, std::ios::binary | std::ios::trunc);
            out << CodificarTexto("0") << "\r\n";
            out.close();
            // Checked after close, so errors raised while flushing are caught as well.
            if (!out) {
                std::filesystem::remove(temporal, ec);
                return false;
            }
        }
        std::filesystem::rename(temporal, ruta, ec);
        if (ec) {
            std::filesystem::remove(temporal, ec);
            return false;
        }
    }
    return true;
}

}  // namespace torv
