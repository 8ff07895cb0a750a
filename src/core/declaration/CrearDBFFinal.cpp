/*
 * Fills the four package tables in APP/ENVIOS. The constructor copies the APP templates there;
 * Generar then opens the input folder DIRECTORIO as a dBASE database and runs one INSERT INTO ...
 * IN per table, so each row lands in the ENVIOS copy. The affected-row count of each insertion
 * goes into capturados_ in the fixed order of Inserciones, and the summary pairs those counts by
 * index with the caller's records read. Fm must be called before Generar, which dereferences the
 * stored form.
 */
#include "declaration/CrearDBFFinal.h"
#include "base/Progreso.h"

#include <algorithm>

#include "base/FormularioTrabajo.h"
#include "base/Interaccion.h"
#include "tables/Comodin.h"

namespace torv {
namespace {

// The two employer codes that change the build: P40105 takes NDIPREGEP from REVISTA, and P10501
// gets its DIP salary lines retyped as DPS in SALFINAL.
const char* const kSalarioDipregep = "P40105";
const char* const kSalarioSalud = "P10501";

struct Insercion {
    const char* leyenda;
    const char* tabla;
    std::string seleccion;
};

// The order must match `tablas` (DATOSEMP, AFILIADO, REVISTA, SALARIO) because Generar pairs both
// by index. For employers other than P40105 the salary selection is "SELECT SALARIO.*, 0 AS
// NDIPREGEP FROM SALARIO".
std::vector<Insercion> Inserciones(const std::string& codemp) {
    const bool dipregep = codemp == kSalarioDipregep;
    const std::string pieza1 = dipregep ? "REVISTA.NDIPREGEP " : "0 AS NDIPREGEP ";
    // For P40105 the LEFT JOIN on CUIL and NCARGO keeps a salary line even when no position
    // matches it; that line gets a null NDIPREGEP.
    const std::string pieza2 = dipregep ? " LEFT JOIN REVISTA ON SALARIO.CUIL=REVISTA.CUIL AND "
                                          "SALARIO.NCARGO=REVISTA.NCARGO"
                                        : "";
    return {
        {"CREANDO EMPLEADOR DEFINITIVO. ESPERE ...", "DEMFINAL.DBF",
         "SELECT * FROM [DATOSEMP.DBF];"},
        {"CREANDO AFILIADO DEFINITIVO. ESPERE ...", "AFIFINAL.DBF",
         "SELECT AFILIADO.CODEMP, AFILIADO.TIPODOC, AFILIADO.NRODOC, AFILIADO.CUIL, "
         "AFILIADO.APENOM, AFILIADO.DOMICILIO, AFILIADO.LOCALIDAD, AFILIADO.CODPOSTAL, "
         "AFILIADO.FECNAC, AFILIADO.NACIONA, AFILIADO.SEXO, AFILIADO.ESTCIVIL, "
         "AFILIADO.ESTUAFI, AFILIADO.PROFE, AFILIADO.CANTHIJOS, 0 AS XARKOR, 0 AS XAROTS "
         "FROM AFILIADO"},
        {"CREANDO REVISTA DEFINITIVO. ESPERE ...", "REVFINAL.DBF",
         "SELECT CODEMP, CUIL, NCARGO, NROLEG, FINGEMP, FECBAJA, REGEST, ENCPREV, MODREV, AGRUP, "
         "CATRE, CATFU, CARGO, FECPOS, REGH, FORPAGO,NDIPREGEP,NCUE FROM REVISTA"},
        {"CREANDO SALARIO DEFINITIVO. ESPERE ...", "SALFINAL.DBF",
         "SELECT SALARIO.*, " + pieza1 + "FROM SALARIO" + pieza2},
    };
}

}  // namespace

CrearDBFFinal::CrearDBFFinal(const std::filesystem::path& app, Interaccion& ui)
    : app_(app), ui_(ui), base_(ui) {
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(app, ec)) {
        const std::string nombre = e.path().filename().string();
        if (CoincideComodin(nombre, "???FINAL.DBF") && e.is_regular_file()) {
            std::error_code copia;
            std::filesystem::copy_file(e.path(), app / "ENVIOS" / nombre,
                                       std::filesystem::copy_options::overwrite_existing, copia);
        }
    }
}

bool CrearDBFFinal::Generar(const std::vector<CantidadRegTablas>& tablas) {
    // The counts are cleared so that a table whose insertion fails keeps 0, which later selects
    // the error summary.
    capturados_.fill(0);
    FormularioTrabajo& form = *form_;
    form.set_TOTALRG("4");
    base_.BaseDBF(form.DIRECTORIO());
    // The ENVIOS path passes through SqlTexto because it sits inside the quoted IN clause of every
    // insertion.
    const std::string destino = SqlTexto((app_ / "ENVIOS").string());
    const auto inserciones = Inserciones(form.CODEMP());
    for (std::size_t i = 0; i < inserciones.size(); ++i) {
        const auto& paso = inserciones[i];
        form.set_LEYENDA_SUCESOS(paso.leyenda);
        ContadorFinal(static_cast<std::int64_t>(i + 1), form);
        base_.Ejecutar(std::string("INSERT INTO [") + paso.tabla + "] IN '" + destino +
                       "' 'DBASE IV;' " + paso.seleccion);
        // A count is stored only when the statement succeeded, so a failed insertion and one that
        // inserted no rows both leave 0.
        if (base_.Apertura_Ok()) capturados_[i] = static_cast<double>(base_.Registros_Afectados());
    }
    base_.CerrarBase();

    ResumenFinal resumen;
    resumen.titulo = "INFORMACION OK";
    bool fallo = false;
    // A single zero among the four counts fails the step, and the P10501 correction is then not
    // attempted.
    if (std::find(capturados_.begin(), capturados_.end(), 0.0) != capturados_.end()) {
        resumen.mensaje = "ERROR!!. Hay al menos una tabla que no capturó Registros";
        resumen.titulo = "INFORMACION FINAL C/ERRORES";
        fallo = true;
    } else {
        bool correccion = true;
        // ENVIOS is opened as the database because SALFINAL lives there. The update runs after the
        // insertion, so only the final copy has DIP lines turned into DPS, not the input SALARIO.
        if (form.CODEMP() == kSalarioSalud) {
            base_.BaseDBF(app_ / "ENVIOS");
            correccion = base_.Apertura_Ok();
            if (correccion) {
                base_.Ejecutar("UPDATE [SALFINAL.DBF] SET TIPCONC='DPS' WHERE TIPCONC='DIP';");
                correccion = base_.Apertura_Ok();
            }
            base_.CerrarBase();
        }
        if (correccion) {
            resumen.titulo = "INFORMACION FINAL OK";
        } else {
            resumen.mensaje = "ERROR!!. se produjo un error en M SALUD";
            resumen.titulo = "INFORMACION FINAL C/ERRORES";
            fallo = true;
        }
    }
    // The summary always has four rows. A row with no matching entry in `tablas` keeps the default
    // name and records read, and extra entries in `tablas` are ignored.
    for (std::size_t i = 0; i < capturados_.size(); ++i) {
        FilaResumen fila;
        if (i < tablas.size()) {
            fila.tabla = tablas[i].NombreTabla;
            fila.leidos = tablas[i].CantidadRegistros;
        }
        fila.capturados = capturados_[i];
        resumen.filas.push_back(fila);
    }
    ui_.MostrarResumen(resumen);
    // The summary is shown before the result is returned, on success and on failure alike.
    return !fallo;
}

}  // namespace torv
