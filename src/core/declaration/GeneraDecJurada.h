#pragma once
// The driver of one verification-and-generation run started by the main work form: the employer
// table check, the clean-up of temporary tables, stage 1 over the four input tables and stage 2
// across them into the error report (.ERR); on a clean run the declaration report (.DJ) and its
// workbook, the final tables and the package (.ZIP); and the run's close. One object serves one
// run; the calling order is
//   FormularioControles(form); if (CodigoEmpOK()) Verif_y_GenDDJJ();
// It owns the names of the run's files and its verifier number.

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/FechaHora.h"
#include "base/Regional.h"
#include "base/Settings.h"
#include "tables/Apertura.h"
#include "validation/ColecVDBF.h"

namespace torv {

class DecJur;
class FormularioTrabajo;
class Interaccion;

// A random source drawing from [0, 1).
using FuenteAzar = std::function<double()>;
// A generator seeded from the clock.
FuenteAzar AzarDelReloj();

// The verifier number: DVDOR unchanged when it is not empty; otherwise k = whole part of
// (r * 4000) + 5000 written with four digits, returned as its 3rd, 4th, 2nd and 1st characters
// (k = 5381 gives "8135").
std::string NumeroVerificador(std::string_view dvdor, const FuenteAzar& azar);

// The error report's name from the form: CODEMP "_" declaration number "0000" number within
// the month "00" "_" MM YY "_" D L ".ERR" (P40101_000101_0324_ON.ERR).
std::string NombreReporteErrores(const FormularioTrabajo& form);

class GeneraDecJurada {
public:
    // `app` is the application folder; `azar` draws the verifier number (empty: from the
    // clock).
    GeneraDecJurada(std::filesystem::path app, Interaccion& ui,
                    Regional regional = Regional::Argentina(), FuenteAzar azar = {});

    // Keeps the form, runs LimpiarTemporales, opens DIRECTORIO, stores the start time.
    void FormularioControles(FormularioTrabajo& form);
    // DATOSEMP must hold exactly one record (deleted ones included) with the form's CODEMP;
    // otherwise one message, the database closed, false.
    bool CodigoEmpOK();
    // The run: stage 1, stage 2, the declaration, then the run's close. A cancel request ends
    // it at the next record boundary: the files it had begun are removed and the user is told.
    void Verif_y_GenDDJJ();

    // After the run: true when nothing stopped it.
    bool Ok() const { return ok_; }
    // After the run: true when the user cancelled it.
    bool Cancelada() const { return cancelada_; }
    const std::string& NombreErrores() const { return nombre_err_; }
    const std::string& HoraInicio() const { return hora_inicio_; }
    const std::string& Verificador() const { return verificador_; }
    const std::string& NombreReporte() const { return nombre_dj_; }
    // Full paths of the files the run left behind, in the order they were made.
    const std::vector<std::filesystem::path>& ArchivosProducidos() const { return producidos_; }

private:
    void LimpiarTemporales();
    void VerificarTablas();
    void VerificarCruces();
    void ArmarDeclaracion();
    // Both passes of the declaration over the salary table in index order; false when the
    // table could not be opened or holds no record.
    bool RecorrerSalario(DecJur& dj);
    void Finalizar();
    void FinalizarConErrores();
    void FinalizarSinErrores();
    // Removes what a cancelled run had begun and tells the user.
    void Cancelar();
    // A failure during the run (a file that cannot be written, a table that changed while it was
    // read): removes what it had begun and tells the user what failed and why.
    void Abandonar(const std::string& mensaje);
    // Removes the run's temporary and begun files: the error report's temporary (and the report
    // itself when `con_errores`), the declaration report and its workbook.
    void DescartarResultados(bool con_errores);
    bool CerrarReporte();
    // The message for an error report that could not be written: its path and the reason.
    std::string FalloReporteErrores(int razon) const;
    std::filesystem::path RutaErrores() const;
    std::filesystem::path RutaReporte() const;
    std::filesystem::path RutaPlanilla() const;
    std::string MM() const;
    std::string DL() const;

    std::filesystem::path app_;
    Interaccion& ui_;
    Regional regional_;
    Settings settings_;
    FuenteAzar azar_;
    FormularioTrabajo* form_ = nullptr;
    Apertura tabla_;
    std::string nombre_err_;
    std::ofstream archivo_err_;
    std::filesystem::path temporal_err_;
    bool ok_ = true;
    bool cancelada_ = false;
    bool err_escrito_ = false;  // this run's error report stands under its final name
    // A file of this run that could not be written (error report, declaration report,
    // workbook): the message naming it and the reason; empty when none.
    std::string fallo_archivo_;
    bool estructura_ok_ = true;
    std::string hora_inicio_;
    std::string verificador_;
    std::string nombre_dj_;
    std::vector<CantidadRegTablas> cantidades_;
    std::vector<std::filesystem::path> producidos_;
};

}  // namespace torv
