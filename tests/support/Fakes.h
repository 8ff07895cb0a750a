#pragma once
// Test doubles for the core's front-end interfaces: an Interaccion that records every call and
// answers from a script, and a FormularioTrabajo over plain fields.

#include <deque>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/FormularioCampos.h"
#include "base/Interaccion.h"

namespace torv::test {

// How a message with the application's default title is recorded.
extern const char* const kTituloPorDefecto;

struct MensajeRegistrado {
    std::string texto;
    std::string titulo;
    Icono icono;
    Botones botones;
};

class RecordingInteraccion : public Interaccion {
public:
    // Answers for the next questions, in order; when none is left a question is answered with
    // `respuesta_por_defecto`.
    std::deque<Respuesta> respuestas;
    Respuesta respuesta_por_defecto = Respuesta::Aceptar;
    std::deque<std::optional<std::string>> entradas;
    std::optional<std::string> fecha;

    std::vector<MensajeRegistrado> mensajes;
    std::vector<std::filesystem::path> archivos_vistos;
    std::vector<std::filesystem::path> reportes_mostrados;
    std::vector<ResumenFinal> resumenes;
    std::vector<std::vector<std::string>> recibos;

    std::vector<std::string> estados;  // transfer status lines, in order
    // Upload progress calls answered true before the transfer is cancelled (negative: never).
    std::int64_t cancelar_tras_progresos = -1;

    Respuesta Mensaje(std::string_view texto, Titulo titulo, Icono icono, Botones botones) override;
    std::optional<std::string> Entrada(std::string_view texto, std::string_view titulo,
                                       std::string_view inicial) override;
    void VerArchivo(const std::filesystem::path& reporte, std::string_view titulo,
                    int longitud_registro, bool temas) override;
    void MostrarReporte(const std::filesystem::path& reporte) override;
    void MostrarResumen(const ResumenFinal& resumen) override;
    std::optional<std::string> PedirFecha() override;
    void VerRecibo(const std::vector<std::string>& valores) override;
    void EstadoTransferencia(std::string_view linea) override;
    bool ProgresoTransferencia(std::int64_t enviados, std::int64_t total) override;
};

// The work form over plain fields, recording every progress text.
class FakeFormulario : public FormularioCampos {
public:
    std::vector<std::string> leyendas;  // every progress text set, in order

    void set_LEYENDA_SUCESOS(const std::string& t) override {
        FormularioCampos::set_LEYENDA_SUCESOS(t);
        leyendas.push_back(t);
    }
};

// A fresh folder under the system's temporary folder, removed with the object.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

// Whole-file helpers.
std::string ReadFile(const std::filesystem::path& p);
// The bytes of every regular file under a folder, by path relative to it.
std::map<std::string, std::string> FolderContents(const std::filesystem::path& folder);
void WriteFile(const std::filesystem::path& p, const std::string& bytes);

// Runs a shell command, returning its exit code and standard output.
struct CommandResult {
    int exit_code = -1;
    std::string output;
};
CommandResult RunCommand(const std::string& command);

// A path quoted for the shell.
std::string ShellQuote(const std::string& text);

}  // namespace torv::test
