/*
 * Builds the transient tables in APP from the input tables of the folder DIRECTORIO. For each
 * entry of kTablas it runs the CREATE TABLE, then fills the table either through a direct
 * aggregation of the input file or through an INSERT ... SELECT that reads the input via the IN
 * clause, and finally it runs the three CREATE INDEX statements. base_ opens APP in the
 * constructor and closes it in the destructor, so every statement of one Generar runs against that
 * single database. A failed step does not stop the later ones; Generar only answers at the end
 * whether all of them succeeded.
 */
#include "declaration/CrearTablasTrans.h"

#include <array>
#include <string>

#include "base/FormularioTrabajo.h"
#include "base/Progreso.h"
#include "declaration/AgregacionesTrans.h"
#include "tables/EngineError.h"
#include "tables/TableFiles.h"

namespace torv {
namespace {

struct Paso {
    const char* destino;  // the transient table's file
    const char* leyenda;
    const char* creacion;
    const char* seleccion;  // the insertion's SELECT list, before FROM
    const char* tabla;      // the input table read through IN
    const char* resto;      // WHERE / GROUP BY
};

// In APPTRANS each SUM multiplies IMPORTE by ABS(CINT(comparison)), which is 1 for lines of that
// type and 0 otherwise, whatever sign the engine gives a true value. A RCA line of 100 thus adds
// 100 to TRCA and nothing to the other sums, and CLIQ counts the LIQ lines. SALTRANS groups
// without aggregates, so it holds one row per distinct combination, with framework 12 filtered
// out.
constexpr std::array<Paso, 4> kTablas = {{
    {"AFITRANS.DBF", "CREANDO TABLA TRANSITORIA AFILIADO. ESPERE ...",
     "CREATE TABLE [AFITRANS.DBF] (CUIL TEXT(11), CANTIDAD DOUBLE);",
     "INSERT INTO [AFITRANS.DBF] SELECT CUIL,COUNT(*) AS CANTIDAD ", "AFILIADO.DBF",
     "GROUP BY CUIL;"},
    {"REVTRANS.DBF", "CREANDO TABLA TRANSITORIA REVISTA. ESPERE ...",
     "CREATE TABLE [REVTRANS.DBF] (CUIL TEXT(11), ECPREV DOUBLE, MODREV TEXT(1), "
     "NCARGO DOUBLE, CANTIDAD DOUBLE);",
     "INSERT INTO [REVTRANS.DBF] SELECT CUIL, VAL(ENCPREV) AS ECPREV, MODREV, NCARGO, "
     "COUNT(*) AS CANTIDAD ",
     "REVISTA.DBF", "GROUP BY CUIL, VAL(ENCPREV), MODREV, NCARGO;"},
    {"SALTRANS.DBF", "CREANDO TABLA TRANSITORIA SALARIO. ESPERE ...",
     "CREATE TABLE [SALTRANS.DBF] (CUIL TEXT(11), ECPREV DOUBLE, MODREV TEXT(1),NCARGO DOUBLE);",
     "INSERT INTO [SALTRANS.DBF] SELECT CUIL, VAL(ENCPREV) AS ECPREV, MODREV, NCARGO ",
     "SALARIO.DBF",
     "WHERE VAL(ENCPREV)<>12 "
     "GROUP BY CUIL, VAL(ENCPREV), MODREV, NCARGO;"},
    {"APPTRANS.DBF", "CREANDO TABLA TRANS. AP. PERS. ESPERE ...",
     "CREATE TABLE [APPTRANS.DBF] (CUIL TEXT(11), NCARGO DOUBLE, ECPREV DOUBLE, TRCA DOUBLE, "
     "TRSA DOUBLE, TAFA DOUBLE, TDPSI DOUBLE, TDIP DOUBLE, TDAS DOUBLE, TDES DOUBLE, "
     "CLIQ DOUBLE,TLIQ DOUBLE);",
     "INSERT INTO [APPTRANS.DBF] SELECT CUIL, NCARGO, VAL(ENCPREV) AS ECPREV, "
     "SUM(IMPORTE*ABS(CINT(TIPCONC='RCA'))) AS TRCA, "
     "SUM(IMPORTE*ABS(CINT(TIPCONC='RSA'))) AS TRSA, "
     "SUM(IMPORTE*ABS(CINT(TIPCONC='AFA'))) AS TAFA, "
     "SUM(IMPORTE*ABS(CINT(TIPCONC='DPS'))) AS TDPSI, "
     "SUM(IMPORTE*ABS(CINT(TIPCONC='DIP'))) AS TDIP, "
     "SUM(IMPORTE*ABS(CINT(TIPCONC='DAS'))) AS TDAS, "
     "SUM(IMPORTE*ABS(CINT(TIPCONC='DES'))) AS TDES, "
     "SUM(ABS(CINT(TIPCONC='LIQ'))) AS CLIQ, "
     "SUM(IMPORTE*ABS(CINT(TIPCONC='LIQ'))) AS TLIQ ",
     "SALARIO.DBF", "GROUP BY CUIL, NCARGO, VAL(ENCPREV);"},
}};

struct Indice {
    const char* leyenda;
    const char* sentencia;
};

// Each index covers the grouping key of its table; APPTRANS gets no index.
constexpr std::array<Indice, 3> kIndices = {{
    {"CREANDO INDICE TRANSITORIO AFILIADO. ESPERE ...",
     "CREATE INDEX AFI ON [AFITRANS.DBF](CUIL);"},
    {"CREANDO INDICE TRANSITORIO REVISTA. ESPERE ...",
     "CREATE INDEX REV ON [REVTRANS.DBF](CUIL, [ECPREV], [MODREV], [NCARGO]);"},
    {"CREANDO INDICE TRANSITORIO SALARIO. ESPERE ...",
     "CREATE INDEX SAL ON [SALTRANS.DBF](CUIL, [ECPREV], [MODREV], [NCARGO]);"},
}};

}  // namespace

CrearTablasTrans::CrearTablasTrans(const std::filesystem::path& app, Interaccion& ui)
    : app_(app), base_(ui) {
    base_.BaseDBF(app);
}

CrearTablasTrans::~CrearTablasTrans() {
    base_.CerrarBase();
}

// Answers the access object's status after the statement, which is how every step here detects
// failure.
bool CrearTablasTrans::Ejecutar(const std::string& sentencia) {
    base_.Ejecutar(sentencia);
    return base_.Apertura_Ok();
}

bool CrearTablasTrans::Directa(const std::string& tabla, const std::string& carpeta,
                               const std::string& origen) {
    // The direct path is used only when it is enabled and AgregacionTransitoria has an aggregation
    // for this table name. Otherwise the false answer sends Construir to the engine statement.
    const Agregacion* agregacion = directa_ ? AgregacionTransitoria(tabla) : nullptr;
    if (agregacion == nullptr) return false;
    std::filesystem::path fuente;
    try {
        // A source file that FindTable cannot locate also falls back to the statement instead of
        // failing the step.
        fuente = FindTable(FolderPath(carpeta), origen);
    } catch (const EngineError&) {
        return false;
    }
    // The aggregation writes into APP/<tabla>, the file the CREATE TABLE has just made. An empty
    // result counts as failure and falls back to the statement.
    return AgregarDirecto(fuente, app_ / tabla, *agregacion).has_value();
}

bool CrearTablasTrans::Construir(const std::string& tabla, const std::string& creacion,
                                 const std::string& insercion, const std::string& carpeta,
                                 const std::string& origen) {
    // When creation fails, it returns at once and nothing is removed.
    if (!Ejecutar(creacion)) return false;
    // The direct aggregation is tried first; the insertion statement runs only if it did not
    // succeed.
    if (Directa(tabla, carpeta, origen) || Ejecutar(insercion)) return true;
    // The table is closed before its file is removed, and a removal error is ignored. A failed
    // fill therefore leaves no half-filled table for the checks to read.
    base_.CerrarTabla();
    std::error_code ec;
    std::filesystem::remove(app_ / tabla, ec);
    return false;
}

bool CrearTablasTrans::Generar(FormularioTrabajo& form) {
    bool ok = true;
    form.set_TOTALRG("4");
    const std::string carpeta = SqlTexto(form.DIRECTORIO());
    int paso = 0;
    for (const auto& t : kTablas) {
        form.set_LEYENDA_SUCESOS(t.leyenda);
        ContadorFinal(++paso, form);
        // Construir sits to the left of `&& ok` so that every table is attempted even after an
        // earlier failure. For AFITRANS the statement reads "INSERT INTO [AFITRANS.DBF] SELECT
        // CUIL,COUNT(*) AS CANTIDAD FROM [AFILIADO.DBF] IN '<folder>' 'DBASE IV;' GROUP BY CUIL;".
        ok = Construir(t.destino, t.creacion,
                       std::string(t.seleccion) + "FROM [" + t.tabla + "] IN '" + carpeta +
                           "' 'DBASE IV;' " + t.resto,
                       form.DIRECTORIO(), t.tabla) &&
             ok;
    }
    paso = 0;
    for (const auto& i : kIndices) {
        form.set_LEYENDA_SUCESOS(i.leyenda);
        ContadorFinal(++paso, form);
        // Indexes are attempted even when their table was removed; such an index fails and turns
        // ok false.
        ok = Ejecutar(i.sentencia) && ok;
    }
    form.set_LEYENDA_SUCESOS("");
    return ok;
}

}  // namespace torv
