#include "transfer/FtpConect.h"

#include <curl/curl.h>

#include <chrono>
#include <cstdio>
#include <ctime>

#include "shell/Interaccion.h"
#include "tables/Text.h"
#include "tables/Comodin.h"

namespace torv {
namespace {

constexpr long kEsperaConexion = 20;
constexpr long kEsperaRespuesta = 30;
constexpr long kSinAvance = 60;

std::size_t AgregarTexto(char* datos, std::size_t tam, std::size_t n, void* destino) {
    static_cast<std::string*>(destino)->append(datos, tam * n);
    return tam * n;
}

std::size_t EscribirArchivo(char* datos, std::size_t tam, std::size_t n, void* destino) {
    return std::fwrite(datos, tam, n, static_cast<std::FILE*>(destino)) * tam;
}

struct CerrarArchivo {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using Archivo = std::unique_ptr<std::FILE, CerrarArchivo>;

struct LiberarLista {
    void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};

// A host name or address that cannot shape the rest of a URL.
bool ServidorValido(const std::string& s) {
    if (s.empty()) return false;
    for (const char c : s) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                        (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '_';
        if (!ok) return false;
    }
    return true;
}

bool SinSaltos(const std::string& t) {
    return t.find_first_of("\r\n") == std::string::npos;
}

FechaHora HoyUtc() {
    const std::time_t t = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm tm{};
    gmtime_r(&t, &tm);
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, 0, 0, 0};
}

// Removes empty and "." segments and resolves "..", keeping a leading "/".
std::string Normalizar(const std::string& ruta) {
    std::vector<std::string> partes;
    std::size_t i = 0;
    while (i <= ruta.size()) {
        const auto fin = std::min(ruta.find('/', i), ruta.size());
        const std::string parte = ruta.substr(i, fin - i);
        if (parte == "..") {
            if (!partes.empty()) partes.pop_back();
        } else if (!parte.empty() && parte != ".") {
            partes.push_back(parte);
        }
        i = fin + 1;
    }
    std::string out;
    for (const auto& p : partes) out += "/" + p;
    return out.empty() ? "/" : out;
}

// Every operation starts from a clean set of options; the connection survives the reset.
void Preparar(CURL* h, const std::string& url, const std::string& usuario, const std::string& clave,
              FtpTls tls) {
    curl_easy_reset(h);
    curl_easy_setopt(h, CURLOPT_URL, url.c_str());
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "ftp");
    curl_easy_setopt(h, CURLOPT_USERNAME, usuario.c_str());
    curl_easy_setopt(h, CURLOPT_PASSWORD, clave.c_str());
    curl_easy_setopt(h, CURLOPT_FTP_FILEMETHOD, static_cast<long>(CURLFTPMETHOD_SINGLECWD));
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT, kEsperaConexion);
    curl_easy_setopt(h, CURLOPT_SERVER_RESPONSE_TIMEOUT, kEsperaRespuesta);
    curl_easy_setopt(h, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(h, CURLOPT_LOW_SPEED_TIME, kSinAvance);
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    switch (tls) {
        case FtpTls::No:
            break;
        case FtpTls::Intentar:
            curl_easy_setopt(h, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_TRY));
            break;
        case FtpTls::Exigir:
            curl_easy_setopt(h, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL));
            break;
    }
}

}  // namespace

// One libcurl handle: its connection stays open between operations.
struct FTPCONECT::Curl {
    CURL* h = nullptr;
    Curl() : h(curl_easy_init()) {}
    ~Curl() {
        if (h != nullptr) curl_easy_cleanup(h);
    }
    Curl(const Curl&) = delete;
    Curl& operator=(const Curl&) = delete;
};

FTPCONECT::FTPCONECT(Interaccion& ui, int puerto, FtpTls tls)
    : ui_(ui), puerto_(puerto), tls_(tls) {}

FTPCONECT::~FTPCONECT() = default;

void FTPCONECT::MostrarEstado(const std::string& linea) const {
    if (!estado_) return;
    try {
        estado_(linea);
    } catch (...) {
        // A display that cannot take the line drops it.
    }
}

std::string FTPCONECT::Absoluta(const std::string& ruta) const {
    if (!ruta.empty() && ruta.front() == '/') return Normalizar(ruta);
    return Normalizar(actual_ + "/" + ruta);
}

