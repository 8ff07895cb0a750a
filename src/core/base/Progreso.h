#pragma once
// The progress of long work and the user's cancel request. A loop calls ContadorProgreso at
// every record boundary; the count reaches the form (CUENTARG) at most about 20 times a second
// and the cancel request is read at every call. Work that runs inside the table engine
// (one long statement) keeps the form responsive through LatidoMotor while a ProgresoMotor
// names the form. A cancelled operation ends by throwing Cancelado, which is not an error: the
// operation that started the work catches it, removes what it had begun and tells the user.

#include <cstdint>

namespace torv {

class FormularioTrabajo;

// Thrown at a record boundary when the user asked to cancel. Not a std::exception, so no error
// handler takes it for a failure.
struct Cancelado {};

// The message that tells the user a run was cancelled.
inline constexpr const char* kMensajeCancelado = "PROCESO CANCELADO POR EL USUARIO";

// Records done so far. Throws Cancelado when the user asked to cancel.
void ContadorProgreso(std::int64_t valor, FormularioTrabajo& form);

// Shows the final count of a loop at once.
void ContadorFinal(std::int64_t valor, FormularioTrabajo& form);

// While alive, LatidoMotor lets the form's pending events run and reads its cancel request.
class ProgresoMotor {
public:
    explicit ProgresoMotor(FormularioTrabajo& form);
    ~ProgresoMotor();
    ProgresoMotor(const ProgresoMotor&) = delete;
    ProgresoMotor& operator=(const ProgresoMotor&) = delete;

private:
    FormularioTrabajo* anterior_;
};

// Called by the engine during long statements: false when the statement must stop because the
// user asked to cancel. Pending events run at most about 20 times a second.
bool LatidoMotor();

}  // namespace torv
