#include "base/Progreso.h"

#include <chrono>
#include <string>

#include "base/FormularioTrabajo.h"

namespace torv {
namespace {

using std::chrono::steady_clock;

thread_local FormularioTrabajo* form_motor = nullptr;
thread_local steady_clock::time_point ultima_muestra{};
thread_local std::uint32_t llamadas = 0;
thread_local std::uint32_t latidos = 0;

// True at most every 50 ms.
bool PasoElIntervalo() {
    const auto ahora = steady_clock::now();
    if (ahora - ultima_muestra < std::chrono::milliseconds(50)) return false;
    ultima_muestra = ahora;
    return true;
}

// For loops over records: the clock is read once every 64 calls, so a check costs nothing beside
// a record.
bool EsMomento() {
    return (llamadas++ & 63U) == 0 && PasoElIntervalo();
}

}  // namespace

void ContadorProgreso(std::int64_t valor, FormularioTrabajo& form) {
    if (EsMomento()) form.set_CUENTARG(std::to_string(valor));
    if (form.CancelacionPedida()) throw Cancelado{};
}

void ContadorFinal(std::int64_t valor, FormularioTrabajo& form) {
    form.set_CUENTARG(std::to_string(valor));
}

ProgresoMotor::ProgresoMotor(FormularioTrabajo& form) : anterior_(form_motor) {
    form_motor = &form;
}

ProgresoMotor::~ProgresoMotor() {
    form_motor = anterior_;
}

bool LatidoMotor() {
    if (form_motor == nullptr) return true;
    // One clock reading every 16 heartbeats: per record, or every few thousand engine steps.
    if ((latidos++ & 15U) == 0 && PasoElIntervalo()) form_motor->AtenderEventos();
    return !form_motor->CancelacionPedida();
}

}  // namespace torv
