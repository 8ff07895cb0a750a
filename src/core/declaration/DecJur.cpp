#include "declaration/DecJur.h"

#include <cerrno>
#include <cmath>
#include <fstream>
#include <system_error>
#include <utility>

#include "base/CodificacionLineas.h"
#include "base/NumeroDecimal.h"
#include "base/Rutas.h"
#include "base/Text.h"
#include "declaration/ImporteEnLetras.h"
#include "declaration/Tasas.h"

namespace torv {
namespace {

// Appended to the "FIN TITULO" line of the report.
constexpr std::string_view kVersion = "TORV DDJJ v 150";

// The leading number of a text, as the code fields are read ("08" -> 8, " 8" -> 8, "" -> 0).
int ValorCodigo(std::string_view texto) {
    std::size_t i = 0;
    while (i < texto.size() && texto[i] == ' ') ++i;
    bool negativo = false;
    if (i < texto.size() && (texto[i] == '-' || texto[i] == '+')) negativo = texto[i++] == '-';
    int valor = 0;
    for (; i < texto.size() && texto[i] >= '0' && texto[i] <= '9'; ++i) {
        // Digits past the cap are consumed but no longer added, which keeps int from overflowing.
        // "12345678" stops at 1234567, "8A" gives 8 and "-3" gives -3.
        if (valor < 1000000) valor = valor * 10 + (texto[i] - '0');
    }
    return negativo ? -valor : valor;
}

// Folds several frameworks into shared grid codes: ENCPREV "17" counts as 1, "18" as 2, "15" as 5,
// and "08" stays 8.
int CodigoContribucion(std::string_view encprev) {
    const int codigo = ValorCodigo(encprev);
    if (codigo == 16 || codigo == 17) return 1;
    if (codigo == 13 || codigo == 18) return 2;
    if (codigo == 15) return 5;
    return codigo;
}

struct Rubro {
    const char* encabezado;
    const char* total;
    const char* resumen;
};

// For each heading: its header line, the prefix of its total line and the prefix of its summary
// line. LineasReporte appends the amount and ";1;8" to the last two. Index r here is the same
// heading as conceptos_[r].
constexpr Rubro kRubros[5] = {
    {"RUBRO I);REMUNERACIONES CON APORTES Y CONTRIBUCIONES; ; ;1;8",
     " ;                           TOTAL RUBRO I); ;",
     "Rubro I);Remuneraciones con Aportes y Contribuciones; ;"},
    {"RUBRO II);REMUNERACIONES SIN APORTES Y CONTRIBUCIONES; ; ;1;8",
     " ;                           TOTAL RUBRO II); ;",
     "Rubro II);Remuneraciones sin Aportes y Contribuciones; ;"},
    {"RUBRO III);ASIGNACIONES FAMILIARES; ; ;1", " ;                           TOTAL RUBRO III); ;",
     "Rubro III);Asignaciones Familiares; ;"},
    {"RUBRO IV);DESCUENTOS PREVISIONALES Y ASISTENCIALES; ; ;1;8",
     " ;                           TOTAL RUBRO IV); ;",
     "Rubro IV);Descuentos Previsionales y Asistenciales; ;"},
    {"RUBRO V);OTROS DESCUENTOS; ; ;1", " ;                           TOTAL RUBRO V); ;",
     "Rubro V);Otros Descuentos; ;"},
};

constexpr std::string_view kLineaBlanca = " ; ; ; ;0;7";

std::vector<ConceptoPlanilla> ParaPlanilla(const std::vector<RegDecJurDetalle>& lista) {
    std::vector<ConceptoPlanilla> conceptos;
    conceptos.reserve(lista.size());
    for (const auto& c : lista) conceptos.push_back({c.DatoIndice, c.Descrip});
    return conceptos;
}

}  // namespace

DecJur::DecJur(std::filesystem::path app, bool salud, Regional regional, Settings settings)
    : app_(std::move(app)),
      salud_(salud),
      regional_(std::move(regional)),
      settings_(std::move(settings)),
      planilla_(GenerarPlanilla) {}

// One line can reach up to three grids. Its own code takes it when the code is not 8 and MODREV is
// one of P, T, R, H, I, X. Code + 12 takes it for modality "C", and the code-8 agent takes it for
// code 8. An empty MODREV also passes the first test, because find of an empty string returns 0.
// For example, ENCPREV "16" with MODREV "C" lands only in code 13.
void DecJur::AcumularTotales(const LineaSalario& linea) {
    const int codigo = CodigoContribucion(linea.ENCPREV);
    const std::string m = ToUpper(linea.MODREV);
    const std::string t = ToUpper(linea.TIPCONC);
    const bool rca = t == "RCA";
    const bool dps_dip = t == "DPS" || t == "DIP";
    const bool das = t == "DAS";
    const bool modalidad = std::string_view("PTRHIX").find(m) != std::string_view::npos;
    Rellenar_Grillas_NE8(codigo != 8 && modalidad, rca, dps_dip, das, linea.CUIL, codigo,
                         linea.IMPORTE, salud_);
    Rellenar_Grillas_NE8(m == "C", rca, dps_dip, das, linea.CUIL, codigo + 12, linea.IMPORTE,
                         salud_);
    Rellenar_Grillas_E8(codigo == 8, rca, dps_dip, das, linea.CUIL, linea.IMPORTE);
}

// The type picks the heading; any other type, such as LIQ, adds nothing to the detail.
void DecJur::AcumularDetalle(const LineaSalario& linea) {
    const std::string t = ToUpper(linea.TIPCONC);
    RellenarDetalle(t == "RCA", t == "RSA", t == "AFA", t == "DAS" || t == "DPS" || t == "DIP",
                    t == "DES", linea.CODCEMP, linea.DESCRI, linea.IMPORTE, linea.CUIL);
}

// A linear search; a new code is appended in the order first seen, which is also its order in the
// report. ultimo_cuil_total_ grows alongside so the two vectors stay index-aligned.
std::size_t DecJur::BuscarTotal(int codigo) {
    for (std::size_t i = 0; i < totales_.size(); ++i) {
        if (totales_[i].DatoIndice == codigo) return i;
    }
    totales_.push_back({});
    totales_.back().DatoIndice = codigo;
    ultimo_cuil_total_.emplace_back();
    return totales_.size() - 1;
}

// CANTIDAD rises on each CUIL change within a code, so it equals the distinct agents of that code
// only when one agent's lines are consecutive.
void DecJur::ContarAgente(const std::string& cuil, std::size_t posicion) {
    if (cuil != ultimo_cuil_total_[posicion]) {
        ++totales_[posicion].CANTIDAD;
        ultimo_cuil_total_[posicion] = cuil;
    }
    agentes_.Contar(cuil);
}

// The agent is counted even when the type is none of RCA, DPS, DIP or DAS. Each employer
// contribution is rounded to 2 decimals per line before it is summed. The health contribution adds
// 0 when `salud` is false.
void DecJur::Rellenar_Grillas_NE8(bool cuenta, bool rca, bool dps_dip, bool das,
                                  const std::string& cuil, int codigo, double importe, bool salud) {
    if (!cuenta) return;
    const std::size_t posicion = BuscarTotal(codigo);
    ContarAgente(cuil, posicion);
    RegDecJurTotal& total = totales_[posicion];
    if (rca) {
        total.NomSujAp += importe;
        total.ContPatPrev += Redondear(importe * TasaContribPatronal(codigo), 2);
        const double h = salud ? 1.0 : 0.0;
        total.ContPatAsis += Redondear(std::abs(TasaContribAsistencial(codigo) * h) * importe, 2);
    } else if (dps_dip) {
        total.DesPrev += importe;
        agentes_prev_.Contar(cuil);
    } else if (das) {
        total.DesAsis += importe;
        agentes_asis_.Contar(cuil);
    }
}

void DecJur::Rellenar_Grillas_E8(bool codigo8, bool rca, bool dps_dip, bool das,
                                 const std::string& cuil, double importe) {
    if (!codigo8) return;
    // "*" marks that no code-8 agent is open, so the first code-8 line opens one without flushing
    // anything.
    if (ultimo_cuil8_ == "*" || cuil != ultimo_cuil8_) {
        if (ultimo_cuil8_ != "*") VolcarAgente8(ultimo_cuil8_);
        ultimo_cuil8_ = cuil;
        agente8_ = {};
    }
    if (rca) {
        agente8_.NomSujAp += importe;
    } else if (dps_dip) {
        agente8_.DesPrev += importe;
        // The employer contribution is derived back from the personal discount. If the personal
        // rate were 0.11 and the employer rate 0.16, a discount of 110 would give 1000 × 0.16 =
        // 160.00.
        agente8_.ContPatPrev +=
            Redondear(importe / TasaAportePersonal(8) * TasaContribPatronal(8), 2);
        agentes_prev_.Contar(cuil);
    } else if (das) {
        agente8_.DesAsis += importe;
        agente8_.ContPatAsis +=
            Redondear(importe / TasaContribAsistencial(8) * TasaContribAsistencial(8), 2);
    }
}

// The agent is counted in code 8 even with no amounts. Its health discount and contribution, and
// the health agent count, are added only when the discount is above zero.
void DecJur::VolcarAgente8(const std::string& cuil) {
    const std::size_t posicion = BuscarTotal(8);
    ContarAgente(cuil, posicion);
    RegDecJurTotal& total = totales_[posicion];
    if (agente8_.DesAsis > ImporteExacto()) {
        total.DesAsis += agente8_.DesAsis;
        total.ContPatAsis += agente8_.ContPatAsis;
        agentes_asis_.Contar(cuil);
    }
    total.NomSujAp += agente8_.NomSujAp;
    total.DesPrev += agente8_.DesPrev;
    total.ContPatPrev += agente8_.ContPatPrev;
}

void DecJur::RellenarDetalle(bool rca, bool rsa, bool afa, bool descuentos, bool des,
                             const std::string& concepto, std::string_view descripcion,
                             double importe, const std::string& cuil) {
    // The first true flag wins, so a line lands in at most one heading.
    const bool rubros[5] = {rca, rsa, afa, descuentos, des};
    for (int rubro = 0; rubro < 5; ++rubro) {
        if (rubros[rubro]) {
            AgregarDetalle(rubro, concepto, descripcion, importe, cuil);
            return;
        }
    }
}

void DecJur::AgregarDetalle(int rubro, const std::string& concepto, std::string_view descripcion,
                            double importe, const std::string& cuil) {
    auto& lista = conceptos_[rubro];
    // try_emplace records the list index only for a new concept code. The first description seen
    // is kept, and later lines of that code only add their amount and agents.
    const auto [lugar, nuevo] = posicion_concepto_[rubro].try_emplace(concepto, lista.size());
    if (nuevo) {
        lista.push_back({});
        lista.back().DatoIndice = concepto;
        lista.back().Descrip = std::string(Trim(descripcion));
    }
    RegDecJurDetalle& detalle = lista[lugar->second];
    detalle.IMPORTE += importe;
    std::string clave = concepto + cuil;
    // The key is compared with the last one seen in any heading. With lines in CUIL then CODCEMP
    // order, CANTIDAD therefore counts the agents of each concept.
    if (clave != ultima_clave_concepto_) {
        ++detalle.CANTIDAD;
        ultima_clave_concepto_ = std::move(clave);
    }
}

void DecJur::titulo(std::vector<std::string> valores) {
    titulo_ = std::move(valores);
}

// Lines in order: title, FIN TITULO, the health grid per code with its FIN DECTOTAL, the pension
// grid with its FIN DECTOTAL, the five headings, the general total, the amount in words and the
// summary per heading.
std::vector<std::string> DecJur::LineasReporte() const {
    const char sep = regional_.decimal;
    auto num = [sep](const ImporteExacto& x) { return x.Texto(sep); };
    std::vector<std::string> lineas;

    std::string titulo;
    for (std::size_t i = 0; i < titulo_.size(); ++i) {
        if (i > 0) titulo += ';';
        titulo += titulo_[i];
    }
    lineas.push_back(titulo);
    lineas.push_back("FIN TITULO" + std::string(kVersion));

    const std::string agentes = std::to_string(Agentes());
    for (const auto& t : totales_) {
        lineas.push_back(std::to_string(t.DatoIndice) + ";" + std::to_string(t.CANTIDAD) + ";" +
                         num(t.NomSujAp) + ";" + num(t.DesAsis) + ";" + num(t.ContPatAsis));
    }
    lineas.push_back("FIN DECTOTAL;" + agentes + ";" + std::to_string(AgentesAsis()));
    for (const auto& t : totales_) {
        lineas.push_back(std::to_string(t.DatoIndice) + ";" + std::to_string(t.CANTIDAD) + ";" +
                         num(t.NomSujAp) + ";" + num(t.DesPrev) + ";" + num(t.ContPatPrev));
    }
    lineas.push_back("FIN DECTOTAL;" + agentes + ";" + std::to_string(AgentesPrev()));

    ImporteExacto sumas[5];
    for (int r = 0; r < 5; ++r) {
        lineas.push_back(kRubros[r].encabezado);
        lineas.push_back("Código;Descripción de Concepto Del Empleador;Nº Agentes;Importe;1");
        lineas.push_back(std::string(29, '-') + ";" + std::string(77, '-') + ";" +
                         std::string(15, '-') + ";" + std::string(17, '-') + ";0");
        for (const auto& c : conceptos_[r]) {
            sumas[r] += c.IMPORTE;
            lineas.push_back(c.DatoIndice + ";" + c.Descrip + ";" + std::to_string(c.CANTIDAD) +
                             ";" + num(c.IMPORTE) + ";0;7");
        }
        lineas.push_back(kRubros[r].total + num(sumas[r]) + ";1;8");
        lineas.emplace_back(kLineaBlanca);
    }
    // For example, I 1000 + II 200 + III 50 − IV 110 − V 40 gives 1100.
    const ImporteExacto general = sumas[0] + sumas[1] + sumas[2] - sumas[3] - sumas[4];
    lineas.push_back(" ;TOTAL GENERAL DE RUBROS (I+II+III-IV-V); ;" + num(general) + ";1;8");
    lineas.emplace_back(kLineaBlanca);
    lineas.push_back("Son Pesos : " + ImporteEnLetras(general, 2) + "; ; ; ;0;7");
    lineas.emplace_back(kLineaBlanca);
    lineas.push_back(" ;RESUMEN POR TOTALES  (Agentes : " + agentes + "); ; ;1;8");
    lineas.emplace_back(kLineaBlanca);
    for (int r = 0; r < 5; ++r) lineas.push_back(kRubros[r].resumen + num(sumas[r]) + ";1;8");
    return lineas;
}

bool DecJur::GrabarDJT(const std::string& reporte, std::string& error) {
    // Flushes the last code-8 agent, then resets the marker so a second call cannot add that agent
    // again.
    if (ultimo_cuil8_ != "*") {
        VolcarAgente8(ultimo_cuil8_);
        ultimo_cuil8_.assign(1, '*');
    }
    const std::filesystem::path destino = app_ / "REPORTES_OK" / reporte;
    const std::filesystem::path temporal = app_ / "REPORTES_OK" / (reporte + ".tmp");
    bool escrito = false;
    int razon = 0;
    {
        errno = 0;
        // Binary mode writes the "\r\n" endings exactly as given.
        std::ofstream archivo(temporal, std::ios::binary | std::ios::trunc);
        if (archivo) {
            for (const auto& linea : LineasReporte()) archivo << CodificarTexto(linea) << "\r\n";
            archivo.close();
            escrito = !archivo.fail();
        }
        // errno is read after the stream closes; when nothing set it, EIO stands in so the message
        // still has a reason. It is used only when writing failed.
        razon = errno != 0 ? errno : EIO;
    }
    std::error_code ec;
    // The destination is replaced only by a completely written file, so a failed write leaves an
    // earlier report untouched.
    if (escrito) std::filesystem::rename(temporal, destino, ec);
    if (!escrito || ec) {
        const std::string motivo = ec ? RazonSistema(ec) : RazonSistema(razon);
        // The reason was taken before `ec` is reused for the removal, whose own failure is
        // ignored.
        std::filesystem::remove(temporal, ec);
        error = "NO SE PUDO GRABAR EL REPORTE '" + destino.string() + "':\r" + motivo;
        return false;
    }
    return planilla_(app_, reporte, titulo_, ParaPlanilla(conceptos_[0]),
                     ParaPlanilla(conceptos_[1]), settings_, error);
}

}  // namespace torv
