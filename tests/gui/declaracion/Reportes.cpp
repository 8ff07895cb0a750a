#include "Reportes.h"

#include <sstream>
#include <stdexcept>

#include "base/CodificacionLineas.h"
#include "shell/Empleador.h"
#include "support/Fakes.h"

namespace torv::test {

std::vector<std::string> Reporte(const std::vector<std::string>& rubros,
                                 const std::vector<std::string>& totales,
                                 const std::string& version) {
    std::vector<std::string> l = {
        "P40101;MUNICIPALIDAD DE PEÑA;1;1;2024/03;Original;Normal;02/04/2024 09:30:00;8135;1;"
        "30-12345678-1",
        "FIN TITULO" + version};
    for (int b = 0; b < 2; ++b) {
        l.insert(l.end(), totales.begin(), totales.end());
        l.push_back("FIN DECTOTAL;5;4");
    }
    l.insert(l.end(), rubros.begin(), rubros.end());
    return l;
}

std::vector<std::string> Rubros(int n, bool resumen) {
    std::vector<std::string> r;
    for (int i = 0; i < n; ++i) r.push_back("C" + std::to_string(i) + ";Concepto;1;10;0;7");
    if (resumen) {
        r.push_back(" ;RESUMEN POR TOTALES  (Agentes : 5); ; ;1;8");
        r.push_back(" ; ; ; ;0;7");
        for (int i = 0; i < 5; ++i) r.push_back("Rubro " + std::to_string(i) + ";S; ;10;1;8");
    }
    return r;
}

void EscribirReporte(const std::filesystem::path& ruta, const std::vector<std::string>& lineas) {
    std::string out;
    for (const auto& l : lineas) out += CodificarTexto(l) + "\r\n";
    WriteFile(ruta, out);
}

std::vector<std::string> LeerReporte(const std::filesystem::path& ruta) {
    std::vector<std::string> out;
    std::istringstream in(ReadFile(ruta));
    std::string linea;
    while (std::getline(in, linea)) {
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
    WriteFile(app / "TORV.INI", "[internet]\nfecha_url =\n");
    GrabarEmpleador(app, gen::EmpleadorDe(opciones));
    gen::GenerarCarpeta(carpeta, opciones, gen::Formato::Dbf);
    r = RunCommand(cli + " verificar --carpeta " + ShellQuote(carpeta.string()) +
                   " --ndj 1 --ndjm 1 --fecha-servidor 05/12/2026 2>&1");
    if (r.exit_code != 0) throw std::runtime_error("verificar: " + r.output);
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
