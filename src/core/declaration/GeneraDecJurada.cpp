/*
 * Drives one declaration run over the form's input folder. FormularioControles must come first,
 * since it sets the form that every later step dereferences. Stage 1 writes the error report under
 * a temporary name. Stage 2 then runs over the transitory tables, and the declaration is built
 * only while ok_ stays true. Finalizar either shows the errors or builds the final tables and the
 * package. A cancel or failure goes through Cancelar or Abandonar, and both discard the run's
 * files with DescartarResultados.
 */
#include "declaration/GeneraDecJurada.h"

#include "base/Progreso.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <memory>
#include <random>

#include "base/FormularioTrabajo.h"
#include "base/Interaccion.h"
#include "base/NumeroDecimal.h"
#include "base/Rutas.h"
#include "base/Text.h"
#include "declaration/CrearDBFFinal.h"
#include "declaration/CrearTablasTrans.h"
#include "declaration/Paquete.h"
#include "tables/Comodin.h"
#include "validation/ColecSAR.h"
#include "validation/ErroresGrales.h"

namespace torv {
namespace {

// The 48-byte buffer holds any three int values in this format, so the text is never cut.
std::string Hora(const FechaHora& t) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", t.hora, t.minuto, t.segundo);
    return buf;
}

// Gives the first character of TDECJ or TLIQ, used in file names.
std::string Primera(const std::string& texto) {
    return CharSubstr(texto, 0, 1);
}

// Matches are collected first and removed afterwards, so the directory is not changed while it is
// being iterated. Iteration stops at the first error, and removal errors are ignored.
void BorrarCoincidentes(const std::filesystem::path& carpeta, std::string_view patron) {
    std::error_code ec;
    std::vector<std::filesystem::path> borrar;
    for (std::filesystem::directory_iterator it(carpeta, ec), fin; !ec && it != fin;
         it.increment(ec)) {
        if (it->is_regular_file(ec) && CoincideComodin(it->path().filename().string(), patron)) {
            borrar.push_back(it->path());
        }
    }
    for (const auto& archivo : borrar) std::filesystem::remove(archivo, ec);
}

}  // namespace

// The engine is shared between copies of the returned function, so every copy draws from one
// sequence instead of repeating the same values.
FuenteAzar AzarDelReloj() {
    auto motor = std::make_shared<std::mt19937_64>(
        static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()));
    return [motor] { return std::uniform_real_distribution<double>(0.0, 1.0)(*motor); };
}

std::string NumeroVerificador(std::string_view dvdor, const FuenteAzar& azar) {
    if (!dvdor.empty()) return std::string(dvdor);
    // azar() lies in [0, 1), so k is always in 5000..8999 and has four digits. For k = 7024, s =
    // "7024" and the result is "2407".
    const int k = static_cast<int>(azar() * 4000) + 5000;
    const std::string s = Ceros(k, 4);
    return {s[2], s[3], s[1], s[0]};
}

std::string NombreReporteErrores(const FormularioTrabajo& form) {
    // The year in text1(3) is reduced by 2000 to two digits, so 2024 gives "24".
    return form.CODEMP() + "_" + Ceros(ValorNumerico(form.text1(0)), 4) +
           Ceros(ValorNumerico(form.text1(1)), 2) + "_" + Ceros(ValorNumerico(form.text1(2)), 2) +
           Ceros(ValorNumerico(form.text1(3)) - 2000, 2) + "_" + Primera(form.TDECJ()) +
           Primera(form.TLIQ()) + ".ERR";
}

// settings_ reads app_, not the moved-from app. This is valid because app_ is declared, and so
// initialised, before settings_.
GeneraDecJurada::GeneraDecJurada(std::filesystem::path app, Interaccion& ui, Regional regional,
                                 FuenteAzar azar)
    : app_(std::move(app)),
      ui_(ui),
      regional_(std::move(regional)),
      settings_(Settings::Load(app_)),
      azar_(azar ? std::move(azar) : AzarDelReloj()),
      tabla_(ui) {}

void GeneraDecJurada::FormularioControles(FormularioTrabajo& form) {
    form_ = &form;
    LimpiarTemporales();
    tabla_.BaseDBF(form.DIRECTORIO());
    hora_inicio_ = Hora(AhoraLocal());
}

