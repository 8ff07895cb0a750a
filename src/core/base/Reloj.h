#pragma once
// The one clock: every reading of the current moment goes through Ahora(), so tests can fix
// "now" for the whole process.

#include <chrono>
#include <optional>

namespace torv {

using Instante = std::chrono::system_clock::time_point;

// The current moment: the fixed one when a test set it, else the system clock.
Instante Ahora();

// Fixes "now" (nullopt: back to the system clock). For tests.
void FijarReloj(std::optional<Instante> instante);

}  // namespace torv
