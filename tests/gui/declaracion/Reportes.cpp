/*
 * Creates and reads declaration reports for the viewer tests. EscribirReporte and LeerReporte are
 * inverses over encoded files with one line per entry. GenerarDeclaracion runs the command-line
 * tool's install and verify steps to get a real report. HojasAnaliticasEsperadas predicts how many
 * analytic sheets a set of rubro lines needs. Compactar normalizes whitespace so tests can search
 * text extracted from PDFs.
 */
#include "Reportes.h"

#include <sstream>
#include <stdexcept>

#include "base/CodificacionLineas.h"
#include "shell/Empleador.h"
#include "support/Fakes.h"

namespace torv::test {

void EscribirReporte(const std::filesystem::path& ruta, const std::vector<std::string>& lineas) {
    WriteFile(ruta, Codificado(lineas));
}

std::vector<std::string> LeerReporte(const std::filesystem::path& ruta) {
    std::vector<std::string> out;
    std::istringstream in(ReadFile(ruta));
    std::string linea;
    while (std::getline(in, linea)) {
        // Drops the carriage return of CRLF line ends before decoding. Empty lines are skipped, so
        // DecodificarTexto never sees them.
        if (!linea.empty() && linea.back() == '\r') linea.pop_back();
        if (!linea.empty()) out.push_back(DecodificarTexto(linea));
    }
    return out;
}

std::filesystem::path GenerarDeclaracion(const std::filesystem::path& app,
                                         const std::filesystem::path& carpeta,
                                         const gen::Opciones& opciones) {
    const std::string cli = ShellQuote(TORV_CLI_PATH) + " --app " + ShellQuote(app.string());
    auto r = RunCommand(cli + " instalar 2>&1");
    if (r.exit_code != 0) throw std::runtime_error("instalar: " + r.output);
    // fecha_url stays empty; the verify call below supplies the server date itself through
    // --fecha-servidor.
    WriteFile(app / "TORV.INI", "[internet]\nfecha_url =\n");
    GrabarEmpleador(app, gen::EmpleadorDe(opciones));
    gen::GenerarCarpeta(carpeta, opciones, gen::Formato::Dbf);
    r = RunCommand(cli + " verificar --carpeta " + ShellQuote(carpeta.string()) +
                   " --ndj 1 --ndjm 1 --fecha-servidor 05/12/2026 2>&1");
    if (r.exit_code != 0) throw std::runtime_error("verificar: " + r.output);
    // Takes the first .DJ the directory listing yields, and that order is unspecified. It throws,
    // with the tool's output, when there is none.
    for (const auto& e : std::filesystem::directory_iterator(app / "REPORTES_OK")) {
        if (e.path().extension() == ".DJ") return e.path();
    }
    throw std::runtime_error("verificar no dejó un .DJ: " + r.output);
}

int HojasAnaliticasEsperadas(const std::vector<std::string>& rubros) {
    int hojas = 1;
    int ultima = -1;
    for (const std::string& linea : rubros) {
        const bool resumen = linea.find("RESUMEN POR TOTALES") != std::string::npos;
        if (ultima >= 60 || (resumen && ultima >= 54)) {
            ++hojas;
            ultima = -1;
        }
        ++ultima;
    }
    return hojas;
}

// Leading blanks vanish because out is empty; a trailing run leaves one space. For example "a
// \n\tb\n" becomes "a b ", which lets callers match "Pages: 1 " without also matching "Pages: 10".
std::string Compactar(const std::string& texto) {
    std::string out;
    for (const char c : texto) {
        const bool blanco = c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f';
        if (blanco) {
            if (!out.empty() && out.back() != ' ') out.push_back(' ');
        } else {
            out.push_back(c);
        }
    }
    return out;
}

}  // namespace torv::test