// The checks run in order: more than one record, then a missing or empty table, then the code.
// When Get throws, the code counts as empty and so fails the comparison. On success the database
// stays open for the run.
bool GeneraDecJurada::CodigoEmpOK() {
    tabla_.TablaDBF("DATOSEMP");
    const auto cantidad = tabla_.CantidadRegistros();
    std::string mensaje;
    if (cantidad > 1) {
        mensaje =
            "LA TABLA 'DATOSEMP' DEBE CONTENER UN SOLO REGISTRO.\r"
            "(Puede tener registros no borrados físicamente. Ver punto 8 Manual de Usuario)";
    } else if (!tabla_.Tabla_Ok()) {
        mensaje = "NO EXISTE DATOSEMP o TABLA VACIA";
    } else {
        std::string codigo;
        try {
            // A failure to read CODEMP is turned into an empty code, so it is reported as a
            // mismatch rather than ending the run.
            codigo = AsText(tabla_.Registros()->Get("CODEMP"));
        } catch (const std::exception&) {
            codigo.clear();
        }
        if (codigo != form_->CODEMP()) {
            mensaje = "EL CODIGO DE EMPLEADOR DE LA TABLA NO COINCIDE CON EL INGRESADO";
        }
    }
    if (mensaje.empty()) return true;
    ui_.Mensaje(mensaje, " ERROR", Icono::Critico);
    tabla_.CerrarBase();
    return false;
}

void GeneraDecJurada::Verif_y_GenDDJJ() {
    // The per-table counts are cleared before and after the run, so a later run never sees this
    // run's counts. The progress object lives for the whole run.
    cantidades_.clear();
    const ProgresoMotor motor(*form_);
    try {
        VerificarTablas();
        VerificarCruces();
        // The declaration is built only when both stages passed, but Finalizar always runs so the
        // report is shown or the package is made.
        if (ok_) ArmarDeclaracion();
        Finalizar();
    } catch (const Cancelado&) {
        Cancelar();
    } catch (const std::filesystem::filesystem_error& error) {
        Abandonar(MensajeFalloArchivo(error));
    } catch (const std::exception& error) {
        // A table that changed or broke while it was read.
        Abandonar(error.what());
    }
    cantidades_.clear();
}

void GeneraDecJurada::DescartarResultados(bool con_errores) {
    // The database and the report stream are closed before their files are removed. Removal errors
    // are ignored.
    tabla_.CerrarBase();
    if (archivo_err_.is_open()) archivo_err_.close();
    std::error_code ec;
    if (!temporal_err_.empty()) std::filesystem::remove(temporal_err_, ec);
    // The final-named error report is removed only when this run wrote it, so a report left by an
    // earlier run is never deleted here.
    if (con_errores && err_escrito_) std::filesystem::remove(RutaErrores(), ec);
    if (!nombre_dj_.empty()) {
        std::filesystem::remove(RutaReporte(), ec);
        std::filesystem::remove(RutaPlanilla(), ec);
    }
}

void GeneraDecJurada::Cancelar() {
    // Unlike Abandonar, files already listed in producidos_ are only forgotten, not deleted.
    DescartarResultados(true);
    LimpiarTemporales();
    producidos_.clear();
    ok_ = false;
    cancelada_ = true;
    form_->set_LEYENDA_SUCESOS("");
    form_->set_CUENTARG("0");
    form_->set_TOTALRG("---");
    ui_.Mensaje(kMensajeCancelado, " ATENCION", Icono::Exclamacion);
}

void GeneraDecJurada::Abandonar(const std::string& mensaje) {
    DescartarResultados(true);
    std::error_code ec;
    // Files recorded as produced earlier in the run are deleted here, before the list is cleared.
    for (const auto& archivo : producidos_) std::filesystem::remove(archivo, ec);
    LimpiarTemporales();
    producidos_.clear();
    ok_ = false;
    form_->set_LEYENDA_SUCESOS("");
    form_->set_CUENTARG("0");
    form_->set_TOTALRG("---");
    ui_.Mensaje(mensaje, " ERROR", Icono::Critico);
}

void GeneraDecJurada::LimpiarTemporales() {
    // The engine keeps its indexes itself and writes no index file: no *.MDX here or in the
    // input folder is ours to delete.
    BorrarCoincidentes(app_, "???TRANS.DBF");
    // Runs at the start of a run and after a cancel or failure, so no transitory or final table
    // from an earlier run is left behind.
    BorrarCoincidentes(app_ / "ENVIOS", "???FINAL.DBF");
}

