#pragma once
// The sworn declaration of one run: totals per contribution code (agents, remuneration subject
// to contributions, personal discounts and employer contributions, pension and health side),
// the five lists of employer concepts (RUBRO I to V), and the declaration report (.DJ) in
// APP/REPORTES_OK, each line stored in the report text encoding.
//
// Calling order, one DecJur per run:
//   1. Pass 1: AcumularTotales(line) for every salary line, in the order of CUIL then CODCEMP.
//   2. Pass 2: AcumularDetalle(line) for every salary line, in the same order. The passes touch
//      separate state, so a driver may also feed each line to both in one loop.
//   3. titulo(T0..T10), then GrabarDJT(report name), once.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "base/Regional.h"
#include "base/Settings.h"
#include "declaration/DecJurContador.h"
#include "declaration/GenerarPlanilla.h"
#include "declaration/ImporteExacto.h"

namespace torv {

// One record of SALARIO as the declaration reads it (fields by name, text as read).
struct LineaSalario {
    std::string CUIL;
    std::string CODCEMP;
    std::string TIPCONC;
    std::string DESCRI;
    double IMPORTE = 0;
    std::string ENCPREV;
    std::string MODREV;
};

// Totals of one contribution code; amounts are summed exactly.
struct RegDecJurTotal {
    int DatoIndice = 0;
    std::int64_t CANTIDAD = 0;
    ImporteExacto NomSujAp;
    ImporteExacto DesPrev;
    ImporteExacto ContPatPrev;
    ImporteExacto DesAsis;
    ImporteExacto ContPatAsis;
};

// One employer concept within one heading.
struct RegDecJurDetalle {
    std::string DatoIndice = " ";
    std::string Descrip = " ";
    std::int64_t CANTIDAD = 0;
    ImporteExacto IMPORTE;
};

// The workbook writer GrabarDJT calls last (GenerarPlanilla unless a test replaces it).
using GeneradorPlanilla = std::function<bool(
    const std::filesystem::path& app, const std::string& reporte,
    const std::vector<std::string>& titulos, const std::vector<ConceptoPlanilla>& rca,
    const std::vector<ConceptoPlanilla>& rsa, const Settings& settings, std::string& error)>;

class DecJur {
public:
    // `salud`: the work form's IOMASINO tag is "S" (the staff belongs to the health insurer).
    DecJur(std::filesystem::path app, bool salud, Regional regional, Settings settings);

    // Pass 1 for one line: the contribution code from ENCPREV (16 and 17 count as 1, 13 and 18
    // as 2, 15 as 5), then the totals of the code, of code + 12 for modality "C", and of the
    // agent of code 8.
    void AcumularTotales(const LineaSalario& linea);
    // Pass 2 for one line: the concept list of its type (RCA, RSA, AFA, DAS/DPS/DIP, DES).
    void AcumularDetalle(const LineaSalario& linea);

    // The accumulation steps behind the two passes.
    void Rellenar_Grillas_NE8(bool cuenta, bool rca, bool dps_dip, bool das,
                              const std::string& cuil, int codigo, double importe, bool salud);
    void Rellenar_Grillas_E8(bool codigo8, bool rca, bool dps_dip, bool das,
                             const std::string& cuil, double importe);
    void RellenarDetalle(bool rca, bool rsa, bool afa, bool descuentos, bool des,
                         const std::string& concepto, std::string_view descripcion, double importe,
                         const std::string& cuil);

    // The eleven title values T0..T10 (employer code, name, declaration number, monthly number,
    // "YYYY/MM", declaration type, liquidation type, date and time, verifier, liquidation
    // number, CUIT), already as text.
    void titulo(std::vector<std::string> valores);

    // Closes the last agent of code 8, writes APP/REPORTES_OK/<reporte> under a temporary name
    // and renames it into place, then writes the concept workbook. False with `error` set when
    // the report or the workbook could not be written; a failed report leaves no file behind
    // and an earlier report of the same name untouched.
    bool GrabarDJT(const std::string& reporte, std::string& error);

    // Results so far (the last agent of code 8 counts once GrabarDJT has run). The three agent
    // counters count distinct CUILs: agents of any total, agents with pension discounts (DPS,
    // DIP), agents with health discounts (DAS; for code 8, when their sum is above 0).
    const std::vector<RegDecJurTotal>& Totales() const { return totales_; }
    // Concept list of heading 0 (I) to 4 (V). REQUIRES: 0 <= rubro <= 4.
    const std::vector<RegDecJurDetalle>& Conceptos(int rubro) const { return conceptos_[rubro]; }
    std::int64_t Agentes() const { return agentes_.Cantidad(); }
    std::int64_t AgentesPrev() const { return agentes_prev_.Cantidad(); }
    std::int64_t AgentesAsis() const { return agentes_asis_.Cantidad(); }

    void UsarGeneradorPlanilla(GeneradorPlanilla generador) { planilla_ = std::move(generador); }

private:
    std::size_t BuscarTotal(int codigo);
    void ContarAgente(const std::string& cuil, std::size_t posicion);
    void VolcarAgente8(const std::string& cuil);
    void AgregarDetalle(int rubro, const std::string& concepto, std::string_view descripcion,
                        double importe, const std::string& cuil);
    std::vector<std::string> LineasReporte() const;

    std::filesystem::path app_;
    bool salud_;
    Regional regional_;
    Settings settings_;
    GeneradorPlanilla planilla_;

    std::vector<RegDecJurTotal> totales_;
    std::vector<std::string> ultimo_cuil_total_;
    std::vector<RegDecJurDetalle> conceptos_[5];
    std::unordered_map<std::string, std::size_t> posicion_concepto_[5];
    std::string ultima_clave_concepto_;

    RegDecJurTotal agente8_;
    std::string ultimo_cuil8_ = "*";

    ContadorCuil agentes_;
    ContadorCuil agentes_prev_;
    ContadorCuil agentes_asis_;

    std::vector<std::string> titulo_;
};

}  // namespace torv
