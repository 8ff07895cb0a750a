/*
 * Drives an FTP session through one ConexionFtp. ConectarFtp opens it and records the entry
 * folder; the class then tracks the current folder itself in actual_, and Url builds an absolute
 * URL for every operation. Listings try MLSD, remember whether it works and fall back to LIST,
 * while single commands go as libcurl quote commands. SubirArchivo sends a file under a random
 * temporary name, checks the size the server reports and renames it, deleting the temporary on any
 * failure. Recepcion_Ok later reads the server's size and time for a receipt, and results reach
 * the user through the Interaccion front end.
 */
#include "transfer/FtpConect.h"

#include <curl/curl.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <random>

#include "base/Interaccion.h"
#include "base/Reloj.h"
#include "base/Text.h"
#include "tables/Comodin.h"

namespace torv {
namespace {

// Suffix of every upload's temporary name. EsNombreTemporal tests for it, so BuscarArchivos never
// shows an unfinished upload.
constexpr const char* kExtensionTemporal = ".TORVTMP";

// Listing callback: appends every byte of the server's reply to the std::string passed as write
// data.
std::size_t AgregarTexto(char* datos, std::size_t tam, std::size_t n, void* destino) {
    static_cast<std::string*>(destino)->append(datos, tam * n);
    return tam * n;
}

// Download callback. fwrite returns whole items, which are multiplied back into bytes. A short
// write hands libcurl fewer bytes than offered, and libcurl stops the transfer with a write error.
std::size_t EscribirArchivo(char* datos, std::size_t tam, std::size_t n, void* destino) {
    return std::fwrite(datos, tam, n, static_cast<std::FILE*>(destino)) * tam;
}

// Deleter for Archivo. unique_ptr never calls it on a null pointer, so fclose only sees opened
// files.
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

// A CR or LF would end an FTP command early and send the rest to the server as another command.
// Paths and commands that carry one are refused before anything is sent.
bool SinSaltos(const std::string& t) {
    return t.find_first_of("\r\n") == std::string::npos;
}

// Splits a time_t into a UTC FechaHora. Without con_hora the time of day is zero: 13:05 UTC on the
// 5th gives the 5th at 00:00:00.
FechaHora Utc(std::time_t t, bool con_hora) {
    std::tm tm{};
    gmtime_r(&t, &tm);
    if (!con_hora) return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, 0, 0, 0};
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

// Today's UTC date at midnight, handed to LeerListado with each listing.
FechaHora HoyUtc() {
    return Utc(std::chrono::system_clock::to_time_t(Ahora()), false);
}

// Removes empty and "." segments and resolves "..", keeping a leading "/".
std::string Normalizar(const std::string& ruta) {
    std::vector<std::string> partes;
    std::size_t i = 0;
    // Looping up to i == size handles the last segment, and clamping npos to the size ends that
    // segment there. "/a/./b/../c/" splits into "", "a", ".", "b", "..", "c", "" and gives "/a/c".
    // A ".." at the root is dropped, so "/../x" gives "/x", and an empty path gives "/". The
    // result always starts with "/".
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

// Upload progress to the front end, at most about twenty times a second; a false answer
// aborts the transfer.
struct Avance {
    // ultimo starts at -1 and momento at the clock's epoch, so the first report is never held
    // back. total is the file size, set by SubirArchivo.
    Interaccion* ui = nullptr;
    std::int64_t total = 0;
    std::int64_t ultimo = -1;
    std::chrono::steady_clock::time_point momento{};
    bool cancelado = false;
};

// Progress callback for libcurl. The last byte is always reported once. Otherwise a call less than
// 50 ms after the previous report is skipped, and an unchanged count is repeated at most every 250
// ms. Returning 1 makes libcurl abort the upload, and cancelado lets SubirArchivo tell this apart
// from a network failure.
int InformarAvance(void* datos, curl_off_t, curl_off_t, curl_off_t, curl_off_t enviados) {
    auto& a = *static_cast<Avance*>(datos);
    const auto ahora = std::chrono::steady_clock::now();
    const bool final = enviados == a.total && a.ultimo != a.total;
    if (!final && ahora - a.momento < std::chrono::milliseconds(50)) return 0;
    if (!final && enviados == a.ultimo && ahora - a.momento < std::chrono::milliseconds(250)) {
        return 0;
    }
    a.momento = ahora;
    a.ultimo = enviados;
    // ui must point at the front end before the first call.
    if (!a.ui->ProgresoTransferencia(enviados, a.total)) {
        a.cancelado = true;
        return 1;
    }
    return 0;
}

}  // namespace

// Appends eight hex digits from std::random_device and the suffix: "DATOS.ZIP" becomes
// "DATOS.ZIP.<8 hex digits>.TORVTMP". This makes it unlikely that two uploads of one name share a
// temporary.
std::string NombreTemporal(const std::string& remoto) {
    std::random_device azar;
    char marca[16];
    std::snprintf(marca, sizeof marca, "%08x", static_cast<unsigned>(azar()));
    return remoto + "." + marca + kExtensionTemporal;
}

// Case-sensitive suffix test. The name needs at least one character before the suffix, so
// ".TORVTMP" alone does not count.
bool EsNombreTemporal(const std::string& nombre) {
    const std::string ext = kExtensionTemporal;
    return nombre.size() > ext.size() &&
           nombre.compare(nombre.size() - ext.size(), ext.size(), ext) == 0;
}

FTPCONECT::FTPCONECT(Interaccion& ui, int puerto, SeguridadFtp seguridad)
    : ui_(ui), puerto_(puerto), seguridad_(std::move(seguridad)) {}

FTPCONECT::~FTPCONECT() = default;

// Exceptions from the front end are swallowed, so a status line can never interrupt a transfer or
// a cleanup step.
void FTPCONECT::MostrarEstado(const std::string& linea) const {
    try {
        ui_.EstadoTransferencia(linea);
    } catch (...) {
        // A display that cannot take the line drops it.
    }
}

// Relative paths are taken from actual_. With actual_ "/ENVIOS", "../X" gives "/X" and "SUB" gives
// "/ENVIOS/SUB".
std::string FTPCONECT::Absoluta(const std::string& ruta) const {
    if (!ruta.empty() && ruta.front() == '/') return Normalizar(ruta);
    return Normalizar(actual_ + "/" + ruta);
}

std::string FTPCONECT::Url(const std::string& carpeta, const std::string& archivo) const {
    // "%2F" makes the first folder absolute; SINGLECWD sends the whole folder in one CWD.
    std::string url = curl_->Base() + "%2F";
    const std::string ruta = Normalizar(carpeta);
    // Each folder segment is escaped on its own and followed by "/". Folder "/A B/C" with file
    // "x.zip" gives Base() + "%2FA%20B/C/x.zip".
    std::size_t i = 1;
    while (i < ruta.size()) {
        const auto fin = std::min(ruta.find('/', i), ruta.size());
        url += curl_->Escapar(ruta.substr(i, fin - i)) + "/";
        i = fin + 1;
    }
    // The root has no segments, so it becomes "%2F/", which still ends in "/" like every other
    // folder path.
    if (ruta == "/") url += "/";
    // An empty archivo leaves a folder URL.
    if (!archivo.empty()) url += curl_->Escapar(archivo);
    return url;
}

// Every call builds a new ConexionFtp and drops any previous one. The first request is a body-less
// request on the root URL, which makes libcurl connect and log in without transferring anything.
bool FTPCONECT::ConectarFtp() {
    if (servidor_.empty() || usuario_.empty() || clave_.empty()) {
        ui_.Mensaje(
            "No se puede conectar. Verifique el Nombre de usuario,"
            "El nombre del Servidor y la contraseña que estén establecidas",
            kTituloPrograma, Icono::Critico, Botones::Aceptar);
        return false;
    }
    MostrarEstado("...Intentando conectar a: " + servidor_);
    curl_ = std::make_unique<ConexionFtp>(servidor_, puerto_, usuario_, clave_, seguridad_);
    if (!curl_->Valida()) {
        curl_.reset();
        ui_.Mensaje("Error en la conexión a internet, compruebe la conexión", " ERROR",
                    Icono::Critico, Botones::Aceptar);
        return false;
    }
    // A server name with characters outside ServidorValido's set never reaches libcurl. It fails
    // as a malformed URL, for which MotivoConexion has no reason, so the generic message shows.
    CURLcode codigo = CURLE_URL_MALFORMAT;
    if (ServidorValido(servidor_)) {
        curl_->Preparar(curl_->Base());
        curl_easy_setopt(curl_->h(), CURLOPT_NOBODY, 1L);
        codigo = curl_->Ejecutar();
    }
    if (codigo != CURLE_OK) {
        // The reason is read before curl_.reset() because VerificacionCertificado needs the
        // handle. Afterwards no connection remains, and other members see a null curl_.
        const std::string motivo =
            MotivoConexion(codigo, curl_->VerificacionCertificado(), servidor_, seguridad_);
        curl_.reset();
        if (!motivo.empty()) MostrarEstado(motivo);
        ui_.Mensaje(
            motivo.empty() ? "Compruebe los datos del servidor Ftp sin son correctos" : motivo,
            " ERROR", Icono::Critico, Botones::Aceptar);
        return false;
    }
    char* entrada = nullptr;
    // The folder the server put the login in becomes actual_, the base of every relative path.
    // libcurl gives null when it does not know that folder.
    curl_easy_getinfo(curl_->h(), CURLINFO_FTP_ENTRY_PATH, &entrada);
    actual_ = Normalizar(entrada != nullptr ? entrada : "/");
    // VersionTls is non-empty only when Depurar saw a handshake on this connection.
    if (!curl_->VersionTls().empty()) {
        MostrarEstado("Conexión cifrada con " + curl_->VersionTls());
    } else {
        MostrarEstado(seguridad_.tls == FtpTls::No
                          ? "Conexión sin cifrar: TORV.INI no pide TLS (tls = no)"
                          : "Conexión sin cifrar: el servidor no ofrece TLS");
    }
    MostrarEstado("Conectado a: " + servidor_);
    return true;
}

// Without a connection only the error box shows. Otherwise the handle is freed, which closes the
// connection, and ocupado_ is cleared.
void FTPCONECT::Desconectar() {
    if (!curl_) {
        ui_.Mensaje("Error al desconectar", kTituloPrograma, Icono::Ninguno, Botones::Aceptar);
        return;
    }
    curl_.reset();
    MostrarEstado("Desconectado del Servidor");
    ui_.Mensaje("Desconectado del Servidor", kTituloPrograma, Icono::Ninguno, Botones::Aceptar);
    ocupado_ = {};
}

// The target is probed with a body-less request on its folder URL, and actual_ changes only when
// that succeeds. Any failure shows a message box, including no connection or a path with a line
// break.
bool FTPCONECT::CambiarD(const std::string& ruta) {
    const std::string destino = Absoluta(ruta);
    bool ok = curl_ && SinSaltos(destino);
    if (ok) {
        curl_->Preparar(Url(destino));
        curl_easy_setopt(curl_->h(), CURLOPT_NOBODY, 1L);
        ok = curl_->Ejecutar() == CURLE_OK;
    }
    if (!ok) {
        ui_.Mensaje("Error al cambiar de Carpeta", kTituloPrograma, Icono::Ninguno,
                    Botones::Aceptar);
        return false;
    }
    actual_ = destino;
    return true;
}

// Folder navigation from a list entry. "../Subir un nivel" goes to the parent and is ignored at
// the root; any other entry is taken as a child of actual_. ocupado_, when set, is called before
// the server is asked. A failure only writes a status line and leaves actual_ as it was.
void FTPCONECT::CambiarDirectorio(const std::string& entrada) {
    const std::string arriba = "../Subir un nivel";
    if (actual_ == "/" && entrada == arriba) return;
    if (ocupado_) ocupado_();
    const bool subir = entrada == arriba;
    // The parent is the text up to and including the last "/". "/A/B" gives "/A/", normalized to
    // "/A"; "/A" gives "/".
    const std::string destino =
        subir ? actual_.substr(0, actual_.rfind('/') + 1) : actual_ + "/" + entrada;
    const std::string absoluta = Absoluta(destino);
    bool ok = curl_ && SinSaltos(absoluta);
    if (ok) {
        curl_->Preparar(Url(absoluta));
        curl_easy_setopt(curl_->h(), CURLOPT_NOBODY, 1L);
        ok = curl_->Ejecutar() == CURLE_OK;
    }
    if (ok) {
        actual_ = absoluta;
    } else {
        MostrarEstado(subir ? "Error al cambiar de directorio." : "Error al cambiar de directorio");
    }
}

// Needs a live curl_, which BuscarArchivos checks. The command replaces the one libcurl would send
// on the folder URL, and the whole reply comes back as one text. An empty folder gives an empty
// text, and a failure gives nullopt.
std::optional<std::string> FTPCONECT::Listar(const std::string& comando) {
    std::string texto;
    curl_->Preparar(Url(actual_));
    curl_easy_setopt(curl_->h(), CURLOPT_CUSTOMREQUEST, comando.c_str());
    curl_easy_setopt(curl_->h(), CURLOPT_WRITEFUNCTION, &AgregarTexto);
    curl_easy_setopt(curl_->h(), CURLOPT_WRITEDATA, &texto);
    if (curl_->Ejecutar() != CURLE_OK) return std::nullopt;
    return texto;
}

std::optional<std::vector<EntradaFtp>> FTPCONECT::BuscarArchivos(const std::string& patron) {
    if (!curl_) return std::nullopt;
    std::optional<std::string> texto;
    // mlsd_ holds what is known of the server: 1 means MLSD works, 0 means only LIST, and any
    // other value means not yet known. Unless it is 0, MLSD is tried first. LIST is tried when
    // MLSD failed without being known to work, and a LIST success sets mlsd_ to 0.
    bool mlsd = mlsd_ != 0;
    if (mlsd) texto = Listar("MLSD");
    if (!texto && mlsd_ == 1) return std::nullopt;  // a known MLSD that failed: no LIST guess
    if (!texto) {
        texto = Listar("LIST");
        if (!texto) return std::nullopt;
        mlsd = false;
        mlsd_ = 0;
    } else {
        mlsd_ = 1;
    }
    // Remembers which form the latest listing had, for Recepcion_Ok.
    ultimo_mlsd_ = mlsd;
    std::vector<EntradaFtp> out;
    for (auto& e : LeerListado(*texto, mlsd, HoyUtc())) {
        // Temporary upload names are hidden, and the remaining names must match the wildcard
        // pattern.
        if (!EsNombreTemporal(e.nombre) && CoincideComodin(e.nombre, patron)) {
            out.push_back(std::move(e));
        }
    }
    return out;
}

// With NOBODY and FILETIME on a file URL, libcurl asks for the file's size and modification time
// without downloading it. No size means no entry. A missing time leaves escritura at the default
// FechaHora.
std::optional<EntradaFtp> FTPCONECT::Consultar(const std::string& nombre) {
    if (!curl_ || !SinSaltos(nombre)) return std::nullopt;
    curl_->Preparar(Url(actual_, nombre));
    curl_easy_setopt(curl_->h(), CURLOPT_NOBODY, 1L);
    curl_easy_setopt(curl_->h(), CURLOPT_FILETIME, 1L);
    if (curl_->Ejecutar() != CURLE_OK) return std::nullopt;
    curl_off_t tamanio = -1;
    curl_off_t hora = -1;
    curl_easy_getinfo(curl_->h(), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &tamanio);
    curl_easy_getinfo(curl_->h(), CURLINFO_FILETIME_T, &hora);
    if (tamanio < 0) return std::nullopt;
    EntradaFtp e;
    e.nombre = nombre;
    e.tamanio = static_cast<std::uint64_t>(tamanio);
    if (hora >= 0) e.escritura = Utc(static_cast<std::time_t>(hora), true);
    return e;
}

// Enters kCarpetaVersion, lists its "*.REF" files and accepts when the first one's name begins
// with esperado. It returns to kCarpetaEnviados whatever the result, and shows the version error
// box when the check fails.
bool FTPCONECT::VersionActualOk(const std::string& esperado) {
    MostrarEstado("Verificando la versión del programa en " + std::string(kCarpetaVersion));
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
    MostrarEstado("Buscando envíos similares en " + std::string(kCarpetaEnviados) + " y " +
                  kCarpetaProcesados);
    const std::string patron = CharSubstr(nombre, 0, 6) + "_????_" + CharSubstr(nombre, 12);
    const std::size_t largo = CharCount(nombre);
    std::string listado;
    const char* etiquetas[] = {"Enviados :", "Procesados :"};
    // The first pass searches the current folder and the second kCarpetaProcesados. Each entry
    // found is listed cut to the name's length, with its date in the regional format.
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
    // True when nothing similar was found or the user accepts sending anyway. The session ends in
    // kCarpetaEnviados either way.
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

// Sends FTP commands as libcurl quote commands on a body-less request for actual_'s folder, and
// any failing command makes Ejecutar fail. A command with a line break refuses the whole batch
// before anything is sent. The list is freed on return, after Ejecutar, and Preparar's reset
// clears libcurl's pointer to it before the next operation.
bool FTPCONECT::Comandos(const std::vector<std::string>& comandos) {
    if (!curl_) return false;
    std::unique_ptr<curl_slist, LiberarLista> lista;
    for (const auto& c : comandos) {
        if (!SinSaltos(c)) return false;
        lista.reset(curl_slist_append(lista.release(), c.c_str()));
    }
    curl_->Preparar(Url(actual_));
    curl_easy_setopt(curl_->h(), CURLOPT_NOBODY, 1L);
    curl_easy_setopt(curl_->h(), CURLOPT_QUOTE, lista.get());
    return curl_->Ejecutar() == CURLE_OK;
}

// Each of these commands sends an absolute path, so the result does not depend on the folder the
// server is in. A failure writes a status line only.
void FTPCONECT::CrearDirectorio(const std::string& ruta) {
    if (!Comandos({"MKD " + Absoluta(ruta)})) {
        MostrarEstado("Error al crear el directorio, compruebe el nombre que sea válido");
    }
}

void FTPCONECT::RenombrarArchivo(const std::string& viejo, const std::string& nuevo) {
    // RNFR and RNTO go in one batch, so the rename is done in a single request.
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

bool FTPCONECT::EliminarTemporal(const std::string& temporal) {
    // A failed transfer may have closed the connection; the next command opens a new one.
    bool ok = Comandos({"DELE " + Absoluta(temporal)});
    if (!ok && curl_) {
        // Nothing to delete counts as deleted.
        curl_->Preparar(Url(actual_, temporal));
        curl_easy_setopt(curl_->h(), CURLOPT_NOBODY, 1L);
        // Only a probe of the temporary that answers file-not-found is taken as deleted.
        ok = curl_->Ejecutar() == CURLE_REMOTE_FILE_NOT_FOUND;
    }
    MostrarEstado(ok ? "Eliminado del servidor el archivo temporal " + temporal
                     : "No se pudo eliminar del servidor el archivo temporal " + temporal);
    return ok;
}

// Writes a status line with the reason, then shows an error box saying whether the partial copy
// was removed; \r separates its lines.
void FTPCONECT::FalloSubida(const std::string& remoto, const std::string& motivo,
                            bool temporal_borrado, const std::string& temporal) {
    MostrarEstado(motivo);
    ui_.Mensaje(
        "ERROR AL SUBIR EL ARCHIVO " + remoto + "\r" + motivo + "\r" +
            (temporal_borrado ? "LA COPIA INCOMPLETA FUE ELIMINADA DEL SERVIDOR"
                              : "NO SE PUDO ELIMINAR DEL SERVIDOR LA COPIA INCOMPLETA " + temporal),
        " ERROR", Icono::Critico, Botones::Aceptar);
}

// Upload order: send under a temporary name, check the size the server reports, then rename to the
// final name. Every failure after the send deletes the temporary and shows why. cancelada_ tells
// the caller afterwards whether the user stopped the upload.
bool FTPCONECT::SubirArchivo(const std::filesystem::path& local, const std::string& remoto) {
    cancelada_ = false;
    std::error_code ec;
    const auto tamanio = std::filesystem::file_size(local, ec);
    // A size error leaves the file unopened, so the checks below treat it as unreadable.
    const Archivo archivo(ec ? nullptr : std::fopen(local.c_str(), "rb"));
    if (!curl_ || !archivo || !SinSaltos(remoto)) {
        // The status line blames the local file only when that file could not be opened.
        MostrarEstado(archivo ? "No hay conexión con el servidor"
                              : "No se pudo leer el archivo local " + local.string());
        ui_.Mensaje("ERROR AL SUBIR EL ARCHIVO " + remoto, " ERROR", Icono::Critico,
                    Botones::Aceptar);
        return false;
    }
    const std::string temporal = NombreTemporal(remoto);
    MostrarEstado("Enviando " + remoto + " (" + std::to_string(tamanio) + " bytes) como " +
                  temporal);
    Avance avance{&ui_, static_cast<std::int64_t>(tamanio)};
    curl_->Preparar(Url(actual_, temporal));
    curl_easy_setopt(curl_->h(), CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(curl_->h(), CURLOPT_READDATA, archivo.get());
    curl_easy_setopt(curl_->h(), CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(tamanio));
    // tipo_ picks FTP text mode for kTransferenciaAscii and binary mode otherwise.
    curl_easy_setopt(curl_->h(), CURLOPT_TRANSFERTEXT, tipo_ == kTransferenciaAscii ? 1L : 0L);
    curl_easy_setopt(curl_->h(), CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl_->h(), CURLOPT_XFERINFOFUNCTION, &InformarAvance);
    curl_easy_setopt(curl_->h(), CURLOPT_XFERINFODATA, &avance);
    const CURLcode codigo = curl_->Ejecutar();

    // Checked first because an abort from InformarAvance also gives Ejecutar an error code, which
    // would otherwise be reported as a network failure.
    if (avance.cancelado) {
        cancelada_ = true;
        MostrarEstado("Envío cancelado por el usuario");
        const bool borrado = EliminarTemporal(temporal);
        ui_.Mensaje(
            "ENVIO CANCELADO. EL ARCHIVO " + remoto + " NO FUE TRANSFERIDO\r" +
                (borrado ? "NO QUEDA NINGUNA COPIA EN EL SERVIDOR"
                         : "NO SE PUDO ELIMINAR DEL SERVIDOR LA COPIA INCOMPLETA " + temporal) +
                "\rNO SE GENERA CONSTANCIA DE RECEPCION",
            " ATENCION", Icono::Exclamacion, Botones::Aceptar);
        return false;
    }
    if (codigo != CURLE_OK) {
        const bool borrado = EliminarTemporal(temporal);
        // MotivoSubida maps the libcurl code to the reason shown.
        FalloSubida(remoto, MotivoSubida(codigo), borrado, temporal);
        return false;
    }
    // Only a complete copy takes the package's name (a text transfer may change line ends).
    const auto recibido = Consultar(temporal);
    // The copy is rejected when the server gives no size, or in binary mode when the size differs
    // from the local one. For example, 1000 bytes sent and 998 reported gives "EL SERVIDOR RECIBIO
    // 998 DE 1000 BYTES".
    if (!recibido || (tipo_ != kTransferenciaAscii && recibido->tamanio != tamanio)) {
        const std::string motivo = recibido ? "EL SERVIDOR RECIBIO " +
                                                  std::to_string(recibido->tamanio) + " DE " +
                                                  std::to_string(tamanio) + " BYTES"
                                            : "EL SERVIDOR NO INFORMA EL TAMAÑO RECIBIDO";
        const bool borrado = EliminarTemporal(temporal);
        FalloSubida(remoto, motivo, borrado, temporal);
        return false;
    }
    MostrarEstado("Recibido completo en el servidor: " + std::to_string(tamanio) + " bytes");
    // The final name is given only after the size check has passed.
    if (!Comandos({"RNFR " + Absoluta(temporal), "RNTO " + Absoluta(remoto)})) {
        const bool borrado = EliminarTemporal(temporal);
        FalloSubida(remoto, "EL SERVIDOR NO PERMITIO DAR AL ARCHIVO SU NOMBRE DEFINITIVO", borrado,
                    temporal);
        return false;
    }
    MostrarEstado("Renombrado " + temporal + " a " + remoto);
    return true;
}

void FTPCONECT::ObtenerArchivo(const std::string& remoto, const std::filesystem::path& local,
                               bool fallar_si_existe) {
    // Downloads into local + ".tmp" and renames on success, so local never holds a partial file;
    // the temporary is removed on any failure.
    const auto temporal = std::filesystem::path(local.string() + ".tmp");
    // With fallar_si_existe, an existing local file refuses the download before anything is
    // opened.
    bool ok = curl_ && SinSaltos(remoto) && !(fallar_si_existe && std::filesystem::exists(local));
    if (ok) {
        // The file closes at the end of this block, which flushes it before the rename below.
        const Archivo archivo(std::fopen(temporal.c_str(), "wb"));
        ok = archivo != nullptr;
        if (ok) {
            curl_->Preparar(Url(actual_, remoto));
            curl_easy_setopt(curl_->h(), CURLOPT_WRITEFUNCTION, &EscribirArchivo);
            curl_easy_setopt(curl_->h(), CURLOPT_WRITEDATA, archivo.get());
            curl_easy_setopt(curl_->h(), CURLOPT_TRANSFERTEXT,
                             tipo_ == kTransferenciaAscii ? 1L : 0L);
            ok = curl_->Ejecutar() == CURLE_OK;
        }
    }
    std::error_code ec;
    // std::filesystem::rename replaces an existing local file. A rename error also leads to
    // removing the temporary.
    if (ok) std::filesystem::rename(temporal, local, ec);
    if (!ok || ec) {
        std::filesystem::remove(temporal, ec);
        MostrarEstado("Error al intentar descargar el fichero: " + remoto);
        return;
    }
    MostrarEstado("Archivo descargado correctamente:");
}

// Gathers a receipt: the local file's date and size (0 when the size cannot be read), then the
// server's size and time for the name in the current folder.
Recepcion FTPCONECT::Recepcion_Ok(const std::string& nombre, const std::filesystem::path& carpeta) {
    Recepcion r;
    r.NombreArchivo = std::string(Trim(nombre));
    const auto local = carpeta / r.NombreArchivo;
    r.fechaCreacionArchivo = FechaModificacionArchivo(local);
    std::error_code ec;
    const auto tamanio = std::filesystem::file_size(local, ec);
    r.AnchoArchivoEnv = ec ? 0 : tamanio;

    MostrarEstado("Verificando el archivo recibido por el servidor");
    // A failed listing is retried once before falling back to SIZE and MDTM.
    auto entradas = BuscarArchivos(r.NombreArchivo);
    if (!entradas) {
        MostrarEstado("El listado del servidor falló; se intenta otra vez");
        entradas = BuscarArchivos(r.NombreArchivo);
    }
    std::optional<EntradaFtp> entrada;
    if (entradas && !entradas->empty()) entrada = (*entradas)[0];
    // A LIST line has no seconds and a failed listing has nothing: the server's SIZE and MDTM
    // on the control connection decide.
    if (!entrada || !ultimo_mlsd_) {
        if (!entradas) MostrarEstado("Sin listado: tamaño y fecha según SIZE y MDTM del servidor");
        if (const auto consulta = Consultar(r.NombreArchivo)) {
            // Consultar leaves escritura at the default FechaHora when the server gave no time. In
            // that case a listing entry keeps its own date and takes only the server's size;
            // otherwise the SIZE and MDTM result replaces the entry.
            const bool con_hora = consulta->escritura != FechaHora{};
            if (entrada && !con_hora) {
                entrada->tamanio = consulta->tamanio;
            } else {
                entrada = consulta;
            }
        }
    }
    // With neither a listing entry nor an answer from Consultar, the receipt's server fields keep
    // their defaults.
    if (entrada) {
        r.FechaRecArchivo = entrada->escritura;
        r.AnchoArchivoRec = entrada->tamanio;
        MostrarEstado("El servidor tiene " + r.NombreArchivo + ": " +
                      std::to_string(r.AnchoArchivoRec) + " bytes");
    } else {
        MostrarEstado("El servidor no tiene " + r.NombreArchivo);
    }
    return r;
}

}  // namespace torv
