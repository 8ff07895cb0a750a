/*
 * Ctrl-C is recorded in a flag that the handler only sets and nothing clears, so every later check
 * sees it.
 */
#include "cli/Interrupcion.h"

#include <csignal>

namespace torv::cli {
namespace {

volatile std::sig_atomic_t pedida = 0;

extern "C" void AlInterrumpir(int) {
    pedida = 1;
}

}  // namespace

void AtenderInterrupcion() {
    struct sigaction accion {};
    accion.sa_handler = AlInterrumpir;
    sigemptyset(&accion.sa_mask);
    sigaction(SIGINT, &accion, nullptr);
}

bool InterrupcionPedida() {
    return pedida != 0;
}

}  // namespace torv::cli
