// The declaration step of a clean run: the salary lines in CUIL, then employer concept code
// order through both passes of the totals, the verifier number, the report and its workbook.

#include "base/FormularioTrabajo.h"
#include "base/NumeroDecimal.h"
#include "base/Progreso.h"
#include "base/Text.h"
#include "declaration/DecJur.h"
#include "declaration/GeneraDecJurada.h"
#include "validation/ErroresGrales.h"

namespace torv {
namespace {

// The fields of a salary line the declaration reads, located once per table.
struct CamposSalario {
    // Looks up every field index once, so Leer, which runs for each record in both passes, reads
    // by position instead of by name.
    explicit CamposSalario(const RecordSet& rs)
        : cuil(rs.FieldIndex("CUIL")),
          codcemp(rs.FieldIndex("CODCEMP")),
          tipconc(rs.FieldIndex("TIPCONC")),
          descri(rs.FieldIndex("DESCRI")),
          importe(rs.FieldIndex("IMPORTE")),
          encprev(rs.FieldIndex("ENCPREV")),
          modrev(rs.FieldIndex("MODREV")) {}

    // Builds a LineaSalario that holds its own string copies of the text fields, with IMPORTE read
    // as a number.
    LineaSalario Leer(const RecordSet& rs) const {
        LineaSalario l;
        l.CUIL = std::string(rs.TextView(cuil));
        l.CODCEMP = std::string(rs.TextView(codcemp));
        l.TIPCONC = std::string(rs.TextView(tipconc));
        l.DESCRI = std::string(rs.TextView(descri));
        l.IMPORTE = rs.NumberAt(importe);
        l.ENCPREV = std::string(rs.TextView(encprev));
        l.MODREV = std::string(rs.TextView(modrev));
        return l;
    }

    int cuil, codcemp, tipconc, descri, importe, encprev, modrev;
};

}  // namespace

bool GeneraDecJurada::RecorrerSalario(DecJur& dj) {
    FormularioTrabajo& form = *form_;
    // The index on CUIL then CODCEMP sets the reading order that DecJur relies on. Its per-code
    // agent counts and its code-8 agent buffer expect one agent's lines together. Its per-concept
    // agent counts expect one concept's lines within an agent together.
    tabla_.Ejecutar("CREATE INDEX INDSALA ON [SALARIO.DBF] ([CUIL],[CODCEMP])");
    // Any failed step returns false. ArmarDeclaracion then skips the verifier, the name and the
    // report, and the run ends not ok.
    if (!tabla_.Apertura_Ok()) return false;
    tabla_.TablaDBF("SALARIO.DBF");
    if (!tabla_.Apertura_Ok()) return false;
    tabla_.Indice("INDSALA");
    if (!tabla_.Apertura_Ok()) return false;
    const std::int64_t n = tabla_.CantidadRegistros();
    // An empty SALARIO is treated like a failure, so a run with no salary lines writes no
    // declaration.
    if (n <= 0) return false;

    RecordSet& rs = *tabla_.Registros();
    const CamposSalario campos(rs);
    form.set_LEYENDA_SUCESOS("ARMANDO DECLARACIONES JURADAS. ESPERE ...");
    form.set_TOTALRG(std::to_string(n));
    std::int64_t i = 0;
    // Pass 1 walks every record in index order; pass 2 rewinds, resets the progress count and
    // walks them again in the same order.
    for (rs.MoveFirst(); !rs.AtEnd(); rs.MoveNext()) {
        ContadorProgreso(++i, form);
        dj.AcumularTotales(campos.Leer(rs));
    }
    form.set_LEYENDA_SUCESOS("ARMANDO DETALLE DE CONCEPTOS. ESPERE ...");
    i = 0;
    for (rs.MoveFirst(); !rs.AtEnd(); rs.MoveNext()) {
        ContadorProgreso(++i, form);
        dj.AcumularDetalle(campos.Leer(rs));
    }
    return true;
}

void GeneraDecJurada::ArmarDeclaracion() {
    FormularioTrabajo& form = *form_;
    DecJur dj(app_, form.IOMASINO() == "S", regional_, settings_);
    form.set_LEYENDA_SUCESOS("ARMANDO CONSULTA. ESPERE ...");
    const bool hay_lineas = RecorrerSalario(dj);
    if (hay_lineas) {
        // The verifier is drawn before the name because it is part of it. The name is CODEMP,
        // "_NV", the verifier, "_", MM(), the year from text1(3) less 2000 padded by Ceros to 2,
        // "_", DL() and ".DJ".
        verificador_ = NumeroVerificador(form.DVDOR(), azar_);
        nombre_dj_ = form.CODEMP() + "_NV" + verificador_ + "_" + MM() +
                     Ceros(ValorNumerico(form.text1(3)) - 2000, 2) + "_" + DL() + ".DJ";
        const FechaHora ahora = AhoraLocal();
        const std::string fecha_hora =
            regional_.FormatoFecha({ahora.anio, ahora.mes, ahora.dia}) + " " +
            regional_.FormatoHora(ahora.hora, ahora.minuto, ahora.segundo);
        // The values go in the order T0..T10 that DecJur::titulo expects, with the two numbers
        // rendered using the regional decimal separator.
        dj.titulo({form.CODEMP(), form.NOMEMP(),
                   TextoNumero(ValorNumerico(form.text1(0)), regional_.decimal),
                   TextoNumero(ValorNumerico(form.text1(1)), regional_.decimal),
                   form.text1(3) + "/" + MM(), ToUpper(form.TDECJ()), ToUpper(form.TLIQ()),
                   fecha_hora, verificador_, form.text1(4), form.NUCUIT()});
        std::string error;
        if (!dj.GrabarDJT(nombre_dj_, error)) {
            // Told by the run's close, which also removes the report: the run does not go on to
            // the package.
            fallo_archivo_ = error;
            ok_ = false;
        }
    }
    // The salary table is closed on every path, whether or not lines were found or the report was
    // written.
    tabla_.CerrarTabla();
    form.set_LEYENDA_SUCESOS("");
    // ok_ can only stay or turn false here. A failure set earlier in the run is kept, and a
    // missing or empty salary table fails the run even without a write error.
    ok_ = ok_ && hay_lineas;
}

}  // namespace torv