std::filesystem::path GeneraDecJurada::RutaErrores() const {
    return Unir(app_ / "REPORTES_ERR", nombre_err_);
}

std::filesystem::path GeneraDecJurada::RutaReporte() const {
    return Unir(app_ / "REPORTES_OK", nombre_dj_);
}

std::filesystem::path GeneraDecJurada::RutaPlanilla() const {
    // The workbook has the declaration report's name with .XLS, in REPORTES_REMUN.
    auto planilla = Unir(app_ / "REPORTES_REMUN", nombre_dj_);
    planilla.replace_extension(".XLS");
    return planilla;
}

std::string GeneraDecJurada::MM() const {
    // The month from text1(2), padded to two digits.
    return Ceros(ValorNumerico(form_->text1(2)), 2);
}

std::string GeneraDecJurada::DL() const {
    return Primera(form_->TDECJ()) + Primera(form_->TLIQ());
}

void GeneraDecJurada::VerificarTablas() {
    FormularioTrabajo& form = *form_;
    nombre_err_ = NombreReporteErrores(form);
    // The report is written under a temporary name and renamed only in CerrarReporte, so a partial
    // report never stands under the final name.
    temporal_err_ = NombreTemporal(RutaErrores());
    // errno is reset so that a failed open reports its own cause, not an older one.
    errno = 0;
    archivo_err_.open(temporal_err_, std::ios::binary | std::ios::trunc);
    // When the report cannot be opened, ok_ turns false and the failure message is kept.
    // VerificarCruces then skips stage 2, and Finalizar shows that message.
    if (!archivo_err_) {
        fallo_archivo_ = FalloReporteErrores(errno);
        ok_ = false;
        return;
    }
    const std::string mm = MM();
    std::string cuit = form.NUCUIT();
    // The CUIT is validated without its hyphens, so "20-12345678-9" becomes "20123456789".
    std::erase(cuit, '-');

    Colec_VDBF colec(regional_);
    colec.Items_a_Validar({form.CODEMP(), form.text1(3) + "/" + mm, Primera(form.TLIQ()),
                           Primera(form.TDECJ()), form.text1(4), cuit, form.IOMASINO()});
    colec.Encabezado(archivo_err_, nombre_err_);
    colec.CrearColeccion();
    estructura_ok_ = colec.EjecutarEtapa1(tabla_, form, archivo_err_, cantidades_);
    colec.Terminar(archivo_err_);
    form.set_LEYENDA_SUCESOS("");
    // The run continues only when the structure passed, no error was recorded and every write to
    // the report succeeded.
    ok_ = estructura_ok_ && !colec.Hay_Errores() && archivo_err_.good();
}

void GeneraDecJurada::VerificarCruces() {
    // Stage 2 runs only after a clean stage 1.
    if (ok_) {
        const bool transitorias = CrearTablasTrans(app_, ui_).Generar(*form_);
        const bool cruces = EjecutarEtapa2(app_, archivo_err_, regional_, *form_, ui_);
        ok_ = transitorias && cruces && archivo_err_.good();
    }
    // CerrarReporte runs even after errors, so the report reaches its final name. If it cannot,
    // the run is marked failed.
    if (!CerrarReporte()) ok_ = false;
    form_->set_LEYENDA_SUCESOS("");
}

bool GeneraDecJurada::CerrarReporte() {
    // Returns false when the report was never opened. In that case the reason was already kept by
    // VerificarTablas.
    if (!archivo_err_.is_open()) return false;
    errno = 0;
    // The stream state is read before close, because close itself may also fail. Both outcomes are
    // checked.
    const bool escrito = archivo_err_.good();
    archivo_err_.close();
    std::error_code ec;
    if (!escrito || !archivo_err_) {
        if (fallo_archivo_.empty()) fallo_archivo_ = FalloReporteErrores(errno);
        std::filesystem::remove(temporal_err_, ec);
        return false;
    }
    std::filesystem::rename(temporal_err_, RutaErrores(), ec);
    if (ec) {
        if (fallo_archivo_.empty()) fallo_archivo_ = FalloReporteErrores(ec.value());
        std::filesystem::remove(temporal_err_, ec);
        return false;
    }
    // Set only once the rename succeeded, so later steps show or delete only a report this run
    // wrote.
    err_escrito_ = true;
    return true;
}