std::string FTPCONECT::Url(const std::string& carpeta, const std::string& archivo) const {
    // "%2F" makes the first folder absolute; SINGLECWD sends the whole folder in one CWD.
    std::string url = "ftp://" + servidor_ + ":" + std::to_string(puerto_) + "/%2F";
    const std::string ruta = Normalizar(carpeta);
    std::size_t i = 1;
    while (i < ruta.size()) {
        const auto fin = std::min(ruta.find('/', i), ruta.size());
        const std::string parte = ruta.substr(i, fin - i);
        char* escapada = curl_easy_escape(curl_->h, parte.c_str(), static_cast<int>(parte.size()));
        url += escapada;
        curl_free(escapada);
        url += "/";
        i = fin + 1;
    }
    if (ruta == "/") url += "/";
    if (!archivo.empty()) {
        char* escapada =
            curl_easy_escape(curl_->h, archivo.c_str(), static_cast<int>(archivo.size()));
        url += escapada;
        curl_free(escapada);
    }
    return url;
}

bool FTPCONECT::ConectarFtp(EstadoFtp estado) {
    if (servidor_.empty() || usuario_.empty() || clave_.empty()) {
        ui_.Mensaje(
            "No se puede conectar. Verifique el Nombre de usuario,"
            "El nombre del Servidor y la contraseña que estén establecidas",
            "", Icono::Critico, Botones::Aceptar);
        return false;
    }
    estado_ = std::move(estado);
    MostrarEstado("...Intentando conectar a: " + servidor_);
    curl_ = std::make_unique<Curl>();
    if (curl_->h == nullptr) {
        curl_.reset();
        ui_.Mensaje("Error en la conexión a internet, compruebe la conexión", " ERROR",
                    Icono::Critico, Botones::Aceptar);
        return false;
    }
    bool ok = ServidorValido(servidor_);
    if (ok) {
        Preparar(curl_->h, "ftp://" + servidor_ + ":" + std::to_string(puerto_) + "/", usuario_,
                 clave_, tls_);
        curl_easy_setopt(curl_->h, CURLOPT_NOBODY, 1L);
        ok = curl_easy_perform(curl_->h) == CURLE_OK;
    }
    if (!ok) {
        curl_.reset();
        ui_.Mensaje("Compruebe los datos del servidor Ftp sin son correctos", " ERROR",
                    Icono::Critico, Botones::Aceptar);
        return false;
    }
    char* entrada = nullptr;
    curl_easy_getinfo(curl_->h, CURLINFO_FTP_ENTRY_PATH, &entrada);
    actual_ = Normalizar(entrada != nullptr ? entrada : "/");
    MostrarEstado("Conectado a: " + servidor_);
    return true;
}

void FTPCONECT::Desconectar() {
    if (!curl_) {
        ui_.Mensaje("Error al desconectar", "", Icono::Ninguno, Botones::Aceptar);
        return;
    }
    curl_.reset();
    ui_.Mensaje("Desconectado del Servidor", "", Icono::Ninguno, Botones::Aceptar);
    estado_ = {};
    ocupado_ = {};
}

bool FTPCONECT::CambiarD(const std::string& ruta) {
    const std::string destino = Absoluta(ruta);
    bool ok = curl_ && SinSaltos(destino);
    if (ok) {
        Preparar(curl_->h, Url(destino), usuario_, clave_, tls_);
        curl_easy_setopt(curl_->h, CURLOPT_NOBODY, 1L);
        ok = curl_easy_perform(curl_->h) == CURLE_OK;
    }
    if (!ok) {
        ui_.Mensaje("Error al cambiar de Carpeta", "", Icono::Ninguno, Botones::Aceptar);
        return false;
    }
    actual_ = destino;
    return true;
}

void FTPCONECT::CambiarDirectorio(const std::string& entrada) {
    const std::string arriba = "../Subir un nivel";
    if (actual_ == "/" && entrada == arriba) return;
    if (ocupado_) ocupado_();
    const bool subir = entrada == arriba;
    const std::string destino =
        subir ? actual_.substr(0, actual_.rfind('/') + 1) : actual_ + "/" + entrada;
    const std::string absoluta = Absoluta(destino);
    bool ok = curl_ && SinSaltos(absoluta);
    if (ok) {
        Preparar(curl_->h, Url(absoluta), usuario_, clave_, tls_);
        curl_easy_setopt(curl_->h, CURLOPT_NOBODY, 1L);
        ok = curl_easy_perform(curl_->h) == CURLE_OK;
    }
    if (ok) {
        actual_ = absoluta;
    } else {
        MostrarEstado(subir ? "Error al cambiar de directorio." : "Error al cambiar de directorio");
    }
}

