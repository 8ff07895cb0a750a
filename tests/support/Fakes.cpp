/*
 * Implements the test helpers: a recording Interaccion that appends every call to its public
 * vectors and answers questions from queues the test fills beforehand, a uniquely named temporary
 * folder removed with its object, whole-file read and write, and shell commands run through popen
 * with their standard output captured.
 */
#include "support/Fakes.h"

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

namespace torv::test {

const char* const kTituloPorDefecto = "<programa>";

// A message with only the accept button is answered Aceptar without using a scripted answer;
// others take the front of `respuestas`, or `respuesta_por_defecto` once it is empty. A missing
// title is recorded as kTituloPorDefecto.
Respuesta RecordingInteraccion::Mensaje(std::string_view texto, Titulo titulo, Icono icono,
                                        Botones botones) {
    mensajes.push_back(
        {std::string(texto), std::string(titulo.value_or(kTituloPorDefecto)), icono, botones});
    if (botones == Botones::Aceptar) return Respuesta::Aceptar;
    if (respuestas.empty()) return respuesta_por_defecto;
    const Respuesta r = respuestas.front();
    respuestas.pop_front();
    return r;
}

std::optional<std::string> RecordingInteraccion::Entrada(std::string_view texto,
                                                         std::string_view titulo,
                                                         std::string_view) {
    // Recorded like a question with accept and cancel and no icon; the initial text is ignored,
    // and an empty `entradas` answers nullopt.
    mensajes.push_back(
        {std::string(texto), std::string(titulo), Icono::Ninguno, Botones::AceptarCancelar});
    if (entradas.empty()) return std::nullopt;
    auto r = entradas.front();
    entradas.pop_front();
    return r;
}

void RecordingInteraccion::VerArchivo(const std::filesystem::path& reporte, std::string_view, int,
                                      bool) {
    archivos_vistos.push_back(reporte);
}

void RecordingInteraccion::MostrarReporte(const std::filesystem::path& reporte) {
    reportes_mostrados.push_back(reporte);
}

void RecordingInteraccion::MostrarResumen(const ResumenFinal& resumen) {
    resumenes.push_back(resumen);
}

std::optional<std::string> RecordingInteraccion::PedirFecha() {
    return fecha;
}

void RecordingInteraccion::VerRecibo(const std::vector<std::string>& valores) {
    recibos.push_back(valores);
}

void RecordingInteraccion::EstadoTransferencia(std::string_view linea) {
    estados.emplace_back(linea);
}

bool RecordingInteraccion::ProgresoTransferencia(std::int64_t, std::int64_t) {
    // Trace with 2: calls answer true, true, then false; the counter is then -1, so later calls
    // answer true again.
    if (cancelar_tras_progresos < 0) return true;
    return cancelar_tras_progresos-- > 0;
}

TempDir::TempDir() {
    std::random_device rd;
    const auto base = std::filesystem::temp_directory_path();
    // Tries up to 100 random names; create_directory returns false for a name that exists, and
    // after 100 such tries the constructor throws.
    for (int i = 0; i < 100; ++i) {
        auto candidate = base / ("torv-test-" + std::to_string(rd()));
        if (std::filesystem::create_directory(candidate)) {
            path_ = candidate;
            return;
        }
    }
    throw std::runtime_error("no temporary folder");
}

TempDir::~TempDir() {
    std::error_code ec;
    // The error code keeps removal failures from throwing out of the destructor.
    std::filesystem::remove_all(path_, ec);
}

std::map<std::string, std::string> FolderContents(const std::filesystem::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& e : std::filesystem::recursive_directory_iterator(folder)) {
        if (e.is_regular_file()) {
            // Keys are paths relative to `folder`, so files in subfolders keep their subfolder
            // prefix.
            files[std::filesystem::relative(e.path(), folder).string()] = ReadFile(e.path());
        }
    }
    return files;
}

std::string ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void WriteFile(const std::filesystem::path& p, const std::string& bytes) {
    // Truncation means a rewrite never keeps old bytes past the new end.
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << bytes;
}

CommandResult RunCommand(const std::string& command) {
    CommandResult result;
    // Only standard output is read; a failed popen gives exit code -1 and empty output, and a
    // command ended by a signal also gives -1.
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return result;
    std::array<char, 4096> buf{};
    std::size_t n = 0;
    while ((n = fread(buf.data(), 1, buf.size(), pipe)) > 0) result.output.append(buf.data(), n);
    const int status = pclose(pipe);
    result.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

std::string ShellQuote(const std::string& text) {
    // Wraps the text in single quotes and turns each quote into '\'' so the shell rejoins it, e.g.
    // it's becomes 'it'\''s'.
    std::string out = "'";
    for (char c : text) {
        if (c == '\'') {
            out += "'\\''";
        } else {
            out += c;
        }
    }
    return out + "'";
}

}  // namespace torv::test
