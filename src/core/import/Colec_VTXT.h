#pragma once
// The text import: checks the selected fixed-width text files of the input folder line by line
// for the exact width of their layouts, writes and shows a width report when any file is wrong,
// and, when all are sound and the user confirms, fills fresh copies of the model tables in
// APP/TABLAS_TRANSFER from the text lines. The tables are written into a temporary folder
// beside TABLAS_TRANSFER, which takes its place in one exchange only when every file has
// converted; a cancelled, failed or killed conversion leaves TABLAS_TRANSFER as it was, never
// old and new tables side by side. One object serves one paste action, called in the order
// Formulario, Seleccionados, ComprobarArchivosTXT, ComprobacionOk, PegarArchivosTXT.

#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "import/ConvertidoresTXT.h"

namespace torv {

class FormularioTrabajo;
class Interaccion;

class Colec_VTXT {
public:
    Colec_VTXT(const std::filesystem::path& app, Interaccion& ui);
    ~Colec_VTXT();  // clears the progress caption
    Colec_VTXT(const Colec_VTXT&) = delete;
    Colec_VTXT& operator=(const Colec_VTXT&) = delete;

    // The main work form: its DIRECTORIO names the folder of the text files; the progress goes
    // to LEYENDA_SUCESOS and CUENTARG. REQUIRES: set before the other calls.
    void Formulario(FormularioTrabajo& form) { form_ = &form; }
    // The chosen file names in upper case, separated by carriage returns.
    void Seleccionados(std::string_view seleccion) { seleccionados_ = seleccion; }

    // Builds the converter list and runs the width check (refuses a selection without
    // AFILIADO, REVISTA and SALARIO).
    void ComprobarArchivosTXT();
    // True when the width check found nothing; otherwise writes the width report
    // APP/REPORTES_ERR/TXTERR_YYMMDDHHMM.ERR, tells the user and shows it.
    bool ComprobacionOk();
    // Asks for confirmation and converts; true when every file was converted.
    bool PegarArchivosTXT();

    // False when the selection lacked AFILIADO, REVISTA or SALARIO.
    bool SeleccionCompleta() const { return seleccion_completa_; }
    const std::vector<std::unique_ptr<ConvertidorTXT>>& Convertidores() const {
        return convertidores_;
    }
    // The width report written by ComprobacionOk; empty before.
    const std::filesystem::path& Reporte() const { return reporte_; }

private:
    void ComprobarArchivo(ConvertidorTXT& convertidor);
    std::filesystem::path RutaTexto(const std::string& archivo) const;
    void Convertir(const std::filesystem::path& transfer);

    std::filesystem::path app_;
    Interaccion& ui_;
    FormularioTrabajo* form_ = nullptr;
    std::string seleccionados_;
    std::vector<std::unique_ptr<ConvertidorTXT>> convertidores_;
    bool estado_ = true;
    bool seleccion_completa_ = true;
    std::string texto_reporte_;  // UTF-8 report lines, each ending in CR LF
    std::filesystem::path reporte_;
    std::string resumen_;
};

}  // namespace torv
