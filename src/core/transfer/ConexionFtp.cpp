/*
 * Wraps one libcurl easy handle for FTP. The constructor makes the handle and keeps the server,
 * the credentials and the TLS policy, and the destructor frees it. Every operation first calls
 * Preparar, which resets the handle and sets the common options; the caller then adds its own
 * options and calls Ejecutar. During a handshake libcurl's verbose text passes through Depurar,
 * which records the negotiated TLS version on the object. MotivoConexion and MotivoSubida turn a
 * libcurl result into a Spanish message, using the verify code as well for certificate failures.
 */
#include "transfer/ConexionFtp.h"

#include <string_view>

namespace torv {
namespace {

// Values in seconds: the time to connect, the wait for each server reply, and how long a transfer
// may stay under one byte per second before libcurl gives up (Preparar sets LOW_SPEED_LIMIT to 1).
constexpr long kEsperaConexion = 20;
constexpr long kEsperaRespuesta = 30;
constexpr long kSinAvance = 60;

// OpenSSL's verify codes: a certificate outside its validity period, one for another host
// name or address. libcurl checks the name itself once the chain is trusted and leaves its
// "not yet verified" mark (1) when the name fails.
constexpr long kCadenaSinVerificar = 1;
constexpr long kCertificadoAunNoValido = 9;
constexpr long kCertificadoVencido = 10;
constexpr long kOtroNombre = 62;
constexpr long kOtraDireccion = 64;

// Write and header callback that consumes every byte and keeps none. Returning the full count
// tells libcurl that everything was taken; a smaller count would make it fail the operation.
std::size_t Descartar(char*, std::size_t tam, std::size_t n, void*) {
    return tam * n;
}

}  // namespace

// curl_easy_init can return null. Apart from the destructor, no member checks h_, so Valida must
// be true before any operation.
ConexionFtp::ConexionFtp(std::string servidor, int puerto, std::string usuario, std::string clave,
                         SeguridadFtp seguridad)
    : h_(curl_easy_init()),
      servidor_(std::move(servidor)),
      puerto_(puerto),
      usuario_(std::move(usuario)),
      clave_(std::move(clave)),
      seguridad_(std::move(seguridad)) {}

ConexionFtp::~ConexionFtp() {
    if (h_ != nullptr) curl_easy_cleanup(h_);
}

std::string ConexionFtp::Base() const {
    return "ftp://" + servidor_ + ":" + std::to_string(puerto_) + "/";
}

// Percent-encodes one path part, so "a b" gives "a%20b". A null from libcurl gives an empty text,
// and curl_free accepts null.
std::string ConexionFtp::Escapar(const std::string& parte) const {
    char* escapada = curl_easy_escape(h_, parte.c_str(), static_cast<int>(parte.size()));
    std::string out = escapada != nullptr ? escapada : "";
    curl_free(escapada);
    return out;
}

void ConexionFtp::Preparar(const std::string& url) {
    // The reset keeps the open connection and the TLS session cache.
    curl_easy_reset(h_);
    // The reset also clears every option of the previous operation (custom command, NOBODY,
    // upload, quote list). Each caller therefore sets its own options after this call.
    curl_easy_setopt(h_, CURLOPT_URL, url.c_str());
    // libcurl refuses any URL whose scheme is not ftp.
    curl_easy_setopt(h_, CURLOPT_PROTOCOLS_STR, "ftp");
    curl_easy_setopt(h_, CURLOPT_USERNAME, usuario_.c_str());
    curl_easy_setopt(h_, CURLOPT_PASSWORD, clave_.c_str());
    curl_easy_setopt(h_, CURLOPT_FTP_FILEMETHOD, static_cast<long>(CURLFTPMETHOD_SINGLECWD));
    curl_easy_setopt(h_, CURLOPT_CONNECTTIMEOUT, kEsperaConexion);
    curl_easy_setopt(h_, CURLOPT_SERVER_RESPONSE_TIMEOUT, kEsperaRespuesta);
    // Together with LOW_SPEED_TIME: staying under 1 byte per second for kSinAvance seconds aborts
    // the operation with a timeout.
    curl_easy_setopt(h_, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(h_, CURLOPT_LOW_SPEED_TIME, kSinAvance);
    // libcurl then uses no signals for its timeouts.
    curl_easy_setopt(h_, CURLOPT_NOSIGNAL, 1L);
    // What an operation does not read itself (the header lines of SIZE and MDTM) goes nowhere.
    curl_easy_setopt(h_, CURLOPT_WRITEFUNCTION, &Descartar);
    curl_easy_setopt(h_, CURLOPT_HEADERFUNCTION, &Descartar);
    // Only the handshake lines are read from libcurl's account (see Depurar).
    curl_easy_setopt(h_, CURLOPT_VERBOSE, 1L);
    curl_easy_setopt(h_, CURLOPT_DEBUGFUNCTION, &ConexionFtp::Depurar);
    // Depurar writes version_tls_ through this pointer, so the object must stay in place while an
    // operation runs; copying is deleted.
    curl_easy_setopt(h_, CURLOPT_DEBUGDATA, this);
    // With tls = No the connection is plain FTP, and none of the TLS options below are set.
    if (seguridad_.tls == FtpTls::No) return;
    // Exigir fails the login with CURLE_USE_SSL_FAILED when the server refuses TLS. Any other
    // value besides No tries TLS and falls back to plain text.
    curl_easy_setopt(
        h_, CURLOPT_USE_SSL,
        static_cast<long>(seguridad_.tls == FtpTls::Exigir ? CURLUSESSL_ALL : CURLUSESSL_TRY));
    curl_easy_setopt(h_, CURLOPT_FTPSSLAUTH, static_cast<long>(CURLFTPAUTH_TLS));
    curl_easy_setopt(h_, CURLOPT_SSL_SESSIONID_CACHE, 1L);
    // TLS 1.2 is the floor. The ceiling is 1.3 only for the exact text "1.3"; any other value, the
    // empty one included, gives 1.2.
    const long maxima =
        seguridad_.version_max == "1.3" ? CURL_SSLVERSION_MAX_TLSv1_3 : CURL_SSLVERSION_MAX_TLSv1_2;
    curl_easy_setopt(h_, CURLOPT_SSLVERSION, CURL_SSLVERSION_TLSv1_2 | maxima);
    // An empty path leaves libcurl's default authorities in place.
    if (!seguridad_.ca_archivo.empty()) {
        curl_easy_setopt(h_, CURLOPT_CAINFO, seguridad_.ca_archivo.c_str());
    }
}

CURLcode ConexionFtp::Ejecutar() {
    return curl_easy_perform(h_);
}

// codigo stays 0 when libcurl reports nothing.
long ConexionFtp::VerificacionCertificado() const {
    long codigo = 0;
    curl_easy_getinfo(h_, CURLINFO_SSL_VERIFYRESULT, &codigo);
    return codigo;
}

// Debug callback, which must return 0. From a text line such as "SSL connection using TLSv1.3 /
// ..." it keeps the word after the marker, here "TLSv1.3"; with no space after it, the whole rest
// is kept. A later handshake overwrites the value, and nothing here clears it.
int ConexionFtp::Depurar(CURL*, curl_infotype tipo, char* datos, std::size_t n, void* yo) {
    // Commands sent (the password among them) and replies are never looked at.
    if (tipo != CURLINFO_TEXT) return 0;
    constexpr std::string_view kMarca = "SSL connection using ";
    const std::string_view texto(datos, n);
    if (texto.rfind(kMarca, 0) != 0) return 0;
    const std::string_view resto = texto.substr(kMarca.size());
    static_cast<ConexionFtp*>(yo)->version_tls_ = std::string(resto.substr(0, resto.find(' ')));
    return 0;
}

// Picks a reason from the libcurl code. For a failed peer verification, the OpenSSL verify code
// tells an expired certificate apart from a name mismatch and from an untrusted issuer.
std::string MotivoConexion(CURLcode codigo, long verificacion, const std::string& servidor,
                           const SeguridadFtp& seguridad) {
    switch (codigo) {
        case CURLE_PEER_FAILED_VERIFICATION:
            if (verificacion == kCertificadoVencido || verificacion == kCertificadoAunNoValido) {
                return "EL CERTIFICADO DEL SERVIDOR FTP ESTA VENCIDO O TODAVIA NO ES VALIDO";
            }
            if (verificacion == 0 || verificacion == kCadenaSinVerificar ||
                verificacion == kOtroNombre || verificacion == kOtraDireccion) {
                return "EL CERTIFICADO DEL SERVIDOR FTP NO CORRESPONDE AL NOMBRE " + servidor;
            }
            // Any other verify code means the issuer is not trusted. The hint to set ca_archivo is
            // added only when none is set, after a \r line break.
            return std::string(
                       "EL CERTIFICADO DEL SERVIDOR FTP NO ES DE CONFIANZA: NO LO EMITE UNA "
                       "AUTORIDAD DE CERTIFICACION RECONOCIDA") +
                   (seguridad.ca_archivo.empty()
                        ? "\rSI EL INSTITUTO USA SU PROPIA AUTORIDAD, INDIQUELA EN ca_archivo DE "
                          "[ftp] EN TORV.INI"
                        : "");
        case CURLE_SSL_CACERT_BADFILE:
            return "NO SE PUEDE LEER EL ARCHIVO DE AUTORIDADES DE CERTIFICACION " +
                   seguridad.ca_archivo.string();
        case CURLE_USE_SSL_FAILED:
            return "EL SERVIDOR FTP NO OFRECE CONEXION SEGURA (TLS)";
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_SSL_CERTPROBLEM:
        case CURLE_SSL_CIPHER:
            return "NO SE PUDO ESTABLECER UNA CONEXION SEGURA (TLS) CON EL SERVIDOR FTP";
        // For other codes the result is empty, and the caller shows its generic message.
        default:
            return {};
    }
}

// Every code gets a reason; codes not listed, CURLE_OK included, fall to the default.
std::string MotivoSubida(CURLcode codigo) {
    switch (codigo) {
        case CURLE_OPERATION_TIMEDOUT:
            return "EL SERVIDOR DEJO DE RESPONDER DURANTE EL ENVIO";
        case CURLE_REMOTE_DISK_FULL:
            return "EL SERVIDOR NO TIENE ESPACIO PARA EL ARCHIVO";
        case CURLE_REMOTE_ACCESS_DENIED:
            return "EL SERVIDOR NO PERMITE GRABAR EL ARCHIVO";
        case CURLE_READ_ERROR:
            return "NO SE PUDO LEER EL ARCHIVO LOCAL";
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_USE_SSL_FAILED:
            return "FALLO LA CONEXION SEGURA (TLS) DE DATOS";
        case CURLE_SEND_ERROR:
        case CURLE_RECV_ERROR:
        case CURLE_PARTIAL_FILE:
        case CURLE_UPLOAD_FAILED:
        case CURLE_GOT_NOTHING:
        case CURLE_COULDNT_CONNECT:
        case CURLE_FTP_ACCEPT_FAILED:
        case CURLE_FTP_CANT_GET_HOST:
            return "SE CORTO LA CONEXION CON EL SERVIDOR DURANTE EL ENVIO";
        default:
            return "EL SERVIDOR NO CONFIRMO LA RECEPCION COMPLETA";
    }
}

}  // namespace torv
