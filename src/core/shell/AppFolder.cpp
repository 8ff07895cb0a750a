#include "shell/AppFolder.h"

namespace torv {

const std::vector<std::string> kCarpetasTrabajo = {"REPORTES_OK",     "ENVIOS",  "REPORTES_ERR",
                                                   "TABLAS_TRANSFER", "RECIBOS", "REPORTES_REMUN",
                                                   "PARA_ECOMONIA",   "PARA_SAP"};

const std::vector<std::string> kArchivosCompanion = {
    "MODELODA.DBF", "MODELOAF.DBF", "MODELORE.DBF", "MODELOSA.DBF", "DEMFINAL.DBF",
    "AFIFINAL.DBF", "REVFINAL.DBF", "SALFINAL.DBF", "MODELOA1.XLS"};

std::vector<std::string> ArchivosFaltantes(const std::filesystem::path& app) {
    std::vector<std::string> faltantes;
    for (const auto& nombre : kArchivosCompanion) {
        std::error_code ec;
        if (!std::filesystem::is_regular_file(app / nombre, ec)) faltantes.push_back(nombre);
    }
    return faltantes;
}

std::string MensajeFaltantes(const std::vector<std::string>& faltantes) {
    std::string texto = "No se encuentran los sig. Archivos : \r\r";
    for (const auto& nombre : faltantes) texto += nombre + "\r";
    return texto;
}

void CrearCarpetasTrabajo(const std::filesystem::path& app) {
    for (const auto& carpeta : kCarpetasTrabajo) {
        std::error_code ec;
        if (!std::filesystem::is_directory(app / carpeta, ec)) {
            std::filesystem::create_directories(app / carpeta);
        }
    }
}

void LimpiezaSalida(const std::filesystem::path& app) {
    for (const char* nombre :
         {"Ctrl_Addins_New", "DEMFINAL.DBF", "AFIFINAL.DBF", "REVFINAL.DBF", "SALFINAL.DBF"}) {
        std::error_code ec;
        std::filesystem::remove(app / "ENVIOS" / nombre, ec);
    }
}

}  // namespace torv