void GeneraDecJurada::Finalizar() {
    // The database is closed before either ending, since both may remove or rewrite files.
    tabla_.CerrarBase();
    if (ok_) {
        FinalizarSinErrores();
    } else {
        FinalizarConErrores();
    }
    form_->set_CUENTARG("0");
    form_->set_TOTALRG("---");
}

std::string GeneraDecJurada::FalloReporteErrores(int razon) const {
    return "NO SE PUDO GRABAR EL REPORTE DE ERRORES '" + RutaErrores().string() + "':\r" +
           RazonSistema(razon != 0 ? razon : EIO);
}

void GeneraDecJurada::FinalizarConErrores() {
    if (!fallo_archivo_.empty()) {
        // A file that could not be written is not a data error: the user is told which file
        // and why, and no report of an earlier run is shown or named as this run's.
        DescartarResultados(true);
        ui_.Mensaje(fallo_archivo_, " ERROR", Icono::Critico);
        return;
    }
    ui_.Mensaje("SE HAN HALLADO ERRORES.\rVER REPORTE CORRESPONDIENTE :\r'" + nombre_err_ +
                    "'\rEN REPORTE DE ERRORES",
                " ERROR", Icono::Critico);
    std::error_code ec;
    // The report is opened for viewing and recorded as produced only if this run wrote it and it
    // still exists.
    if (err_escrito_ && std::filesystem::is_regular_file(RutaErrores(), ec)) {
        producidos_.push_back(RutaErrores());
        ui_.VerArchivo(RutaErrores(), nombre_err_, 86, false);
    }
    form_->set_VISTA(2);
}

void GeneraDecJurada::FinalizarSinErrores() {
    FormularioTrabajo& form = *form_;
    std::error_code ec;
    // A clean run leaves no error report under this name, not even one from an earlier run.
    std::filesystem::remove(RutaErrores(), ec);

    CrearDBFFinal finales(app_, ui_);
    finales.Fm(form);
    // When the final tables fail, the begun files are discarded and ok_ turns false with no extra
    // message here.
    if (!finales.Generar(cantidades_)) {
        DescartarResultados(false);
        ok_ = false;
        form.set_LEYENDA_SUCESOS("");
        return;
    }
    const std::string paquete =
        form.CODEMP() + "_" + verificador_ + "_" + MM() + form.text1(3) + "_" + DL() + ".ZIP";
    std::string error_zip;
    if (Compactar(app_, paquete, verificador_, settings_, &error_zip)) {
        const std::string cr = "\r";
        ui_.Mensaje("PROCESO TERMINADO" + cr + cr + "Iniciado a las :   " + hora_inicio_ + cr +
                        "Finalizado a las : " + Hora(AhoraLocal()) + cr + cr +
                        "REPORTE GENERADO CON EL NOMBRE :" + cr + nombre_dj_ + cr +
                        "EN DECLARACIONES JURADAS OK" + cr + cr +
                        "DATOS COMPACTADOS CON EL NOMBRE :" + cr + paquete + cr +
                        "EN ARCHIVOS PARA ENVIAR." + cr + cr + "                    IMPORTANTE!!" +
                        cr + "No olvide presionar 'ADICIONAR A ZIP' para incorporar" + cr +
                        "este Reporte a : " + paquete + cr + "haya o no diferencia de Aportes.",
                    " OK", Icono::Ninguno);
        // Files are recorded in the order they were made: report, workbook, then package.
        producidos_.push_back(RutaReporte());
        producidos_.push_back(RutaPlanilla());
        producidos_.push_back(Unir(app_ / "ENVIOS", paquete));
        ui_.MostrarReporte(RutaReporte());
        form.set_VISTA(0);
    } else {
        ui_.Mensaje("ERROR EN COMPACTADO, NO SE GENERO INFORMACION\r\r" + error_zip, " ERROR",
                    Icono::Critico);
        // On a packaging failure the report and workbook are discarded, so no declaration stands
        // without its package.
        DescartarResultados(false);
        ok_ = false;
    }
    form.set_LEYENDA_SUCESOS("");
}

}  // namespace torv