std::optional<std::string> FTPCONECT::Listar(const std::string& comando) {
    std::string texto;
    Preparar(curl_->h, Url(actual_), usuario_, clave_, tls_);
    curl_easy_setopt(curl_->h, CURLOPT_CUSTOMREQUEST, comando.c_str());
    curl_easy_setopt(curl_->h, CURLOPT_WRITEFUNCTION, &AgregarTexto);
    curl_easy_setopt(curl_->h, CURLOPT_WRITEDATA, &texto);
    if (curl_easy_perform(curl_->h) != CURLE_OK) return std::nullopt;
    return texto;
}

std::optional<std::vector<EntradaFtp>> FTPCONECT::BuscarArchivos(const std::string& patron) {
    if (!curl_) return std::nullopt;
    std::optional<std::string> texto;
    bool mlsd = mlsd_ != 0;
    if (mlsd) texto = Listar("MLSD");
    if (!texto) {
        texto = Listar("LIST");
        if (!texto) return std::nullopt;
        mlsd = false;
        mlsd_ = 0;
    } else {
        mlsd_ = 1;
    }
    std::vector<EntradaFtp> out;
    for (auto& e : LeerListado(*texto, mlsd, HoyUtc())) {
        if (CoincideComodin(e.nombre, patron)) out.push_back(std::move(e));
    }
    return out;
}

bool FTPCONECT::VersionActualOk(const std::string& esperado) {
    // A version folder that cannot be entered is never searched in another folder's place.
    const bool en_carpeta = CambiarD(kCarpetaVersion);
    const auto entradas = en_carpeta ? BuscarArchivos("*.REF") : std::nullopt;
    const bool ok = entradas && !entradas->empty() &&
                    (*entradas)[0].nombre.compare(0, esperado.size(), esperado) == 0;
    CambiarD(kCarpetaEnviados);
    if (!ok) {
        ui_.Mensaje("ERROR EN VERSION. NO SE PUEDE TRANSFERIR", "ERROR", Icono::Critico,
                    Botones::Aceptar);
    }
    return ok;
}

bool FTPCONECT::NoExisteArchivo(const std::string& nombre, const Regional& regional) {
    const std::string patron = CharSubstr(nombre, 0, 6) + "_????_" + CharSubstr(nombre, 12);
    const std::size_t largo = CharCount(nombre);
    std::string listado;
    const char* etiquetas[] = {"Enviados :", "Procesados :"};
    for (int pasada = 0; pasada < 2; ++pasada) {
        const auto entradas = BuscarArchivos(patron);
        if (entradas && !entradas->empty()) {
            listado += std::string(etiquetas[pasada]) + "\r";
            for (const auto& e : *entradas) {
                listado += "     " + CharSubstr(e.nombre, 0, largo) + "  con fecha " +
                           FormatoGeneral(e.escritura, regional) + "\r";
            }
        }
        // Entries of the upload folder are never listed again as processed ones.
        if (pasada == 0 && !CambiarD(kCarpetaProcesados)) break;
    }
    bool ok = listado.empty();
    if (!ok) {
        ok = ui_.Mensaje("SE HAN HALLADO EN EL SERVIDOR LAS SIG. SIMILITUDES\r\r" + listado +
                             "\r\rPROCEDE A ENVIAR INFORMACION ?",
                         " " + nombre, Icono::Pregunta,
                         Botones::AceptarCancelar) == Respuesta::Aceptar;
    }
    CambiarD(kCarpetaEnviados);
    return ok;
}

bool FTPCONECT::Comandos(const std::vector<std::string>& comandos) {
    if (!curl_) return false;
    std::unique_ptr<curl_slist, LiberarLista> lista;
    for (const auto& c : comandos) {
        if (!SinSaltos(c)) return false;
        lista.reset(curl_slist_append(lista.release(), c.c_str()));
    }
    Preparar(curl_->h, Url(actual_), usuario_, clave_, tls_);
    curl_easy_setopt(curl_->h, CURLOPT_NOBODY, 1L);
    curl_easy_setopt(curl_->h, CURLOPT_QUOTE, lista.get());
    return curl_easy_perform(curl_->h) == CURLE_OK;
}

