/*
 * Runs the checks and generation behind the work form's verify command on a FormularioTrabajo.
 * EjecutarVerificacion first calls DetectarDatos to fill the period and list fields from
 * VerifDatosBase. It then calls ControlarEntrada, whose first failure stops the run, and hands the
 * form to GeneraDecJurada. The entry fields are cleared only when the run got past the entry
 * checks. The IOMA table and tag, the item lookup for the drop-down lists and the count of input
 * tables are separate helpers.
 */
#include "shell/Verificacion.h"

#include <algorithm>

#include "base/FormularioTrabajo.h"
#include "base/Interaccion.h"
#include "base/Text.h"
#include "declaration/GeneraDecJurada.h"
#include "validation/ErroresGrales.h"
#include "validation/VerifDatosBase.h"

namespace torv {

const std::array<std::string_view, 35> kEmpleadoresSinIoma = {
    "M004-1", "M007-1", "M007-2", "M007-3", "M049-1", "M049-2", "M049-3", "M049-4", "M049-5",
    "M049-6", "M049-7", "M049-8", "M049-9", "M073-1", "M116-1", "M902-1", "M903-1", "M905-1",
    "P10108", "P10109", "P10114", "P10304", "P10403", "P10405", "P10407", "P10604", "P10607",
    "P10613", "P10614", "P40102", "P40104", "P60002", "P60007", "P60008", "P70001"};

const std::vector<std::string> kItemsTLIQ = {"Normal", "Adicional", "Complementaria"};
const std::vector<std::string> kItemsTDECJ = {"Original", "Rectificativa"};

std::string IomaSiNo(std::string_view codemp) {
    // The comparison is exact, byte by byte: "m004-1" and " M004-1" both get "S".
    const bool sin_ioma = std::find(kEmpleadoresSinIoma.begin(), kEmpleadoresSinIoma.end(),
                                    codemp) != kEmpleadoresSinIoma.end();
    return sin_ioma ? "N" : "S";
}

std::string LeyendaIoma(std::string_view tag) {
    return tag == "N" ? "OTRA" : "IOMA";
}

void RecalcularIOMASINO(FormularioTrabajo& form) {
    form.set_IOMASINO(IomaSiNo(form.CODEMP()));
}

std::string BuscarItem(const std::vector<std::string>& items, std::string_view codigo) {
    // buscado is trimmed but largo counts the untrimmed code, so blanks around the code widen the
    // cut. For example, " R" cuts "RE" from "Rectificativa" and still matches.
    const std::string buscado = ToUpper(Trim(codigo));
    const std::size_t largo = CharCount(codigo);
    for (const auto& item : items) {
        const std::string corte = CharSubstr(ToUpper(Trim(item)), 0, largo);
        // For example, code "a" against kItemsTLIQ: "Normal" cuts to "N" and misses, "Adicional"
        // cuts to "A" and matches. An empty or blank code finds "" at position 0 of the first
        // item, so the first item is returned.
        if (corte.find(buscado) != std::string::npos) return item;
    }
    return {};
}

int ArchivosDeEntrada(const std::filesystem::path& carpeta) {
    int cantidad = 0;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(carpeta, ec), fin; !ec && it != fin;
         it.increment(ec)) {
        // Only regular files count. An error while listing stops the loop, and the files counted
        // so far are returned.
        if (!it->is_regular_file(ec)) continue;
        const std::string nombre = ToUpper(it->path().filename().string());
        // Names are upper-cased before comparing, so on a case-sensitive file system "salario.dbf"
        // and "SALARIO.DBF" in the same folder count as two.
        if (nombre == "DATOSEMP.DBF" || nombre == "AFILIADO.DBF" || nombre == "REVISTA.DBF" ||
            nombre == "SALARIO.DBF") {
            ++cantidad;
        }
    }
    return cantidad;
}

bool DvdorVisible(const FormularioTrabajo& form) {
    // This is a case-sensitive starts-with test: "Rectificativa" shows the verifier,
    // "rectificativa" does not.
    return form.TDECJ().rfind('R', 0) == 0;
}

bool PeriodoAdelantado(int mes, int anio, std::string_view fecha_servidor) {
    // The month is taken from characters 3-4 and the year from characters 6-9 of "dd/mm/yyyy".
    const int mes_servidor = static_cast<int>(ValorNumerico(CharSubstr(fecha_servidor, 3, 2)));
    const int anio_servidor = static_cast<int>(ValorNumerico(CharSubstr(fecha_servidor, 6, 4)));
    // The difference is counted in months. For example, with server month 11, period month 1 of
    // the next year gives 12 + (1 − 11) = 2 and is ahead, while period month 12 of the same year
    // gives 1 and passes.
    return (anio - anio_servidor) * 12 + (mes - mes_servidor) >= 2;
}

