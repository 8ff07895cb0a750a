/*
 * Five stage-2 cross checks, each answering the ChequeoCruzado interface. Tabla names the table
 * whose rows are walked, MjePantalla and SubTitulo give the screen message and the report heading,
 * and ImprimirErrores writes one finding line for each failing row. The two checks built on
 * ChequeoConBusqueda also open a second, indexed table in their own Apertura inside Tabla. Tabla
 * must therefore run before rows reach ImprimirErrores, and LiberarBusqueda drops that table
 * afterwards. Each finding is a fixed-width line of blank runs and right-aligned numbers, so its
 * columns sit under the heading texts.
 */
#include "validation/Cruces.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <ostream>

#include "base/NumeroDecimal.h"
#include "base/ReporteErr.h"
#include "base/Text.h"

namespace torv {
namespace {

const std::string kTildes49(49, '~');

std::string Blancos(int n) {
    return std::string(static_cast<std::size_t>(n), ' ');
}

// llround rounds halves away from zero: 2.5 gives 3 and -2.5 gives -3.
long long Entero(double x) {
    return std::llround(x);
}

// Format(x, "####") right-aligned in `ancho`: a zero writes no digit.
std::string Numerales(double x, int ancho) {
    // Example: 3 in width 6 gives five blanks then "3"; 0 gives six blanks.
    const long long v = Entero(x);
    return PadLeft(v == 0 ? std::string() : std::to_string(v), static_cast<std::size_t>(ancho));
}

// CUIL, NN, MODREV, NNNN: the position columns of the revista findings.
std::string Cargo(const RecordSet& r) {
    // The fixed blank runs keep the fields under the heading " Nº de CUIL  Enc. Prev.   Mod. Rev.
    // Nº de Cargo". MODREV is padded to one character, so an empty value still takes its column.
    return AsText(r.Get("CUIL")) + Blancos(5) + Ceros(AsNumber(r.Get("ECPREV")), 2) + Blancos(11) +
           PadRight(AsText(r.Get("MODREV")), 1) + Blancos(12) + Ceros(AsNumber(r.Get("NCARGO")), 4);
}

void Encabezado(std::ostream& file, std::initializer_list<std::pair<std::string, const char*>> l) {
    // A blank line opens each heading; each pair then becomes one heading line written with its
    // code.
    BlancoErr(file);
    for (const auto& [texto, codigo] : l) LineaErr(file, texto, codigo);
}

}  // namespace

void ChequeoConBusqueda::AbrirBusqueda(const std::filesystem::path& app, Interaccion& ui,
                                       const std::string& tabla, const std::string& indice) {
    // A new Apertura replaces any earlier one, so a second call drops the previous lookup table.
    busqueda_ = std::make_unique<Apertura>(ui);
    busqueda_->BaseDBF(app);
    // Each step runs only when the previous one left Apertura_Ok true. The early return means
    // base, table and index are all open.
    if (busqueda_->Apertura_Ok()) {
        busqueda_->TablaDBF(tabla);
        if (busqueda_->Apertura_Ok()) {
            busqueda_->Indice(indice);
            if (busqueda_->Apertura_Ok()) return;
        }
    }
    // Without its lookup the check cannot tell found from missing: it does not run.
    Fallar("No se pudo abrir la tabla " + tabla + ": " + busqueda_->ErrorDescripcion());
}

bool ChequeoConBusqueda::Encontrado(const std::vector<Value>& claves) {
    // With no lookup, an error number or no record set, the answer is "not found", and the callers
    // then report the row as missing.
    if (!busqueda_ || busqueda_->ErrorNumero() != 0 || busqueda_->Registros() == nullptr) {
        return false;
    }
    // The keys must come in the index's order: the callers pass CUIL alone for AFI, and CUIL,
    // ECPREV, MODREV and NCARGO for REV.
    busqueda_->Registros()->Seek(claves);
    return !busqueda_->Registros()->NoMatch();
}

void ChequeoConBusqueda::LiberarBusqueda() {
    // Destroying the Apertura releases the lookup table; Encontrado answers false from then on.
    busqueda_.reset();
}

std::string ValidarSalarioAfiliado::Tabla(const std::filesystem::path& app, Interaccion& ui) {
    // The lookup table is opened before the walked table's name is returned, so it is ready for
    // the first row.
    AbrirBusqueda(app, ui, "AFITRANS", "AFI");
    return "SALTRANS.DBF";
}

std::string ValidarSalarioAfiliado::MjePantalla() const {
    return "VERIFICANDO SALARIO CON AFILIADO. ESPERE...";
}

void ValidarSalarioAfiliado::SubTitulo(std::ostream& file) const {
    Encabezado(file,
               {{"CUILES existentes en SALARIO y no en AFILIADO", "1001"}, {kTildes49, "1001"}});
}

void ValidarSalarioAfiliado::ImprimirErrores(const RecordSet& r, std::ostream& file) {
    const Value cuil = r.Get("CUIL");
    // One finding per SALTRANS row whose CUIL has no AFITRANS record, so a CUIL on several salary
    // rows is reported once per row.
    if (!Encontrado({cuil})) Hallazgo(file, AsText(cuil));
}

std::string ValidarSalarioRevista::Tabla(const std::filesystem::path& app, Interaccion& ui) {
    AbrirBusqueda(app, ui, "REVTRANS", "REV");
    return "SALTRANS.DBF";
}

std::string ValidarSalarioRevista::MjePantalla() const {
    return "VERIFICANDO SALARIO CON REVISTA. ESPERE...";
}

void ValidarSalarioRevista::SubTitulo(std::ostream& file) const {
    Encabezado(file, {{"Cargos existentes en SALARIO y no en REVISTA", "1001"},
                      {std::string(44, '~'), "1001"},
                      {" Nº de CUIL  Enc. Prev.   Mod. Rev.   Nº de Cargo   ", "1000"}});
}

void ValidarSalarioRevista::ImprimirErrores(const RecordSet& r, std::ostream& file) {
    // A position is found only when all four keys match one REVTRANS record.
    if (!Encontrado({r.Get("CUIL"), r.Get("ECPREV"), r.Get("MODREV"), r.Get("NCARGO")})) {
        Hallazgo(file, Cargo(r));
    }
}

std::string ValidarAfiliadosRepetidos::Tabla(const std::filesystem::path&, Interaccion&) {
    return "AFITRANS.DBF";
}

std::string ValidarAfiliadosRepetidos::MjePantalla() const {
    return "VERIFICANDO REPETIDOS EN AFILIADO. ESPERE...";
}

void ValidarAfiliadosRepetidos::SubTitulo(std::ostream& file) const {
    Encabezado(file, {{"CUILES repetidos en AFILIADO", "1001"},
                      {kTildes49, "1000"},
                      {"Nº de CUIL                Cantidad", "1000"}});
}

void ValidarAfiliadosRepetidos::ImprimirErrores(const RecordSet& r, std::ostream& file) {
    // Each row carries its own CANTIDAD. Only counts above 1 are written, right-aligned in six
    // characters after 18 blanks.
    const double cantidad = AsNumber(r.Get("CANTIDAD"));
    if (cantidad > 1) Hallazgo(file, AsText(r.Get("CUIL")) + Blancos(18) + Numerales(cantidad, 6));
}

std::string ValidarRevistaRepetidos::Tabla(const std::filesystem::path&, Interaccion&) {
    return "REVTRANS.DBF";
}

std::string ValidarRevistaRepetidos::MjePantalla() const {
    return "VERIFICANDO CARGOS REPETIDOS EN REVISTA. ESPERE...";
}

void ValidarRevistaRepetidos::SubTitulo(std::ostream& file) const {
    Encabezado(file, {{"Cargos repetidos en REVISTA", "1001"},
                      {kTildes49, "1001"},
                      {" Nº de CUIL  Enc. Prev.   Mod. Rev.   Nº de Cargo Cantidad", "1000"}});
}

void ValidarRevistaRepetidos::ImprimirErrores(const RecordSet& r, std::ostream& file) {
    const double cantidad = AsNumber(r.Get("CANTIDAD"));
    // Same count rule as AFILIADO, but after the position columns and five blanks.
    if (cantidad > 1) Hallazgo(file, Cargo(r) + Blancos(5) + Numerales(cantidad, 6));
}

double ValidarAportesPers::Tasa(double ecprev) {
    // Indexed by the rounded framework minus one: ECPREV 1 gives 0.14, 2 gives 0.16 and 11 gives
    // 0.18.
    static constexpr std::array<double, 11> kTasas = {0.14, 0.16, 0.16, 0.14, 0.18, 0.14,
                                                      0.14, 0.15, 0.14, 0.16, 0.18};
    const long long i = Entero(ecprev);
    // Frameworks below 1 or above 11, 0 included, get rate 0, so their computed contribution is 0.
    if (i < 1 || i > static_cast<long long>(kTasas.size())) return 0.0;
    return kTasas[static_cast<std::size_t>(i - 1)];
}

std::string ValidarAportesPers::Tabla(const std::filesystem::path&, Interaccion&) {
    return "APPTRANS.DBF";
}

std::string ValidarAportesPers::MjePantalla() const {
    return "VERIFICANDO APORTES PERSONALES. ESPERE...";
}

void ValidarAportesPers::SubTitulo(std::ostream& file) const {
    Encabezado(file, {{"Diferencias - Aportes Personales y/o calidad del Tipo de Concepto LIQ "
                       "informado",
                       "1001"},
                      {std::string(80, '~'), "1000"},
                      {" Nº de CUIL  Nº Cargo      Declarado       Calculado       Diferencia  "
                       "Novedad",
                       "1000"}});
}

// "###,###,##0.00" right-aligned in fourteen characters, with the regional separators.
std::string ValidarAportesPers::Importe(double x) const {
    // Agrupado writes two decimals with the separators held in regional_; PadLeft then
    // right-aligns the text in 14 characters.
    return PadLeft(regional_.Agrupado(x, 2), 14);
}

void ValidarAportesPers::ImprimirErrores(const RecordSet& r, std::ostream& file) {
    const double ecprev = AsNumber(r.Get("ECPREV"));
    // Framework 12 and above are not checked and write nothing.
    if (ecprev >= 12) return;
    const auto total = [&](const char* campo) { return AsNumber(r.Get(campo)); };
    // CUIL, four blanks, then NCARGO right-aligned in four characters, where zero shows as blanks.
    const std::string cargo = AsText(r.Get("CUIL")) + Blancos(4) + Numerales(total("NCARGO"), 4);
    const std::string inicio = cargo + Blancos(4);

    // Example: ECPREV 2 and TRCA 1000 give 160.00. TDPSI 159.70 differs by 0.30 and passes; TDPSI
    // 159.00 differs by 1.00 and is reported.
    const double calculado = Redondear(Tasa(ecprev) * total("TRCA"), 2);
    const double diferencia = std::fabs(calculado - total("TDPSI"));
    // The tolerance is strict: a difference of exactly 0.50 writes nothing.
    if (diferencia > 0.5) {
        Hallazgo(file, inicio + Importe(total("TDPSI")) + Blancos(2) + Importe(calculado) +
                           Blancos(2) + Importe(diferencia) + Blancos(2) + "Dif. Ap");
    }
    // One row can give two findings: the contribution one above, then either the net-pay one or
    // "Sin LIQ".
    if (total("CLIQ") != 0) {
        // Net pay adds TRCA, TRSA and TAFA and subtracts TDPSI, TDAS, TDES and TDIP. It is rounded
        // to cents and compared with TLIQ under the same 0.5 tolerance.
        const double neto =
            Redondear(total("TRCA") + total("TRSA") + total("TAFA") - total("TDPSI") -
                          total("TDAS") - total("TDES") - total("TDIP"),
                      2);
        const double dif_liq = std::fabs(total("TLIQ") - neto);
        if (dif_liq > 0.5) {
            Hallazgo(file, inicio + Importe(total("TLIQ")) + Blancos(2) + Importe(neto) +
                               Blancos(2) + Importe(dif_liq) + Blancos(2) + "Dif. Lq");
        }
    } else {
        // The 52 blanks equal the four after cargo plus three 14-character amounts and their three
        // 2-blank gaps (4 + 3 × 16 = 52). So "Sin LIQ" starts in the same column as "Dif. Ap" and
        // "Dif. Lq".
        Hallazgo(file, cargo + Blancos(52) + "Sin LIQ");
    }
}

}  // namespace torv
