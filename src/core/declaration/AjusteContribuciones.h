#pragma once
// The contribution difference of a summary sheet: the employer's declared total as typed, the
// difference (declared - calculated) as the dialog shows it, and the sheet's adjustment file
// (the report path + "1" or "2") that holds it, written whole or not at all.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace torv {

// The largest declared total accepted, in absolute value (exclusive).
inline constexpr double kImporteMaximo = 1e12;

// A declared total typed without thousands separators: digits with at most one decimal
// separator ("," or ".") and at most two decimals. An entry still being typed ("1234,", ",")
// reads as its digits. nullopt for anything else, or for |x| >= kImporteMaximo.
std::optional<double> LeerImporteDeclarado(std::string_view texto);

// `x` with two decimals and `decimal` as separator, no thousands separator, a minus when
// negative: Format(x, "####0.00") ("-100,00", "0,00").
std::string ImporteDosDecimales(double x, char decimal);

// DIFERENCIA for a declared total of `signo` x `declarado` against `calculado`.
std::string TextoDiferencia(double declarado, int signo, double calculado, char decimal);

// Writes `diferencia`, encoded, as the one line of the adjustment file of sheet `hoja` (1 or 2)
// of the report `dj`: under a temporary name in the same folder, then renamed over the old
// file. False (the old file unchanged) when it cannot be written; `error` says why.
bool GrabarAjuste(const std::filesystem::path& dj, int hoja, std::string_view diferencia,
                  std::string& error);

}  // namespace torv
