/*
 * Takes the per-folder exclusive lock with open and flock, and keeps the descriptor inside
 * BloqueoApp. The destructor or a move assignment closes it, so the lock lasts exactly as long as
 * the object that owns it. After locking, Tomar sweeps APP and its working folders and removes
 * temporaries whose process is gone, as ProcesoDelTemporal reads a process number from a file
 * name.
 */
#include "shell/BloqueoApp.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "base/Rutas.h"
#include "shell/AppFolder.h"

namespace torv {
namespace {

namespace fs = std::filesystem;

bool ProcesoVivo(long pid) {
    if (pid <= 0) return false;
    if (pid == static_cast<long>(::getpid())) return true;
    // Signal 0 sends nothing and only tests the process. EPERM means the process exists under
    // another user, so it counts as alive; this process counts as alive too, so its own
    // temporaries stay.
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

void LimpiarCarpeta(const fs::path& carpeta, std::vector<fs::path>& borrados) {
    std::error_code ec;
    // A folder that is missing or cannot be listed is skipped silently, and a listing error ends
    // the loop.
    for (fs::directory_iterator it(carpeta, ec), fin; !ec && it != fin; it.increment(ec)) {
        const auto pid = ProcesoDelTemporal(it->path().filename().string());
        // Names that carry no process number are never touched.
        if (!pid || ProcesoVivo(*pid)) continue;
        std::error_code borrado;
        // remove_all also empties directories. A path is recorded only when something was removed
        // without error.
        if (fs::remove_all(it->path(), borrado) > 0 && !borrado) borrados.push_back(it->path());
    }
}

}  // namespace

TomaBloqueo BloqueoApp::Tomar(const fs::path& app) {
    TomaBloqueo toma;
    const fs::path ruta = app / kArchivo;
    // O_NOFOLLOW refuses a symbolic link at the lock path, a new file gets mode 0600, and
    // O_CLOEXEC keeps child programs from inheriting the descriptor.
    int fd = ::open(ruta.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    // errno is saved because the second open may overwrite it.
    const int error_apertura = errno;
    if (fd < 0 && (error_apertura == EACCES || error_apertura == EROFS)) {
        // An existing lock file in a folder we may not write: a read-only descriptor locks too.
        fd = ::open(ruta.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    }
    if (fd < 0) {
        toma.mensaje =
            MensajeFalloArchivo("ABRIR EL ARCHIVO DE BLOQUEO", ruta,
                                std::error_code(error_apertura, std::generic_category()));
        return toma;
    }
    // LOCK_NB makes a held lock fail at once with EWOULDBLOCK; an interrupted call is retried.
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        const int error = errno;
        ::close(fd);
        if (error == EWOULDBLOCK) {
            toma.ocupada = true;
            toma.mensaje = "OTRA ORDEN ESTA TRABAJANDO EN LA CARPETA '" + app.string() +
                           "'.\rESPERE A QUE TERMINE Y VUELVA A INTENTAR.";
        } else {
            toma.mensaje = MensajeFalloArchivo("BLOQUEAR", ruta,
                                               std::error_code(error, std::generic_category()));
        }
        return toma;
    }
    // The object now owns the descriptor, and the sweep runs while the lock is held.
    toma.bloqueo = BloqueoApp(fd);
    LimpiarTemporalesViejos(app);
    return toma;
}

// The source is left at -1, so its destructor closes nothing.
BloqueoApp::BloqueoApp(BloqueoApp&& otro) noexcept : fd_(std::exchange(otro.fd_, -1)) {}

BloqueoApp& BloqueoApp::operator=(BloqueoApp&& otro) noexcept {
    if (this != &otro) {
        // Closing the old descriptor releases the lock it held.
        if (fd_ >= 0) ::close(fd_);
        fd_ = std::exchange(otro.fd_, -1);
    }
    return *this;
}

BloqueoApp::~BloqueoApp() {
    if (fd_ >= 0) ::close(fd_);
}

std::vector<fs::path> LimpiarTemporalesViejos(const fs::path& app) {
    std::vector<fs::path> borrados;
    LimpiarCarpeta(app, borrados);
    for (const auto& carpeta : kCarpetasTrabajo) LimpiarCarpeta(app / carpeta, borrados);
    return borrados;
}

}  // namespace torv
