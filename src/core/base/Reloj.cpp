/*
 * Chooses the source of the current moment: the system clock, or one fixed instant held in two
 * atomics that every thread reads.
 */
#include "base/Reloj.h"

#include <atomic>

namespace torv {
namespace {

std::atomic<bool> fijado{false};
std::atomic<Instante::rep> fijo{0};

}  // namespace

Instante Ahora() {
    if (fijado.load(std::memory_order_acquire)) {
        return Instante(Instante::duration(fijo.load(std::memory_order_relaxed)));
    }
    return std::chrono::system_clock::now();
}

void FijarReloj(std::optional<Instante> instante) {
    if (instante) fijo.store(instante->time_since_epoch().count(), std::memory_order_relaxed);
    // The flag is stored after the value with release ordering, so a reader that sees it set
    // through its acquire load also sees the stored instant.
    fijado.store(instante.has_value(), std::memory_order_release);
}

}  // namespace torv
