/*
 * Builds or updates ZIP packages through libzip without ever touching the real file until the end.
 * Each write copies or creates a Temporal file in the same folder and adds members with Agregar.
 * Cerrar then writes the archive out, reopens it with a consistency check and confirms every
 * member name and the comment. Only after that does Temporal::Colocar fsync the file and rename it
 * over the target. Any early return lets Temporal's destructor remove the partial file, and Zip's
 * deleter discard an archive that is still open.
 */
#include "declaration/ArchivoZip.h"

#include "base/Progreso.h"

#include <fcntl.h>
#include <unistd.h>
#include <zip.h>

#include <atomic>
#include <memory>

#include "base/Rutas.h"

namespace torv {
namespace {

namespace fs = std::filesystem;

// Discards (never writes) an archive still open when a step fails.
struct Descartar {
    // zip_discard frees the handle without writing any pending change to disk.
    void operator()(zip_t* za) const { zip_discard(za); }
};
using Zip = std::unique_ptr<zip_t, Descartar>;

std::string TextoError(int codigo) {
    zip_error_t error;
    zip_error_init_with_code(&error, codigo);
    std::string texto = zip_error_strerror(&error);
    zip_error_fini(&error);
    return texto;
}

ResultadoZip Falla(std::string error) {
    return {false, std::move(error)};
}

// libzip's reason for the last failure on `za`, led by the system's own in Spanish when the
// failure came from the system (a full disk, a denied write).
std::string Razon(zip_t* za) {
    zip_error_t* error = zip_get_error(za);
    std::string texto;
    if (zip_error_system_type(error) == ZIP_ET_SYS) {
        texto = RazonSistema(zip_error_code_system(error)) + " - ";
    }
    return texto + "libzip: " + zip_error_strerror(error);
}

// A temporary file in the archive's folder, removed unless it was renamed into place.
class Temporal {
public:
    explicit Temporal(const fs::path& archivo) {
        static std::atomic<unsigned> contador{0};
        std::string nombre = ".";
        nombre.append(archivo.filename().string()).append(".");
        nombre.append(std::to_string(++contador)).append(".");
        nombre.append(std::to_string(::getpid())).append(".tmp");
        ruta_ = archivo.parent_path() / nombre;
    }
    ~Temporal() {
        std::error_code ec;
        if (!colocado_) fs::remove(ruta_, ec);
    }
    Temporal(const Temporal&) = delete;
    Temporal& operator=(const Temporal&) = delete;

    const fs::path& ruta() const { return ruta_; }

