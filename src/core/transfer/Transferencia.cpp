/*
 * Carries out the two ways of delivering a declaration package. EnviarPorFtp first runs the local
 * checks (version mark, the expected declaration files, the size question), then builds the FTP
 * session from the settings and hands the connected session to EnServidor for the server steps; it
 * disconnects after every EnServidor outcome. A receipt is written only when the server reports a
 * nonzero size equal to the local one. CopiarADispositivo copies to a temporary name in the target
 * folder and renames it onto the destination, removing the temporary file on any error.
 */
#include "transfer/Transferencia.h"

#include "base/Interaccion.h"
#include "base/Text.h"
#include "declaration/Paquete.h"
#include "transfer/FtpConect.h"
#include "transfer/Recepcion.h"

namespace torv {
namespace {

// File size in bytes, or 0 when it cannot be read; the error_code overload does not throw, so a
// missing package shows as "0 BYTES" in the questions instead of aborting.
std::uintmax_t Tamanio(const std::filesystem::path& archivo) {
    std::error_code ec;
    const auto t = std::filesystem::file_size(archivo, ec);
    return ec ? 0 : t;
}

// Steps after a successful connection; the caller disconnects.
ResultadoEnvio EnServidor(FTPCONECT& ftp, const std::filesystem::path& app,
                          const std::filesystem::path& paquete, const std::string& empleador,
                          const Regional& regional, Interaccion& ui) {
    const std::string nombre = paquete.filename().string();
    // The server-side version check is asked with the name "<kVersionPrograma>.REF", before
    // anything is uploaded; a refusal counts as Rechazado, not Fallido.
    if (!ftp.VersionActualOk(std::string(kVersionPrograma) + ".REF")) {
        return ResultadoEnvio::Rechazado;
    }
    if (!ftp.NoExisteArchivo(nombre, regional)) return ResultadoEnvio::Rechazado;
    ftp.set_TipoTransferencia(kTransferenciaBinaria);
    // A failed upload the user cancelled is a user decision (Rechazado); any other upload failure
    // is Fallido.
    if (!ftp.SubirArchivo(paquete, nombre)) {
        return ftp.SubidaCancelada() ? ResultadoEnvio::Rechazado : ResultadoEnvio::Fallido;
    }
    const Recepcion recepcion = ftp.Recepcion_Ok(nombre, paquete.parent_path());
    // A receipt proves the presentation: only a file the server holds whole, under the
    // package's name, earns one.
    if (recepcion.AnchoArchivoEnv == 0 || recepcion.AnchoArchivoRec != recepcion.AnchoArchivoEnv) {
        ui.Mensaje("ERROR AL SUBIR EL ARCHIVO " + nombre +
                       "\rEL SERVIDOR NO CONFIRMA TENER EL ARCHIVO COMPLETO. NO SE GENERA "
                       "CONSTANCIA DE RECEPCION",
                   " ERROR", Icono::Critico, Botones::Aceptar);
        return ResultadoEnvio::Fallido;
    }
    ui.EstadoTransferencia("Generando la constancia de recepción");
    // GrabarConstancia shows its own error box when writing fails, so only the result is passed on
    // here.
    if (!GrabarConstancia(app, nombre, recepcion, empleador, ui)) return ResultadoEnvio::Fallido;
    return ResultadoEnvio::Enviado;
}

}  // namespace

std::vector<std::string> ArchivosDeclaracion(const std::string& paquete) {
    // Worked example: "P40101_AB12_122026_ON.ZIP" gives "P40101_" + "NV" + "AB12_12" + "26_ON" =
    // "P40101_NVAB12_1226_ON"; characters 14 and 15 are dropped.
    const std::string base =
        CharSubstr(paquete, 0, 7) + "NV" + CharSubstr(paquete, 7, 7) + CharSubstr(paquete, 16, 5);
    return {base + ".DJ", base + ".DJ1", base + ".DJ2", base + ".XLS"};
}

ResultadoEnvio EnviarPorFtp(const std::filesystem::path& app, const std::filesystem::path& paquete,
                            const std::string& empleador, const Settings& settings,
                            const Regional& regional, Interaccion& ui) {
    const std::string nombre = paquete.filename().string();
    // Every local check returns Rechazado on failure, so nothing is connected until all of them
    // pass.
    if (!VerificarVersionZip(paquete, settings)) {
        ui.Mensaje("ARCHIVO GENERADO CON VERSIONES ANTERIORES. NO SE PUEDE TRANSFERIR", " ERROR",
                   Icono::Critico, Botones::Aceptar);
        return ResultadoEnvio::Rechazado;
    }
    if (!VerificarContenidoZip(paquete, ArchivosDeclaracion(nombre), ui)) {
        return ResultadoEnvio::Rechazado;
    }
    // Any answer but Aceptar, including closing the box, declines the transfer.
    if (ui.Mensaje("SE TRANSFERIRAN " + std::to_string(Tamanio(paquete)) + " BYTES", " TRANSFER",
                   Icono::Exclamacion, Botones::AceptarCancelar) != Respuesta::Aceptar) {
        return ResultadoEnvio::Rechazado;
    }
    SeguridadFtp seguridad{settings.ftp_tls, settings.ftp_tls_version_max, {}};
    if (!settings.ftp_ca_archivo.empty()) {
        // Joining with operator/ leaves an absolute ca_archivo unchanged; only a relative one is
        // taken inside APP.
        seguridad.ca_archivo = app / std::filesystem::path(settings.ftp_ca_archivo);
    }
    FTPCONECT ftp(ui, settings.ftp_puerto, seguridad);
    ftp.set_Servidor(settings.ftp_servidor);
    ftp.set_Usuario(settings.ftp_usuario);
    ftp.set_PassWord(settings.ftp_clave);
    // On a failed connection no Desconectar is called.
    if (!ftp.ConectarFtp()) return ResultadoEnvio::Fallido;
    const ResultadoEnvio resultado = EnServidor(ftp, app, paquete, empleador, regional, ui);
    // Runs whatever EnServidor returned, since EnServidor never disconnects itself.
    ftp.Desconectar();
    return resultado;
}

ResultadoCopia CopiarADispositivo(const std::filesystem::path& paquete,
                                  const std::filesystem::path& carpeta, Interaccion& ui) {
    const std::string nombre = paquete.filename().string();
    // The folder is upper-cased only in the question text; the copy uses the path as given.
    const std::string texto = "SE COPIARA EL ARCHIVO :\r'" + nombre + "'\rAL DISPOSITIVO :\r'" +
                              ToUpper(carpeta.string()) + "'\rCON UN TAMAÑO DE " +
                              std::to_string(Tamanio(paquete)) +
                              " BYTES\r\rPARA CAMBIAR PRESIONE CANCELAR Y SELECCIONE UNIDAD o "
                              "CARPETA DEL CUADRO\r'ORIGEN DE DATOS A VALIDAR'";
    if (ui.Mensaje(texto, " Copia a Dispositivo", Icono::Pregunta, Botones::AceptarCancelar) !=
        Respuesta::Aceptar) {
        return ResultadoCopia::Rechazado;
    }
    const auto destino = carpeta / nombre;
    std::error_code ec;
    // If the existence check itself fails (ec set), the destination is treated as absent and no
    // overwrite question is asked.
    if (std::filesystem::exists(destino, ec) &&
        ui.Mensaje("DICHO ARCHIVO EXISTE. DESEA SOBREESCRIBIR", " YA EXISTE", Icono::Pregunta,
                   Botones::AceptarCancelar) != Respuesta::Aceptar) {
        return ResultadoCopia::Rechazado;
    }
    // The temporary file sits in the same folder as the destination, so the final step is a rename
    // within one directory.
    const auto temporal = carpeta / (nombre + ".tmp");
    // overwrite_existing lets a ".tmp" left by an earlier failed copy be replaced.
    std::filesystem::copy_file(paquete, temporal, std::filesystem::copy_options::overwrite_existing,
                               ec);
    // The rename runs only after a complete copy, so the destination is replaced only by a whole
    // file.
    if (!ec) std::filesystem::rename(temporal, destino, ec);
    if (ec) {
        std::error_code ignorado;
        // The temporary file is removed with its own error code, so the reported message stays
        // that of the copy or rename.
        std::filesystem::remove(temporal, ignorado);
        ui.Mensaje(ec.message(), kTituloPrograma, Icono::Ninguno, Botones::Aceptar);
        return ResultadoCopia::Fallido;
    }
    ui.Mensaje("ARCHIVO COPIADO OK", kTituloPrograma, Icono::Ninguno, Botones::Aceptar);
    return ResultadoCopia::Copiado;
}

}  // namespace torv
