#pragma once
// A read-only shared map of a table file that a shrinking file cannot kill. When another program
// cuts the file while it is mapped, touching a page past the new end raises SIGBUS; the handler
// puts a page of zeros in its place and marks the map as changed, so the reader sees the change
// at its next record boundary and stops with a clear error instead of a crash.

#include <atomic>
#include <cstddef>

namespace torv {

class MapaVigilado {
public:
    MapaVigilado() = default;
    ~MapaVigilado();
    MapaVigilado(const MapaVigilado&) = delete;
    MapaVigilado& operator=(const MapaVigilado&) = delete;

    // Maps `tamano` bytes of the open file `fd`; false when the system refuses.
    bool Mapear(int fd, std::size_t tamano);
    void Desmapear();

    const char* datos() const { return datos_; }
    // True once a page of the map was found past the end of the file.
    bool Cambio() const { return cambio_.load(std::memory_order_relaxed); }

private:
    const char* datos_ = nullptr;
    std::size_t tamano_ = 0;
    int ranura_ = -1;
    std::atomic<bool> cambio_{false};
};

}  // namespace torv
