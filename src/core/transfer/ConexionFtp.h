#pragma once
// One libcurl handle that talks FTP to one server: login, passive mode, the TLS policy (explicit
// TLS, highest version, trusted authorities) and a control connection kept open between
// operations; data connections resume the control connection's TLS session. Each operation
// starts from clean common options (Preparar), then Ejecutar runs it. User and password only
// travel to libcurl: nothing here reports them.

#include <curl/curl.h>

#include <filesystem>
#include <string>

#include "base/Settings.h"

namespace torv {

struct SeguridadFtp {
    FtpTls tls = FtpTls::No;
    std::string version_max = "1.2";   // "1.2" or "1.3"
    std::filesystem::path ca_archivo;  // empty: the system's authorities
};

class ConexionFtp {
public:
    ConexionFtp(std::string servidor, int puerto, std::string usuario, std::string clave,
                SeguridadFtp seguridad);
    ~ConexionFtp();
    ConexionFtp(const ConexionFtp&) = delete;
    ConexionFtp& operator=(const ConexionFtp&) = delete;

    // False when libcurl could not make a handle.
    bool Valida() const { return h_ != nullptr; }
    CURL* h() const { return h_; }

    // "ftp://server:port/" followed by `ruta`, already escaped.
    std::string Base() const;
    std::string Escapar(const std::string& parte) const;

    // Starts an operation on `url` with the common options.
    void Preparar(const std::string& url);
    // Runs the prepared operation.
    CURLcode Ejecutar();

    // The TLS version of the latest handshake ("TLSv1.2"); empty while none was made.
    const std::string& VersionTls() const { return version_tls_; }
    // The certificate check's result of the latest operation (an OpenSSL verify code, 0: ok).
    long VerificacionCertificado() const;
    const SeguridadFtp& Seguridad() const { return seguridad_; }

private:
    static int Depurar(CURL*, curl_infotype tipo, char* datos, std::size_t n, void* yo);

    CURL* h_ = nullptr;
    std::string servidor_;
    int puerto_;
    std::string usuario_, clave_;
    SeguridadFtp seguridad_;
    std::string version_tls_;
};

// The Spanish reason of a failed connection or login; empty when the generic message fits.
std::string MotivoConexion(CURLcode codigo, long verificacion, const std::string& servidor,
                           const SeguridadFtp& seguridad);

// The Spanish reason of a failed upload.
std::string MotivoSubida(CURLcode codigo);

}  // namespace torv
