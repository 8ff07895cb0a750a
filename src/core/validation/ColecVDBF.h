#pragma once
// Stage 1 of a verification run: the four table validators, each table checked by itself
// (structure, then every record against the validator's rules), everything found written to the
// error report, with the stage's error total.
//
// How the generation driver runs stage 1 (`file` is the report, opened binary, so that the
// lines' CR LF pass unchanged):
//
//   Colec_VDBF colec;                           // or Colec_VDBF(regional)
//   colec.Items_a_Validar({CODEMP, year + "/" + MM, L, D, text1(4), CUIT without "-", IOMA});
//   colec.Encabezado(file, nombre_reporte);  // nombre_reporte from NombreReporteErr
//   colec.CrearColeccion();
//   bool tablas_ok = colec.EjecutarEtapa1(apertura, form, file, cantidades);
//   colec.Terminar(file);
//   form.set_LEYENDA_SUCESOS("");
//   bool ok = tablas_ok && !colec.Hay_Errores();

#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "base/FechaHora.h"
#include "base/Regional.h"
#include "base/ReporteErr.h"
#include "tables/RecordSet.h"
#include "validation/ValidadorTabla.h"

namespace torv {

// One table counted during stage 1: its name and the records it holds.
struct CantidadRegTablas {
    std::string NombreTabla;
    double CantidadRegistros = 0;
};

class Apertura;
class FormularioTrabajo;

class Colec_VDBF {
public:
    explicit Colec_VDBF(Regional regional = Regional::Argentina());

    // The validators built by CrearColeccion, in table order; empty after Terminar.
    const std::vector<std::unique_ptr<ValidadorTabla>>& Coleccion() const { return coleccion_; }

    // The run items: 0 employer code, 1 period "YYYY/MM", 2 liquidation type letter,
    // 3 declaration type letter, 4 liquidation number, 5 employer CUIT without dashes (further
    // entries are kept and unused).
    void Items_a_Validar(std::vector<std::string> items);
    // The eight header lines; `nombre_reporte` is the report's file name.
    void Encabezado(std::ostream& file, std::string_view nombre_reporte);
    // DATOSEMP, AFILIADO, REVISTA and SALARIO validators with their context from the run items.
    void CrearColeccion();

    // A table's section header.
    void SubTitulo(std::string_view texto, std::ostream& file);
    // Checks the table's fields against the validator's descriptors, writes every fault and
    // counts it; true when there is none.
    bool Estructura_Ok(ValidadorTabla& validador, const RecordSet& registros, std::ostream& file);
    // Reports an empty table (a count of 0 or less) and counts it.
    void No_Hay_Reg(std::int64_t cantidad, ValidadorTabla& validador, std::ostream& file);
    // Record number `numero` of `cantidad`: counts a deleted record when the walk has already
    // ended, otherwise writes one line per failed rule and moves `registros` to the next record.
    void ImprimirErrores(ValidadorTabla& validador, RecordSet& registros, std::int64_t numero,
                         std::int64_t cantidad, std::ostream& file);
    // The table's summary; resets the per-table counts.
    void Resumen(ValidadorTabla& validador, std::ostream& file);
    // The stage conclusion when errors were found; releases the validators.
    void Terminar(std::ostream& file);
    bool Hay_Errores() const { return total_etapa_ > 0; }
    std::int64_t Total_errores() const { return total_etapa_; }

    // The stage-1 protocol over the validators of CrearColeccion, on the folder open in
    // `apertura`: for each table the progress text "VERIFICANDO <table>. ESPERE ...", the table
    // opened with TablaDBF (a failure is shown by Apertura_Ok and leaves the section header
    // only), its section header, its structure check; while every structure so far is right,
    // its record count (to TOTALRG and appended to `cantidades`), the empty-table check and the
    // record checks with the progress counter before each; its summary; the table closed.
    // Returns true when every table opened and every structure is right (a table that cannot be
    // opened must not let the run pass). Terminar is left to the caller.
    bool EjecutarEtapa1(Apertura& apertura, FormularioTrabajo& form, std::ostream& file,
                        std::vector<CantidadRegTablas>& cantidades);

private:
    // Counts one error in the stage and in the validator.
    void Error(ValidadorTabla& validador);
    // Run item i; "" when the list is shorter.
    std::string Item(std::size_t i) const;

    Regional regional_;
    std::vector<std::string> items_;
    std::vector<std::unique_ptr<ValidadorTabla>> coleccion_;
    std::int64_t total_etapa_ = 0;
    std::int64_t deleteados_ = 0;
    std::int64_t avanzados_ = 0;
};

}  // namespace torv