    // Flushes the file to disk and renames it onto `archivo`.
    ResultadoZip Colocar(const fs::path& archivo) {
        // fsync runs before the rename, so the new name never points at content that has not yet
        // reached the disk.
        const int fd = ::open(ruta_.c_str(), O_RDONLY);
        if (fd < 0 || ::fsync(fd) != 0) {
            if (fd >= 0) ::close(fd);
            return Falla("no se pudo asegurar en disco " + ruta_.string());
        }
        ::close(fd);
        std::error_code ec;
        fs::rename(ruta_, archivo, ec);
        if (ec) return Falla("no se pudo renombrar " + ruta_.string() + ": " + ec.message());
        colocado_ = true;
        return {true, {}};
    }

private:
    fs::path ruta_;
    bool colocado_ = false;
};

Zip Abrir(const fs::path& archivo, int flags, std::string& error) {
    int codigo = 0;
    zip_t* za = zip_open(archivo.c_str(), flags, &codigo);
    if (za == nullptr) error = archivo.string() + ": " + TextoError(codigo);
    return Zip(za);
}

ResultadoZip Agregar(zip_t* za, const std::vector<fs::path>& miembros, std::string_view clave) {
    const std::string contrasena(clave);
    for (const auto& miembro : miembros) {
        // libzip reads the member file when the archive is closed, not here, so each member must
        // still exist when Cerrar runs.
        zip_source_t* fuente = zip_source_file(za, miembro.c_str(), 0, -1);
        if (fuente == nullptr) return Falla(miembro.string() + ": " + zip_strerror(za));
        const std::string nombre = miembro.filename().string();
        const zip_int64_t indice = zip_file_add(za, nombre.c_str(), fuente, ZIP_FL_OVERWRITE);
        if (indice < 0) {
            // libzip takes ownership of a source only when zip_file_add succeeds, so it is freed
            // here. After that the archive owns it.
            zip_source_free(fuente);
            return Falla(nombre + ": " + zip_strerror(za));
        }
        const auto i = static_cast<zip_uint64_t>(indice);
        // Compression and AES-256 encryption are set per member. An empty password leaves the
        // members unencrypted.
        if (zip_set_file_compression(za, i, ZIP_CM_DEFLATE, kNivelDeflate) != 0 ||
            (!contrasena.empty() &&
             zip_file_set_encryption(za, i, ZIP_EM_AES_256, contrasena.c_str()) != 0)) {
            return Falla(nombre + ": " + zip_strerror(za));
        }
    }
    return {true, {}};
}

// Writes the open archive out (discarding it on failure) and re-reads the result.
ResultadoZip Cerrar(Zip za, const fs::path& ruta, const std::vector<fs::path>& miembros,
                    const std::optional<std::string>& comentario) {
    // Compressing a large package takes seconds: the front end stays responsive and the user
    // may cancel, which libzip honours by abandoning the archive.
    bool cancelado = false;
    // libzip polls this callback while writing. It returns 0 to continue while LatidoMotor reports
    // true; otherwise it records the cancellation and returns 1 so libzip abandons the archive.
    zip_register_cancel_callback_with_state(
        za.get(),
        [](zip_t*, void* estado) {
            if (LatidoMotor()) return 0;
            *static_cast<bool*>(estado) = true;
            return 1;
        },
        nullptr, &cancelado);
    // A cancelled close throws Cancelado instead of returning an error. In either case the Zip
    // deleter discards the archive, which is still held.
    if (zip_close(za.get()) != 0) {
        if (cancelado) throw Cancelado{};
        return Falla(ruta.parent_path().string() + ": " + Razon(za.get()));
    }
    za.release();  // closed: nothing left to discard

    std::string error;
    // The reopen uses ZIP_CHECKCONS, so an archive that was written inconsistently fails here
    // before it can be renamed into place.
    const Zip leido = Abrir(ruta, ZIP_CHECKCONS | ZIP_RDONLY, error);
    if (!leido) return Falla(error);
    for (const auto& miembro : miembros) {
        if (zip_name_locate(leido.get(), miembro.filename().c_str(), 0) < 0) {
            return Falla(ruta.string() + ": falta " + miembro.filename().string());
        }
    }
    if (comentario) {
        int largo = 0;
        // ZIP_FL_ENC_RAW compares the stored bytes exactly, with no re-encoding.
        const char* texto = zip_get_archive_comment(leido.get(), &largo, ZIP_FL_ENC_RAW);
        if (texto == nullptr ||
            std::string_view(texto, static_cast<std::size_t>(largo)) != *comentario) {
            return Falla(ruta.string() + ": comentario no escrito");
        }
    }
    return {true, {}};
}

}  // namespace

ResultadoZip EscribirArchivoZip(const fs::path& archivo, const std::vector<fs::path>& miembros,
                                std::string_view clave) {
    // With no members there would be no archive to check, so the call is refused before any file
    // is created.
    if (miembros.empty()) return Falla(archivo.string() + ": sin miembros");
    Temporal temporal(archivo);
    std::string error;
    // ZIP_EXCL makes the open fail when a file with the temporary name already exists, rather than
    // reusing it.
    Zip za = Abrir(temporal.ruta(), ZIP_CREATE | ZIP_EXCL, error);
    if (!za) return Falla(error);
    if (auto r = Agregar(za.get(), miembros, clave); !r.ok) return r;
    if (auto r = Cerrar(std::move(za), temporal.ruta(), miembros, std::nullopt); !r.ok) return r;
    return temporal.Colocar(archivo);
}

ResultadoZip ActualizarArchivoZip(const fs::path& archivo, const std::vector<fs::path>& miembros,
                                  std::string_view clave,
                                  const std::optional<std::string>& comentario) {
    Temporal temporal(archivo);
    std::error_code ec;
    // The original archive is only read here. copy_options::none fails when the temporary file
    // exists, and every change below goes to the copy.
    fs::copy_file(archivo, temporal.ruta(), fs::copy_options::none, ec);
    if (ec) return Falla(archivo.string() + ": " + ec.message());
    std::string error;
    // ZIP_CHECKCONS refuses a damaged package before anything is added to it.
    Zip za = Abrir(temporal.ruta(), ZIP_CHECKCONS, error);
    if (!za) return Falla(error);
    if (auto r = Agregar(za.get(), miembros, clave); !r.ok) return r;
    if (comentario) {
        // A ZIP archive comment holds at most 65535 bytes, the limit of its 16-bit length field.
        if (comentario->size() > UINT16_MAX ||
            zip_set_archive_comment(za.get(), comentario->data(),
                                    static_cast<zip_uint16_t>(comentario->size())) != 0) {
            return Falla(archivo.string() + ": " + zip_strerror(za.get()));
        }
    }
    if (auto r = Cerrar(std::move(za), temporal.ruta(), miembros, comentario); !r.ok) return r;
    return temporal.Colocar(archivo);
}

std::optional<std::vector<std::string>> ListarArchivoZip(const fs::path& archivo) {
    std::string error;
    const Zip za = Abrir(archivo, ZIP_CHECKCONS | ZIP_RDONLY, error);
    if (!za) return std::nullopt;
    std::vector<std::string> nombres;
    const zip_int64_t cantidad = zip_get_num_entries(za.get(), 0);
    for (zip_int64_t i = 0; i < cantidad; ++i) {
        // Any unreadable entry name makes the whole listing nullopt, not a partial list.
        const char* nombre = zip_get_name(za.get(), static_cast<zip_uint64_t>(i), 0);
        if (nombre == nullptr) return std::nullopt;
        nombres.emplace_back(nombre);
    }
    return nombres;
}

}  // namespace torv
