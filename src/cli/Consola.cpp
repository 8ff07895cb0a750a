/*
 * Answers the core's dialogs on a text stream. Every message or question is printed as a bracketed
 * title followed by its text. A question resolves to its yes-side answer only when the object was
 * built with si true. Viewer requests only record the path in abiertos_, and transfer status lines
 * are printed. Progress and form cancellation both follow InterrupcionPedida, so they stop once
 * Ctrl-C has been seen.
 */
#include "cli/Consola.h"

#include <ostream>

#include "base/FechaHora.h"
#include "base/Regional.h"
#include "cli/Interrupcion.h"

namespace torv::cli {
namespace {

// Turns every carriage return into a newline, so a CR LF pair becomes two newlines.
std::string Lineas(std::string_view texto) {
    std::string out(texto);
    for (char& c : out) {
        if (c == '\r') c = '\n';
    }
    return out;
}

}  // namespace

Respuesta ConsolaInteraccion::Mensaje(std::string_view texto, Titulo titulo, Icono,
                                      Botones botones) {
    // A title that is not given falls back to kNombrePrograma.
    out_ << "[" << titulo.value_or(kNombrePrograma) << "]\n" << Lineas(texto) << "\n";
    switch (botones) {
        case Botones::Aceptar:
            return Respuesta::Aceptar;
        case Botones::AceptarCancelar:
            // The chosen answer is echoed, so the output shows what was decided without anyone
            // typing.
            out_ << (si_ ? "-> Aceptar\n" : "-> Cancelar\n");
            return si_ ? Respuesta::Aceptar : Respuesta::Cancelar;
        case Botones::SiNo:
            out_ << (si_ ? "-> Si\n" : "-> No\n");
            return si_ ? Respuesta::Si : Respuesta::No;
    }
    // Reached only for a Botones value outside the three handled cases.
    return Respuesta::Cancelar;
}

std::optional<std::string> ConsolaInteraccion::Entrada(std::string_view texto,
                                                       std::string_view titulo,
                                                       std::string_view inicial) {
    out_ << "[" << titulo << "]\n" << Lineas(texto) << "\n";
    // Without si the question counts as cancelled; with it the initial value is taken as the typed
    // answer.
    if (!si_) return std::nullopt;
    return std::string(inicial);
}

void ConsolaInteraccion::VerArchivo(const std::filesystem::path& reporte, std::string_view, int,
                                    bool) {
    abiertos_.push_back(reporte);
}

void ConsolaInteraccion::MostrarReporte(const std::filesystem::path& reporte) {
    abiertos_.push_back(reporte);
}

void ConsolaInteraccion::MostrarResumen(const ResumenFinal& resumen) {
    out_ << "[" << resumen.titulo << "]\n";
    if (!resumen.mensaje.empty()) out_ << resumen.mensaje << "\n";
    out_ << "Tabla\tLeidos\tCapturados\n";
    for (const auto& f : resumen.filas) {
        out_ << f.tabla << "\t" << static_cast<long long>(f.leidos) << "\t"
             << static_cast<long long>(f.capturados) << "\n";
    }
}

bool FormularioConsola::CancelacionPedida() const {
    return InterrupcionPedida();
}

void ConsolaInteraccion::EstadoTransferencia(std::string_view linea) {
    out_ << linea << "\n";
}

// Returning false asks the transfer to stop; the byte counts are not used.
bool ConsolaInteraccion::ProgresoTransferencia(std::int64_t, std::int64_t) {
    return !InterrupcionPedida();
}

// Never consults the network: it always says so and returns today's local date in the Argentine
// format.
std::optional<std::string> ConsolaInteraccion::PedirFecha() {
    const FechaHora hoy = AhoraLocal();
    const std::string fecha = Regional::Argentina().FormatoFecha({hoy.anio, hoy.mes, hoy.dia});
    out_ << "NO SE OBTUVO LA FECHA DE INTERNET: SE USA LA FECHA DE LA COMPUTADORA, " << fecha
         << "\n";
    return fecha;
}

void ConsolaInteraccion::VerRecibo(const std::vector<std::string>& valores) {
    for (const auto& v : valores) out_ << v << "\n";
}

}  // namespace torv::cli
