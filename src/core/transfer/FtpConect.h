#pragma once
// FTPCONECT: the FTP client of one transfer, over libcurl. Passive mode always, binary unless
// told otherwise, explicit TLS when the settings ask for it. Every failure is reported by the
// operation itself through Interaccion (message box) or the status display (status line) and
// turns into a "no" answer. The user name and password are never shown or reported.
// Server operations are valid between ConectarFtp answering yes and Desconectar; relative
// names resolve in the current directory, which CambiarD changes.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "shell/Regional.h"
#include "shell/Settings.h"
#include "transfer/ListadoFtp.h"
#include "transfer/Recepcion.h"

namespace torv {

class Interaccion;

// Where the status lines go; empty: they are dropped.
using EstadoFtp = std::function<void(const std::string&)>;

inline constexpr int kTransferenciaAscii = 1;
inline constexpr int kTransferenciaBinaria = 2;

inline constexpr const char* kCarpetaEnviados = "/TORVTRF";
inline constexpr const char* kCarpetaVersion = "/TORVTRF/VERSION";
inline constexpr const char* kCarpetaProcesados = "/BK-TORVTRF-PROC";

class FTPCONECT {
public:
    // `puerto` and `tls` come from the [ftp] settings.
    FTPCONECT(Interaccion& ui, int puerto = 21, FtpTls tls = FtpTls::No);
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

    bool ConectarFtp(EstadoFtp estado = {});
    void Desconectar();
    // The server's current directory.
    std::string GetDirectorioActual() const { return actual_; }
    // For a folder list whose first entry is "../Subir un nivel".
    void CambiarDirectorio(const std::string& entrada);
    bool CambiarD(const std::string& ruta);
    Recepcion Recepcion_Ok(const std::string& nombre, const std::filesystem::path& carpeta);
    bool VersionActualOk(const std::string& esperado);
    bool NoExisteArchivo(const std::string& nombre, const Regional& regional);
    void CrearDirectorio(const std::string& ruta);
    bool SubirArchivo(const std::filesystem::path& local, const std::string& remoto);
    void RenombrarArchivo(const std::string& viejo, const std::string& nuevo);
    void ObtenerArchivo(const std::string& remoto, const std::filesystem::path& local,
                        bool fallar_si_existe);
    void EliminarArchivo(const std::string& nombre);
    void EliminarDirectorio(const std::string& ruta);

    // The entries of the current directory whose names match a wildcard pattern, in the
    // server's order; nullopt when the directory cannot be listed.
    std::optional<std::vector<EntradaFtp>> BuscarArchivos(const std::string& patron);

private:
    struct Curl;
    void MostrarEstado(const std::string& linea) const;
    std::string Absoluta(const std::string& ruta) const;
    std::string Url(const std::string& carpeta, const std::string& archivo = {}) const;
    bool Comandos(const std::vector<std::string>& comandos);
    std::optional<std::string> Listar(const std::string& comando);

    Interaccion& ui_;
    int puerto_;
    FtpTls tls_;
    std::string usuario_, servidor_, clave_;
    int tipo_ = kTransferenciaBinaria;
    std::unique_ptr<Curl> curl_;
    std::string actual_ = "/";
    int mlsd_ = -1;  // -1 not yet known, 0 the server lacks it, 1 it has it
    EstadoFtp estado_;
    std::function<void()> ocupado_;
};

}  // namespace torv
