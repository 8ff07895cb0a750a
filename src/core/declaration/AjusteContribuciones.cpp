/*
 * Turns the employer's typed total into a number and formats the declared-minus-calculated
 * difference with two decimals. The difference is written to the sheet's adjustment file through a
 * temporary file and a rename.
 */
#include "declaration/AjusteContribuciones.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <system_error>

#include "base/CodificacionLineas.h"
#include "base/NumeroDecimal.h"

namespace torv {

std::optional<double> LeerImporteDeclarado(std::string_view texto) {
    std::string numero;
    bool separador = false;
    int decimales = 0;
    for (const char c : texto) {
        if (c >= '0' && c <= '9') {
            // A third digit after the separator rejects the entry, so "12,345" gives nullopt. A
            // minus sign or a second separator is also rejected; the sign comes in through
            // TextoDiferencia.
            if (separador && ++decimales > 2) return std::nullopt;
            numero.push_back(c);
        } else if ((c == ',' || c == '.') && !separador) {
            separador = true;
            numero.push_back('.');
        } else {
            return std::nullopt;
        }
    }
    if (numero.empty()) return std::nullopt;
    // An entry of just "," or "." reads as 0. An entry of ",5" becomes "0.5".
    if (numero == ".") return 0.0;
    if (numero.front() == '.') numero.insert(0, "0");
    double valor = 0;
    const auto [fin, error] = std::from_chars(numero.data(), numero.data() + numero.size(), valor);
    if (error != std::errc() || fin != numero.data() + numero.size()) return std::nullopt;
    if (!std::isfinite(valor) || std::fabs(valor) >= kImporteMaximo) return std::nullopt;
    return valor;
}

std::string ImporteDosDecimales(double x, char decimal) {
    const double redondeado = Redondear(x, 2, Mitad::LejosDeCero);
    const std::string cifras = FormatoFijo(redondeado, 1, 2, decimal);
    // The minus is decided by the rounded value, so -0.004 rounds away to zero and gives "0,00"
    // rather than "-0,00".
    return redondeado < 0 ? "-" + cifras : cifras;
}

std::string TextoDiferencia(double declarado, int signo, double calculado, char decimal) {
    // Example: declarado 100, signo -1 and calculado 0 give -100, shown as "-100,00" with a comma.
    return ImporteDosDecimales(Redondear(signo * declarado - calculado, 2), decimal);
}

bool GrabarAjuste(const std::filesystem::path& dj, int hoja, std::string_view diferencia,
                  std::string& error) {
    namespace fs = std::filesystem;
    const fs::path ruta = dj.string() + std::to_string(hoja);
    // The report "X.DJ" with hoja 1 writes ".X.DJ1.tmp" beside it. Because the temporary file is
    // in the same folder, the rename stays on one filesystem.
    const fs::path temporal = ruta.parent_path() / ("." + ruta.filename().string() + ".tmp");
    std::error_code ec;
    {
        std::ofstream out(temporal, std::ios::binary | std::ios::trunc);
        out << CodificarTexto(diferencia) << "\r\n";
        out.close();
        if (!out) ec = std::make_error_code(std::errc::io_error);
    }
    if (!ec) fs::rename(temporal, ruta, ec);
    // On a failed write or rename the temporary file is removed, and the old adjustment file keeps
    // its content.
    if (ec) {
        error = "NO SE PUDO GRABAR " + ruta.filename().string() + "\r" + ec.message();
        std::error_code ignorado;
        fs::remove(temporal, ignorado);
        return false;
    }
    error.clear();
    return true;
}

}  // namespace torv
