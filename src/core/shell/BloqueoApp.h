#pragma once
// One run per application folder: every order that writes into APP, and the desktop program
// for as long as it runs, holds an exclusive flock on APP/TORV.LCK. The kernel releases it when
// the holder ends, however it ends. Whoever takes the lock then removes the temporaries that
// dead processes left in APP and its working folders.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace torv {

struct TomaBloqueo;

class BloqueoApp {
public:
    // The lock file's name in APP.
    static constexpr const char* kArchivo = "TORV.LCK";

    // Takes the lock at once or refuses (never waits). On success the stale temporaries are
    // already removed.
    static TomaBloqueo Tomar(const std::filesystem::path& app);

    BloqueoApp(BloqueoApp&& otro) noexcept;
    BloqueoApp& operator=(BloqueoApp&& otro) noexcept;
    BloqueoApp(const BloqueoApp&) = delete;
    BloqueoApp& operator=(const BloqueoApp&) = delete;
    ~BloqueoApp();

private:
    explicit BloqueoApp(int fd) : fd_(fd) {}
    int fd_ = -1;
};

// The outcome of BloqueoApp::Tomar: the lock, or the refusal. `ocupada` is true when another
// process holds the lock (the desktop program says "EL PROGRAMA YA SE ESTA EJECUTANDO"); false
// when the lock file could not be opened (`mensaje` names it and the system's reason).
struct TomaBloqueo {
    std::optional<BloqueoApp> bloqueo;
    bool ocupada = false;
    std::string mensaje;
};

// Removes from APP and its working folders every temporary (see ProcesoDelTemporal) whose
// process is not running; those of this process and of live ones stay. Call it only under the
// lock. Returns the paths removed.
std::vector<std::filesystem::path> LimpiarTemporalesViejos(const std::filesystem::path& app);

}  // namespace torv