bool DetectarDatos(FormularioTrabajo& form, Interaccion& ui) {
    VerifDatosBase datos(ui);
    datos.Carpeta(form.DIRECTORIO());
    datos.CompletarSA();
    if (!datos.Datos_Ok()) return false;
    form.set_text1(2, datos.dato(2));
    form.set_text1(3, datos.dato(3));
    // text1(4) takes dato(6), not dato(4); dato(4) and dato(5) select the drop-down items instead.
    form.set_text1(4, datos.dato(6));
    // A list keeps its current selection when the detected code matches no item.
    if (const auto item = BuscarItem(kItemsTDECJ, datos.dato(4)); !item.empty()) {
        form.set_TDECJ(item);
    }
    if (const auto item = BuscarItem(kItemsTLIQ, datos.dato(5)); !item.empty()) {
        form.set_TLIQ(item);
    }
    return true;
}

ControlEntrada ControlarEntrada(const FormularioTrabajo& form, const DatosPantalla& pantalla,
                                Interaccion& ui) {
    ControlEntrada control;
    // Each failure shows its message and returns a copy with ok false and the focus set, which
    // ends the checks.
    const auto falla = [&](std::string_view mensaje, Foco foco) {
        ui.Mensaje(mensaje, " ERROR", Icono::Critico);
        control.ok = false;
        control.foco = foco;
        return control;
    };
    if (Trim(form.DIRECTORIO()).empty()) {
        return falla("NO HA SELECCIONADO CARPETA", Foco::Carpetas);
    }
    // Fewer than four input tables in the list stop the run.
    if (pantalla.archivos_en_lista < 4) {
        return falla("NO SE ENCUENTRAN LOS ARCHIVOS CORRESPONDIENTES", Foco::Carpetas);
    }
    // Both labels are computed before deciding, so both show when both numbers are zero. No
    // message is shown, and the focus goes to the first zero field.
    control.id_visible[0] = ValorNumerico(form.text1(0)) == 0;
    control.id_visible[1] = ValorNumerico(form.text1(1)) == 0;
    if (control.id_visible[0] || control.id_visible[1]) {
        control.ok = false;
        control.foco = control.id_visible[0] ? Foco::NumeroDJ : Foco::NumeroDJMes;
        return control;
    }
    const double mes = ValorNumerico(form.text1(2));
    const double anio = ValorNumerico(form.text1(3));
    // The month is range-tested as a number, before the cast to int further down.
    if (mes < 1 || mes > 12) return falla("MES DEL PERIODO LIQUIDADO INCORRECTO", Foco::Mes);
    if (anio < 2000) return falla("AÑO DEL PERIODO LIQUIDADO INCORRECTO", Foco::Anio);
    // The verifier number becomes part of file names: four digits and nothing else.
    const std::string dvdor = form.DVDOR();
    const bool cuatro_digitos =
        dvdor.size() == 4 && dvdor.find_first_not_of("0123456789") == std::string::npos;
    // The verifier is checked only while it is visible. "0000", and anything other than four ASCII
    // digits, fails.
    if (DvdorVisible(form) && (!cuatro_digitos || ValorNumerico(dvdor) == 0)) {
        return falla("DEBE INGRESAR Nº VERIFICADOR (4 Dígitos)", Foco::Verificador);
    }
    // This check comes last because it needs a month and year that have already passed their
    // checks.
    if (PeriodoAdelantado(static_cast<int>(mes), static_cast<int>(anio), pantalla.fecha_servidor)) {
        return falla("PERIODO LIQUIDADO ADELANTADO", Foco::Ninguno);
    }
    return control;
}

void LimpiarEntradas(FormularioTrabajo& form) {
    for (int i = 0; i < 5; ++i) form.set_text1(i, "");
    form.set_TDECJ("");
    form.set_TLIQ("");
}

Verificacion EjecutarVerificacion(FormularioTrabajo& form, Interaccion& ui,
                                  const std::filesystem::path& app, const DatosPantalla& pantalla,
                                  const Regional& regional,
                                  const std::function<void(bool)>& bloquear) {
    Verificacion v;
    // A refused detection or a failed entry check leaves resultado as Rechazada and the entries
    // untouched.
    if (!DetectarDatos(form, ui)) return v;
    v.control = ControlarEntrada(form, pantalla, ui);
    if (!v.control.ok) return v;

    GeneraDecJurada driver(app, ui, regional);
    driver.FormularioControles(form);
    // When the employer code is refused, the result stays Rechazada but the entries are still
    // cleared.
    if (driver.CodigoEmpOK()) {
        if (bloquear) bloquear(true);
        driver.Verif_y_GenDDJJ();
        if (bloquear) bloquear(false);
        // Cancelada takes precedence over Ok.
        v.resultado = driver.Cancelada() ? ResultadoVerificacion::Cancelada
                      : driver.Ok()      ? ResultadoVerificacion::Generada
                                         : ResultadoVerificacion::ConErrores;
        v.archivos = driver.ArchivosProducidos();
    }
    LimpiarEntradas(form);
    return v;
}

}  // namespace torv
