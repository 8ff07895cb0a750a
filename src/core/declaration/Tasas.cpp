/*
 * Looks up three contribution rates by code, each in its own fixed table, through one
 * bounds-checked index. kAportePersonal has 25 entries and the other two have 32, so codes 25 to
 * 31 get a personal rate of 0 while the employer tables still answer for them.
 */
#include "declaration/Tasas.h"

#include <array>

namespace torv {
namespace {

constexpr std::array<double, 25> kAportePersonal = {
    0,    0.14, 0.16, 0.16, 0.14, 0.18, 0.14, 0.14, 0.15, 0.14, 0.16, 0.18, 1,
    0.16, 0.16, 0.18, 0.14, 0.14, 0.16, 0.16, 0,    0,    0.16, 0.18, 1};

constexpr std::array<double, 32> kContribPatronal = {
    0,    0.12, 0.12, 0.12, 0.18, 0.12, 0.12, 0.12, 0.12, 0.12, 0.12, 0.2, 1, 0.12, 0.12, 0.12,
    0.18, 0.12, 0,    0.12, 0,    0,    0.12, 0.2,  1,    0,    0,    0,   0, 0,    0,    0.12};

constexpr std::array<double, 32> kContribAsistencial = {
    0,     0.048, 0.048, 0.048, 0.048, 0.048, 0.048, 0.048, 0.048, 0.048, 0.048,
    0.048, 0.048, 0.048, 0.048, 0.048, 0.048, 0.048, 0,     0.048, 0,     0,
    0.048, 0.048, 0.048, 0,     0,     0,     0,     0,     0,     0.048};

template <std::size_t N>
double Tasa(const std::array<double, N>& tabla, int codigo) {
    // A negative or too-large code gives 0 instead of reading outside the table.
    if (codigo < 0 || static_cast<std::size_t>(codigo) >= N) return 0;
    return tabla[static_cast<std::size_t>(codigo)];
}

}  // namespace

double TasaAportePersonal(int codigo) {
    return Tasa(kAportePersonal, codigo);
}
double TasaContribPatronal(int codigo) {
    return Tasa(kContribPatronal, codigo);
}
double TasaContribAsistencial(int codigo) {
    return Tasa(kContribAsistencial, codigo);
}

}  // namespace torv
