/*
 * Opens SALARIO in the chosen folder, checks its first record and, when sound, stores the period
 * month and year, the declaration type, the liquidation type and the number in dato_. Any failure
 * leaves one message in mensaje_ instead, and the table is closed on every path. Carpeta must come
 * first so the table opens in the right database; CompletarSA then fills either dato_ or mensaje_,
 * and Datos_Ok reports the outcome.
 */
#include "validation/VerifDatosBase.h"

#include <cmath>
#include <cstdio>

#include "base/Interaccion.h"
#include "base/NumeroDecimal.h"
#include "base/Text.h"
#include "validation/ErroresGrales.h"

namespace torv {
namespace {

// A number as the form shows it: whole numbers without decimals.
std::string Numero(double valor) {
    char buf[64];
    // Whole values below 1e15 print with no decimals, so 3.0 gives "3"; anything else gets 15
    // significant digits, so 2.5 gives "2.5".
    if (valor == std::floor(valor) && std::fabs(valor) < 1e15) {
        std::snprintf(buf, sizeof buf, "%.0f", valor);
    } else {
        std::snprintf(buf, sizeof buf, "%.15g", valor);
    }
    return buf;
}

}  // namespace

void VerifDatosBase::Carpeta(const std::filesystem::path& carpeta) {
    carpeta_ = carpeta;
    tabla_.BaseDBF(carpeta);
}

void VerifDatosBase::Estado(const std::string& tabla) {
    // An engine error takes precedence over an empty table; an empty message means the table
    // opened and has records.
    if (tabla_.ErrorNumero() != 0) {
        // The engine's own reason follows, so the user knows what to mend.
        mensaje_ = tabla + " : Apertura Fallida\r" + tabla_.ErrorDescripcion();
    } else if (!tabla_.Tabla_Ok()) {
        mensaje_ = tabla + " : Tabla Vacía";
    } else {
        mensaje_.clear();
    }
}

void VerifDatosBase::CompletarSA() {
    tabla_.TablaDBF("SALARIO");
    Estado("SALARIO");
    // The table is closed on this early path too, not only at the end.
    if (!mensaje_.empty()) {
        tabla_.CerrarTabla();
        return;
    }
    try {
        const RecordSet& r = *tabla_.Registros();
        const Value perliq = r.Get("PERLIQ");
        const Value tipdjur = r.Get("TIPDJUR");
        const Value tipoliq = r.Get("TIPOLIQ");
        const Value numliq = r.Get("NUMLIQ");
        // All four values must be present before any of them is parsed.
        if (IsNull(perliq) || IsNull(tipdjur) || IsNull(tipoliq) || IsNull(numliq)) {
            mensaje_ =
                "El registro 1 de Salario NO contiene algunos datos de la información básica\r"
                "(PERIODO LIQUIDADO, Nº LIQUIDACION, TIPO LIQUIDACION o TIPO DEC. JURADA)";
        } else {
            const std::string periodo = AsText(perliq);
            const std::string dj = ToUpper(AsText(tipdjur));
            const std::string liq = ToUpper(AsText(tipoliq));
            // The period needs at least seven characters with '/' at byte 4, as in YYYY/MM; the
            // declaration type must occur inside "OR", the liquidation type inside "NAC", and the
            // number must be positive.
            const bool erroneo = CharCount(Trim(periodo)) < 7 || periodo.find('/') != 4 ||
                                 std::string_view("OR").find(dj) == std::string_view::npos ||
                                 std::string_view("NAC").find(liq) == std::string_view::npos ||
                                 AsNumber(numliq) <= 0;
            if (erroneo) {
                mensaje_ =
                    "El registro 1 de Salario contiene datos erróneos\r"
                    "(PERIODO LIQUIDADO, TIPO LIQUIDACION o TIPO DEC. JURADA)";
            } else {
                // Month from the two characters after the slash and year from the four before it,
                // each padded with zeros to 2 and 4 digits as dato describes.
                dato_[2] = Ceros(ValorNumerico(CharSubstr(periodo, 5, 2)), 2);
                dato_[3] = Ceros(ValorNumerico(CharSubstr(periodo, 0, 4)), 4);
                dato_[4] = AsText(tipdjur);
                dato_[5] = AsText(tipoliq);
                dato_[6] = Numero(AsNumber(numliq));
            }
        }
    } catch (const std::exception& e) {
        // Any exception raised while reading the record becomes the status message, so the caller
        // handles every failure the same way.
        mensaje_ = std::string("SALARIO : ") + e.what();
    }
    tabla_.CerrarTabla();
}

bool VerifDatosBase::Datos_Ok() {
    if (mensaje_.empty()) return true;
    ui_.Mensaje(mensaje_, " ERROR", Icono::Critico);
    return false;
}

}  // namespace torv
