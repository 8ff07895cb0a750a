// Kills during a run: `torv-cli verificar` on a 200,000-line folder killed (SIGKILL) at a random
// moment, 20 times. After each kill the input tables must be byte for byte as they were, every
// package under its final name must be complete (the four members with their full counts), and
// the next run must end with exit 0 and leave no temporary file behind.
//   bench_matar TORV-CLI [--veces N] [--lineas N]

#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "Procesos.h"
#include "gen/Generador.h"
#include "shell/Empleador.h"

namespace fs = std::filesystem;

namespace {

std::map<fs::path, std::string> Contenido(const fs::path& carpeta) {
    std::map<fs::path, std::string> archivos;
    for (const auto& e : fs::recursive_directory_iterator(carpeta)) {
        if (!e.is_regular_file()) continue;
        std::ifstream in(e.path(), std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        archivos[e.path()] = bytes.str();
    }
    return archivos;
}

// Temporary files left in APP: names with ".tmp", libzip's ".XXXXXX" suffix or a TMP folder.
std::vector<fs::path> Temporales(const fs::path& app) {
    std::vector<fs::path> hallados;
    for (const auto& e : fs::recursive_directory_iterator(app)) {
        const std::string nombre = e.path().filename().string();
        if (nombre.find(".tmp") != std::string::npos || nombre.rfind(".", 0) == 0) {
            hallados.push_back(e.path());
        }
    }
    return hallados;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "uso: bench_matar TORV-CLI [--veces N] [--lineas N]\n");
        return 2;
    }
    const std::string cli = fs::absolute(argv[1]).string();
    int veces = 20;
    std::int64_t lineas = 200000;
    for (int i = 2; i + 1 < argc; i += 2) {
        if (std::string(argv[i]) == "--veces") veces = std::stoi(argv[i + 1]);
        if (std::string(argv[i]) == "--lineas") lineas = std::stoll(argv[i + 1]);
    }
    const fs::path dir = fs::temp_directory_path() / ("torv-matar-" + std::to_string(getpid()));
    const fs::path app = dir / "app";
    const fs::path entrada = dir / "entrada";
    fs::create_directories(dir);
    if (bench::Esperar(bench::Lanzar({cli, "--app", app.string(), "instalar"})) != 0) return 2;
    {
        std::ofstream ini(app / "TORV.INI");
        ini << "[internet]\nfecha_url=\n";
    }
    fs::permissions(app / "TORV.INI", fs::perms::owner_read | fs::perms::owner_write);
    torv::gen::Opciones o;
    o.lineas = lineas;
    o.agentes = lineas / 6;
    torv::gen::GenerarCarpeta(entrada, o, torv::gen::Formato::Dbf);
    torv::GrabarEmpleador(app, torv::gen::EmpleadorDe(o));
    const auto entradas = Contenido(entrada);
    const std::map<std::string, std::uint32_t> esperado = {
        {"DEMFINAL.DBF", bench::Cuenta(entrada / "DATOSEMP.DBF")},
        {"AFIFINAL.DBF", bench::Cuenta(entrada / "AFILIADO.DBF")},
        {"REVFINAL.DBF", bench::Cuenta(entrada / "REVISTA.DBF")},
        {"SALFINAL.DBF", bench::Cuenta(entrada / "SALARIO.DBF")}};
    const std::vector<std::string> orden = {
        cli,     "--app", app.string(), "verificar", "--carpeta",        entrada.string(),
        "--ndj", "1",     "--ndjm",     "1",         "--fecha-servidor", "15/03/2024"};

    // How long a whole run takes, to kill inside it.
    const auto inicio = std::chrono::steady_clock::now();
    if (bench::Esperar(bench::Lanzar(orden)) != 0) return 2;
    const auto duracion = std::chrono::duration_cast<std::chrono::milliseconds>(
                              std::chrono::steady_clock::now() - inicio)
                              .count();
    std::printf("una corrida completa: %lld ms\n", static_cast<long long>(duracion));

    std::mt19937 azar(11);
    int fallas = 0;
    for (int vez = 1; vez <= veces; ++vez) {
        const pid_t corrida = bench::Lanzar(orden);
        const auto espera = static_cast<long long>(azar() % static_cast<unsigned>(duracion));
        std::this_thread::sleep_for(std::chrono::milliseconds(espera));
        kill(corrida, SIGKILL);
        bench::Esperar(corrida);
        bool bien = Contenido(entrada) == entradas;
        if (!bien) std::printf("vez %d: las entradas cambiaron\n", vez);
        for (const auto& e : fs::directory_iterator(app / "ENVIOS")) {
            if (e.path().extension() == ".ZIP" && bench::Miembros(e.path()) != esperado) {
                bien = false;
                std::printf("vez %d (a los %lld ms): %s incompleto\n", vez, espera,
                            e.path().filename().c_str());
            }
        }
        const int siguiente = bench::Esperar(bench::Lanzar(orden));
        const auto restos = Temporales(app);
        if (siguiente != 0 || !restos.empty()) {
            bien = false;
            std::printf(
                "vez %d (a los %lld ms): la corrida siguiente salio %d con %zu temporales\n", vez,
                espera, siguiente, restos.size());
        }
        if (!bien) ++fallas;
    }
    std::printf("%d muertes: %d fallas\n", veces, fallas);
    fs::remove_all(dir);
    return fallas == 0 ? 0 : 1;
}
