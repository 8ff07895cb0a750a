/*
 * Provides the reporting shared by all cross checks and the stage-2 driver. EjecutarEtapa2 opens
 * the database in APP, builds the five checks of Colec_SAR, and for each one shows its screen
 * message, writes its subtitle, lets Tabla prepare it and name its table, walks every row through
 * ImprimirErrores and ends with Resumen. A check that failed inside Tabla, or whose table does not
 * open, is reported as not run and makes the stage fail, but the checks after it still run.
 */
#include "validation/ColecSAR.h"

#include <ostream>

#include "base/FormularioTrabajo.h"
#include "base/Progreso.h"
#include "base/ReporteErr.h"
#include "tables/Apertura.h"
#include "validation/Cruces.h"

namespace torv {

void ChequeoCruzado::NoRealizado(std::ostream& file, const std::string& motivo) {
    // The first reason recorded is kept; a later call never replaces it, and the text is written
    // at most once per check.
    if (fallo_.empty()) fallo_ = motivo;
    if (fallo_escrito_) return;
    LineasErr(file, fallo_);
    fallo_escrito_ = true;
}

// Writes exactly one of three lines; a check that could not run shows no finding count even if
// findings were counted, and it never passes.
bool ChequeoCruzado::Resumen(std::ostream& file) {
    BlancoErr(file);
    if (!fallo_.empty()) {
        LineaErr(file, "    -El control no pudo realizarse-", kEstiloCursiva);
    } else if (errores_ > 0) {
        LineaErr(file, "Se han detectado " + std::to_string(errores_) + " errores.",
                 kEstiloCursiva);
    } else {
        LineaErr(file, "    -No se han hallado inconsistencias-", kEstiloCursiva);
    }
    // Lookups are released on every path, including a check that could not run.
    LiberarBusqueda();
    return errores_ == 0 && fallo_.empty();
}

void ChequeoCruzado::Hallazgo(std::ostream& file, std::string_view texto) {
    LineaErr(file, texto);
    ++errores_;
}

void Colec_SAR::CrearColeccion(std::ostream& file) {
    BlancoErr(file);
    LineaErr(file, kReglaGuiones);
    BlancoErr(file);
    LineaErr(file, "   ETAPA 2) CONTROL DE INCONSISTENCIAS (AGENTES - DOCUMENTOS - OTROS)",
             kEstiloCursiva);
    lista_.clear();
    lista_.push_back(std::make_unique<ValidarSalarioAfiliado>());
    lista_.push_back(std::make_unique<ValidarSalarioRevista>());
    lista_.push_back(std::make_unique<ValidarAfiliadosRepetidos>());
    lista_.push_back(std::make_unique<ValidarRevistaRepetidos>());
    lista_.push_back(std::make_unique<ValidarAportesPers>(regional_));
}

bool EjecutarEtapa2(const std::filesystem::path& app, std::ostream& file, const Regional& regional,
                    FormularioTrabajo& form, Interaccion& ui) {
    Apertura base(ui);
    base.BaseDBF(app);
    // A database that does not open ends the stage before the stage header is written.
    if (!base.Apertura_Ok()) return false;
    Colec_SAR coleccion(regional);
    coleccion.CrearColeccion(file);
    bool ok = true;
    for (const auto& chequeo : coleccion.Lista()) {
        form.set_LEYENDA_SUCESOS(chequeo->MjePantalla());
        chequeo->SubTitulo(file);
        const std::string tabla = chequeo->Tabla(app, ui);
        // Tabla may have called Fallar; Resumen still runs so the lookups are released, and no
        // table is closed because none was opened.
        if (!chequeo->Fallo().empty()) {
            chequeo->NoRealizado(file, chequeo->Fallo());
            ok = false;
            chequeo->Resumen(file);
            continue;
        }
        base.TablaDBF(tabla);
        if (base.Apertura_Ok()) {
            const std::int64_t n = base.CantidadRegistros();
            form.set_TOTALRG(std::to_string(n));
            RecordSet& rs = *base.Registros();
            // Bounded both by the count and by AtEnd, so a set shorter than its count is not read
            // past its end.
            for (std::int64_t i = 1; i <= n && !rs.AtEnd(); ++i) {
                ContadorProgreso(i, form);
                chequeo->ImprimirErrores(rs, file);
                rs.MoveNext();
            }
        } else {
            chequeo->NoRealizado(
                file, "No se pudo abrir la tabla " + tabla + ": " + base.ErrorDescripcion());
            ok = false;
        }
        // Resumen is evaluated first so it runs even when the stage has already failed.
        ok = chequeo->Resumen(file) && ok;
        base.CerrarTabla();
    }
    base.CerrarBase();
    return ok;
}

}  // namespace torv
