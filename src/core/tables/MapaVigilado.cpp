/*
 * Keeps a process-wide table of up to 512 mapped ranges and a SIGBUS handler that consults it.
 * Mapear maps the file, installs the handler once and registers the range in a free slot under
 * ranuras_mutex. Desmapear frees the slot before unmapping. When a fault lands inside a registered
 * range, the handler swaps the faulting page for an anonymous page of zeros and sets the owner's
 * cambio_ flag. Any other SIGBUS goes to the handler that was installed before, or else to the
 * default action.
 */
#include "tables/MapaVigilado.h"

#include <signal.h>
#include <sys/mman.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <mutex>

namespace torv {
namespace {

// The maps the SIGBUS handler knows. A slot is free while `fin` is 0; the handler only reads.
struct Ranura {
    std::atomic<std::uintptr_t> inicio{0};
    std::atomic<std::uintptr_t> fin{0};
    std::atomic<std::atomic<bool>*> cambio{nullptr};
};
std::array<Ranura, 512> ranuras;
std::mutex ranuras_mutex;
struct sigaction anterior {};

// Runs in signal context, so it takes no lock and reads slots only through atomics; acquiring fin
// pairs with the release store in Mapear, so inicio and cambio are visible once fin is.
extern "C" void AlSigbus(int senal, siginfo_t* info, void* contexto) {
    const auto direccion = reinterpret_cast<std::uintptr_t>(info->si_addr);
    for (Ranura& r : ranuras) {
        const std::uintptr_t fin = r.fin.load(std::memory_order_acquire);
        if (fin == 0 || direccion < r.inicio.load(std::memory_order_relaxed) || direccion >= fin) {
            continue;
        }
        const auto pagina = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
        // Rounds down to the start of the page: with 4096-byte pages, address 0x10003 gives
        // 0x10000.
        void* base = reinterpret_cast<void*>(direccion & ~(pagina - 1));
        if (mmap(base, pagina, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0) !=
            MAP_FAILED) {
            if (auto* c = r.cambio.load(std::memory_order_relaxed)) c->store(true);
            return;
        }
        // The page could not be replaced, so the fault is passed on as if it came from outside
        // these maps.
        break;
    }
    // Not one of ours: what was there before decides.
    if (anterior.sa_flags & SA_SIGINFO) {
        if (anterior.sa_sigaction != nullptr) return anterior.sa_sigaction(senal, info, contexto);
    } else if (anterior.sa_handler != SIG_DFL && anterior.sa_handler != SIG_IGN) {
        return anterior.sa_handler(senal);
    }
    // SA_NODEFER leaves SIGBUS unblocked inside this handler, so this re-raise takes the default
    // action at once.
    signal(SIGBUS, SIG_DFL);
    raise(SIGBUS);
}

void InstalarManejador() {
    static std::once_flag una_vez;
    std::call_once(una_vez, [] {
        struct sigaction accion {};
        accion.sa_sigaction = AlSigbus;
        accion.sa_flags = SA_SIGINFO | SA_NODEFER;
        sigemptyset(&accion.sa_mask);
        sigaction(SIGBUS, &accion, &anterior);
    });
}

}  // namespace

MapaVigilado::~MapaVigilado() {
    Desmapear();
}

bool MapaVigilado::Mapear(int fd, std::size_t tamano) {
    Desmapear();
    void* p = ::mmap(nullptr, tamano, PROT_READ, MAP_SHARED, fd, 0);
    if (p == MAP_FAILED) return false;
    datos_ = static_cast<const char*>(p);
    tamano_ = tamano;
    cambio_.store(false);
    InstalarManejador();
    const std::lock_guard<std::mutex> cerrojo(ranuras_mutex);
    for (std::size_t i = 0; i < ranuras.size(); ++i) {
        if (ranuras[i].fin.load() != 0) continue;
        ranuras[i].cambio.store(&cambio_);
        ranuras[i].inicio.store(reinterpret_cast<std::uintptr_t>(datos_));
        ranuras[i].fin.store(reinterpret_cast<std::uintptr_t>(datos_) + tamano_,
                             std::memory_order_release);
        ranura_ = static_cast<int>(i);
        break;
    }
    return true;
}

void MapaVigilado::Desmapear() {
    if (datos_ == nullptr) return;
    if (ranura_ >= 0) {
        const std::lock_guard<std::mutex> cerrojo(ranuras_mutex);
        ranuras[static_cast<std::size_t>(ranura_)].fin.store(0, std::memory_order_release);
        ranuras[static_cast<std::size_t>(ranura_)].cambio.store(nullptr);
        ranura_ = -1;
    }
    ::munmap(const_cast<char*>(datos_), tamano_);
    datos_ = nullptr;
    tamano_ = 0;
}

}  // namespace torv