void FTPCONECT::CrearDirectorio(const std::string& ruta) {
    if (!Comandos({"MKD " + Absoluta(ruta)})) {
        MostrarEstado("Error al crear el directorio, compruebe el nombre que sea válido");
    }
}

void FTPCONECT::RenombrarArchivo(const std::string& viejo, const std::string& nuevo) {
    if (!Comandos({"RNFR " + Absoluta(viejo), "RNTO " + Absoluta(nuevo)})) {
        MostrarEstado("Error al renombrar el fichero:" + nuevo);
    }
}

void FTPCONECT::EliminarArchivo(const std::string& nombre) {
    if (!Comandos({"DELE " + Absoluta(nombre)})) {
        MostrarEstado("Error. No se pudo eliminar el archivo: " + nombre);
    }
}

void FTPCONECT::EliminarDirectorio(const std::string& ruta) {
    if (!Comandos({"RMD " + Absoluta(ruta)})) {
        MostrarEstado("Error. No se pudo eliminar el Directorio: " + ruta);
    }
}

bool FTPCONECT::SubirArchivo(const std::filesystem::path& local, const std::string& remoto) {
    std::error_code ec;
    const auto tamanio = std::filesystem::file_size(local, ec);
    const Archivo archivo(ec ? nullptr : std::fopen(local.c_str(), "rb"));
    bool ok = curl_ && archivo && SinSaltos(remoto);
    if (ok) {
        Preparar(curl_->h, Url(actual_, remoto), usuario_, clave_, tls_);
        curl_easy_setopt(curl_->h, CURLOPT_UPLOAD, 1L);
        curl_easy_setopt(curl_->h, CURLOPT_READDATA, archivo.get());
        curl_easy_setopt(curl_->h, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(tamanio));
        curl_easy_setopt(curl_->h, CURLOPT_TRANSFERTEXT, tipo_ == kTransferenciaAscii ? 1L : 0L);
        ok = curl_easy_perform(curl_->h) == CURLE_OK;
    }
    if (!ok) {
        ui_.Mensaje("ERROR AL SUBIR EL ARCHIVO " + remoto, " ERROR", Icono::Critico,
                    Botones::Aceptar);
    }
    return ok;
}

void FTPCONECT::ObtenerArchivo(const std::string& remoto, const std::filesystem::path& local,
                               bool fallar_si_existe) {
    const auto temporal = std::filesystem::path(local.string() + ".tmp");
    bool ok = curl_ && SinSaltos(remoto) && !(fallar_si_existe && std::filesystem::exists(local));
    if (ok) {
        const Archivo archivo(std::fopen(temporal.c_str(), "wb"));
        ok = archivo != nullptr;
        if (ok) {
            Preparar(curl_->h, Url(actual_, remoto), usuario_, clave_, tls_);
            curl_easy_setopt(curl_->h, CURLOPT_WRITEFUNCTION, &EscribirArchivo);
            curl_easy_setopt(curl_->h, CURLOPT_WRITEDATA, archivo.get());
            curl_easy_setopt(curl_->h, CURLOPT_TRANSFERTEXT,
                             tipo_ == kTransferenciaAscii ? 1L : 0L);
            ok = curl_easy_perform(curl_->h) == CURLE_OK;
        }
    }
    std::error_code ec;
    if (ok) std::filesystem::rename(temporal, local, ec);
    if (!ok || ec) {
        std::filesystem::remove(temporal, ec);
        MostrarEstado("Error al intentar descargar el fichero: " + remoto);
        return;
    }
    MostrarEstado("Archivo descargado correctamente:");
}

Recepcion FTPCONECT::Recepcion_Ok(const std::string& nombre, const std::filesystem::path& carpeta) {
    Recepcion r;
    r.NombreArchivo = std::string(Trim(nombre));
    const auto local = carpeta / r.NombreArchivo;
    r.fechaCreacionArchivo = FechaModificacionArchivo(local);
    std::error_code ec;
    const auto tamanio = std::filesystem::file_size(local, ec);
    r.AnchoArchivoEnv = ec ? 0 : tamanio;
    if (const auto entradas = BuscarArchivos(nombre); entradas && !entradas->empty()) {
        r.FechaRecArchivo = (*entradas)[0].escritura;
        r.AnchoArchivoRec = (*entradas)[0].tamanio;
    }
    return r;
}

}  // namespace torv
