#pragma once
// FTPCONECT: the FTP client of one transfer, over libcurl (ConexionFtp). Passive mode always,
// binary unless told otherwise, explicit TLS as the settings ask. Every failure is reported by
// the operation itself through Interaccion (message box or transfer status line) and turns
// into a "no" answer. The user name and password are never shown or reported.
// Server operations are valid between ConectarFtp answering yes and Desconectar; relative
// names resolve in the current directory, which CambiarD changes.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Regional.h"
#include "base/Settings.h"
#include "transfer/ConexionFtp.h"
#include "transfer/ListadoFtp.h"
#include "transfer/Recepcion.h"

namespace torv {

class Interaccion;

inline constexpr int kTransferenciaAscii = 1;
inline constexpr int kTransferenciaBinaria = 2;

inline constexpr const char* kCarpetaEnviados = "/TORVTRF";
inline constexpr const char* kCarpetaVersion = "/TORVTRF/VERSION";
inline constexpr const char* kCarpetaProcesados = "/BK-TORVTRF-PROC";

class FTPCONECT {
public:
    // `puerto` and `seguridad` come from the [ftp] settings.
    FTPCONECT(Interaccion& ui, int puerto = 21, SeguridadFtp seguridad = {});
    ~FTPCONECT();
    FTPCONECT(const FTPCONECT&) = delete;
    FTPCONECT& operator=(const FTPCONECT&) = delete;

    const std::string& Usuario() const { return usuario_; }
    void set_Usuario(const std::string& v) { usuario_ = v; }
    const std::string& Servidor() const { return servidor_; }
    void set_Servidor(const std::string& v) { servidor_ = v; }
    const std::string& PassWord() const { return clave_; }
    void set_PassWord(const std::string& v) { clave_ = v; }
    int TipoTransferencia() const { return tipo_; }
    void set_TipoTransferencia(int v) { tipo_ = v; }

    // Called while CambiarDirectorio works (the busy pointer of a window).
    void Inicializar(std::function<void()> ocupado) { ocupado_ = std::move(ocupado); }

    // Status lines go to Interaccion::EstadoTransferencia, the TLS version among them.
    bool ConectarFtp();
    void Desconectar();
    // The server's current directory.
    std::string GetDirectorioActual() const { return actual_; }
    // For a folder list whose first entry is "../Subir un nivel".
    void CambiarDirectorio(const std::string& entrada);
    bool CambiarD(const std::string& ruta);
    // The local file's data, and the server's size and time of `nombre` in the current folder:
    // from its listing (retried once), with SIZE and MDTM deciding where the listing fails or
    // lacks the seconds. Size 0 and 1 January 1601 when the server does not hold the file.
    Recepcion Recepcion_Ok(const std::string& nombre, const std::filesystem::path& carpeta);
    bool VersionActualOk(const std::string& esperado);
    bool NoExisteArchivo(const std::string& nombre, const Regional& regional);
    void CrearDirectorio(const std::string& ruta);
    // Uploads to a temporary name (NombreTemporal) and renames it to `remoto` once the server
    // reports the full size; on failure or cancel (ProgresoTransferencia answering false) the
    // temporary file is deleted, best effort, and the user is told.
    bool SubirArchivo(const std::filesystem::path& local, const std::string& remoto);
    // True after SubirArchivo stopped because the user cancelled it.
    bool SubidaCancelada() const { return cancelada_; }
    void RenombrarArchivo(const std::string& viejo, const std::string& nuevo);
    void ObtenerArchivo(const std::string& remoto, const std::filesystem::path& local,
                        bool fallar_si_existe);
    void EliminarArchivo(const std::string& nombre);
    void EliminarDirectorio(const std::string& ruta);

    // The entries of the current directory whose names match a wildcard pattern, in the
    // server's order, our temporary upload names left out; nullopt when the directory cannot
    // be listed.
    std::optional<std::vector<EntradaFtp>> BuscarArchivos(const std::string& patron);

    // The server's own word on one file of the current directory, through SIZE and MDTM on the
    // control connection; nullopt when it does not hold the file.
    std::optional<EntradaFtp> Consultar(const std::string& nombre);

private:
    void MostrarEstado(const std::string& linea) const;
    std::string Absoluta(const std::string& ruta) const;
    std::string Url(const std::string& carpeta, const std::string& archivo = {}) const;
    bool Comandos(const std::vector<std::string>& comandos);
    std::optional<std::string> Listar(const std::string& comando);
    bool EliminarTemporal(const std::string& temporal);
    void FalloSubida(const std::string& remoto, const std::string& motivo, bool temporal_borrado,
                     const std::string& temporal);

    Interaccion& ui_;
    int puerto_;
    SeguridadFtp seguridad_;
    std::string usuario_, servidor_, clave_;
    int tipo_ = kTransferenciaBinaria;
    std::unique_ptr<ConexionFtp> curl_;
    std::string actual_ = "/";
    int mlsd_ = -1;             // -1 not yet known, 0 the server lacks it, 1 it has it
    bool ultimo_mlsd_ = false;  // the latest listing came from MLSD (times carry seconds)
    bool cancelada_ = false;
    std::function<void()> ocupado_;
};

// The name an upload of `remoto` travels under until it is complete: never a package name,
// never matched by the search for earlier submissions.
std::string NombreTemporal(const std::string& remoto);
bool EsNombreTemporal(const std::string& nombre);

}  // namespace torv
