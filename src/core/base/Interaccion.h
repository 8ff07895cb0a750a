#pragma once
// Everything the user is told or asked, and the windows the core opens. The GUI answers with
// real windows, the CLI prints and answers from its flags, tests record every call.
// Texts are UTF-8; a carriage return (character 13) breaks a message line.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace torv {

enum class Icono { Ninguno, Critico, Pregunta, Exclamacion, Informacion };
enum class Botones { Aceptar, AceptarCancelar, SiNo };
enum class Respuesta { Aceptar, Cancelar, Si, No };

// A message box's title: nullopt is the application's default title (the front end shows the
// program's name); "" is an empty title.
using Titulo = std::optional<std::string_view>;
inline constexpr Titulo kTituloPrograma = std::nullopt;
inline constexpr std::string_view kNombrePrograma = "TORV";

// One row of the final-tables summary window: records read in stage 1 and captured.
struct FilaResumen {
    std::string tabla;
    double leidos = 0;
    double capturados = 0;
};

// The final-tables summary window (RESUMENLC).
struct ResumenFinal {
    std::string titulo;   // TITULOMJE
    std::string mensaje;  // MENS
    std::vector<FilaResumen> filas;
};

class Interaccion {
public:
    virtual ~Interaccion() = default;

    // A modal message box; returns the button pressed.
    virtual Respuesta Mensaje(std::string_view texto, Titulo titulo, Icono icono,
                              Botones botones = Botones::Aceptar) = 0;
    // An input box; nullopt when cancelled.
    virtual std::optional<std::string> Entrada(std::string_view texto, std::string_view titulo,
                                               std::string_view inicial) = 0;
    // The report viewer on a fixed-record report: `longitud_registro` is 86 for an .ERR, 99 for
    // the manual; `temas` enables the topics panel.
    virtual void VerArchivo(const std::filesystem::path& reporte, std::string_view titulo,
                            int longitud_registro, bool temas) = 0;
    // The declaration viewer on a declaration report (.DJ).
    virtual void MostrarReporte(const std::filesystem::path& reporte) = 0;
    // The final-tables summary window, modal.
    virtual void MostrarResumen(const ResumenFinal& resumen) = 0;
    // The date dialog: today's date typed by the user ("dd/mm/yyyy"), nullopt when cancelled.
    virtual std::optional<std::string> PedirFecha() = 0;
    // The receipt viewer with the twelve decoded values of a receipt.
    virtual void VerRecibo(const std::vector<std::string>& valores) = 0;
    // A status line of a running transfer ("Conectando...", the TLS version, ...), shown live.
    virtual void EstadoTransferencia(std::string_view linea) = 0;
    // Bytes sent of an upload so far; false when the user asks to cancel it.
    virtual bool ProgresoTransferencia(std::int64_t enviados, std::int64_t total) = 0;
};

}  // namespace torv
