/*
 * Decides where APP is and maintains its contents. UbicarApp tries the --app folder, then the
 * program's own folder if CarpetaPortatil accepts it, then the per-user folder, which it fills
 * through the companion installer when asked. The environment is read once by EntornoDelProceso
 * into EntornoApp, so the choice itself reads no variable. The remaining functions check the
 * companion files, word the message for the missing ones, build the working folders and delete the
 * exit leftovers in ENVIOS.
 */
#include "shell/AppFolder.h"

#include <unistd.h>

#include <cstdlib>

#include "shell/Companion.h"

namespace torv {
namespace {

std::string Variable(const char* nombre) {
    const char* valor = std::getenv(nombre);
    // An unset variable becomes "", which later reads as a relative path and is passed over.
    return valor ? valor : "";
}

// The portable form: the program's folder holds the required companions and can be written.
bool CarpetaPortatil(const std::filesystem::path& carpeta) {
    // access() checks write permission for the process's real user ID.
    return ArchivosFaltantes(carpeta).empty() && ::access(carpeta.c_str(), W_OK) == 0;
}

}  // namespace

EntornoApp EntornoDelProceso(const std::filesystem::path& programa,
                             const std::optional<std::filesystem::path>& elegida) {
    return {programa, elegida, Variable("XDG_DATA_HOME"), Variable("HOME")};
}

std::optional<std::filesystem::path> CarpetaDeUsuario(const EntornoApp& entorno) {
    const std::filesystem::path xdg = entorno.xdg_data_home;
    // An empty or relative XDG_DATA_HOME falls through to HOME; for example, "/data" gives
    // "/data/torv".
    if (xdg.is_absolute()) return (xdg / "torv").lexically_normal();
    const std::filesystem::path home = entorno.home;
    if (home.is_absolute()) return (home / ".local" / "share" / "torv").lexically_normal();
    return std::nullopt;
}

bool UbicarApp(const EntornoApp& entorno, bool llenar, std::filesystem::path& app,
               std::string& error) {
    if (entorno.elegida) {
        // The --app folder is not checked for existence or contents; a relative path is resolved
        // against the current directory.
        app = std::filesystem::absolute(*entorno.elegida).lexically_normal();
        return true;
    }
    // The program path is made absolute against the current directory before its parent is taken.
    const auto propia =
        std::filesystem::absolute(entorno.programa).parent_path().lexically_normal();
    if (CarpetaPortatil(propia)) {
        app = propia;
        return true;
    }
    const auto usuario = CarpetaDeUsuario(entorno);
    if (!usuario) {
        error = "NO SE PUEDE UBICAR LA CARPETA DE DATOS DEL USUARIO (FALTA HOME)";
        return false;
    }
    app = *usuario;
    // Without `llenar`, the per-user folder is returned even if it is missing or empty. With it, a
    // folder that is already up to date is not rewritten.
    if (!llenar || CompanionAlDia(app)) return true;
    std::string motivo;
    if (!InstalarCompanion(app, motivo)) {
        error = "NO SE PUDO PREPARAR LA CARPETA " + app.string() + ": " + motivo;
        return false;
    }
    return true;
}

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
        // The error-code overload reports a directory or an unreadable entry under the same name
        // as missing instead of throwing.
        if (!std::filesystem::is_regular_file(app / nombre, ec)) faltantes.push_back(nombre);
    }
    return faltantes;
}

std::string MensajeFaltantes(const std::vector<std::string>& faltantes) {
    // Lines are separated by a lone CR, not CR LF.
    std::string texto = "No se encuentran los sig. Archivos : \r\r";
    for (const auto& nombre : faltantes) texto += nombre + "\r";
    return texto;
}

void CrearCarpetasTrabajo(const std::filesystem::path& app) {
    for (const auto& carpeta : kCarpetasTrabajo) {
        std::error_code ec;
        if (!std::filesystem::is_directory(app / carpeta, ec)) {
            // A failure throws filesystem_error out of this function, and folders already created
            // stay in place.
            std::filesystem::create_directories(app / carpeta);
        }
    }
}

void LimpiezaSalida(const std::filesystem::path& app) {
    for (const char* nombre :
         {"Ctrl_Addins_New", "DEMFINAL.DBF", "AFIFINAL.DBF", "REVFINAL.DBF", "SALFINAL.DBF"}) {
        std::error_code ec;
        // A file that is absent is not an error here, and any other failure is ignored.
        std::filesystem::remove(app / "ENVIOS" / nombre, ec);
    }
}

}  // namespace torv
