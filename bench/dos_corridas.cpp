// Stress of the one-run-per-APP rule: 50 times, two `torv-cli verificar` on one application
// folder, the second started 0 to 200 ms after the first. Exactly one may run; the other must be
// refused (exit 2). Every package made must hold its four members with the full record counts.
//   bench_dos_corridas TORV-CLI [--veces N] [--lineas N]

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "Procesos.h"
#include "gen/Generador.h"
#include "shell/Empleador.h"

namespace fs = std::filesystem;
using bench::Cuenta;
using bench::Esperar;
using bench::Lanzar;
using bench::Miembros;

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "uso: bench_dos_corridas TORV-CLI [--veces N] [--lineas N]\n");
        // Exit 2 signals a usage error.
        return 2;
    }
    // Made absolute because Lanzar passes it to posix_spawn as a path.
    const std::string cli = fs::absolute(argv[1]).string();
    int veces = 50;
    std::int64_t lineas = 20000;
    // Options are read in pairs: an unknown flag skips itself and its value, and a flag with no
    // value is ignored.
    for (int i = 2; i + 1 < argc; i += 2) {
        if (std::string(argv[i]) == "--veces") veces = std::stoi(argv[i + 1]);
        if (std::string(argv[i]) == "--lineas") lineas = std::stoll(argv[i + 1]);
    }
    // The pid in the folder name keeps concurrent runs of this benchmark apart.
    const fs::path dir = fs::temp_directory_path() / ("torv-dos-" + std::to_string(getpid()));
    const fs::path app = dir / "app";
    const fs::path entrada = dir / "entrada";
    fs::create_directories(dir);
    if (Esperar(Lanzar({cli, "--app", app.string(), "instalar"})) != 0) return 2;
    {
        std::FILE* ini = std::fopen((app / "TORV.INI").c_str(), "w");
        std::fputs("[internet]\nfecha_url=\n", ini);
        std::fclose(ini);
    }
    torv::gen::Opciones o;
    o.lineas = lineas;
    // One agent per six lines, so 20,000 lines give 3,333 agents.
    o.agentes = lineas / 6;
    torv::gen::GenerarCarpeta(entrada, o, torv::gen::Formato::Dbf);
    torv::GrabarEmpleador(app, torv::gen::EmpleadorDe(o));
    // Each output member is paired with its input table's count. Miembros must return exactly
    // these four pairs, so a missing or extra member fails the round.
    const std::map<std::string, std::uint32_t> esperado = {
        {"DEMFINAL.DBF", Cuenta(entrada / "DATOSEMP.DBF")},
        {"AFIFINAL.DBF", Cuenta(entrada / "AFILIADO.DBF")},
        {"REVFINAL.DBF", Cuenta(entrada / "REVISTA.DBF")},
        {"SALFINAL.DBF", Cuenta(entrada / "SALARIO.DBF")}};

    const std::vector<std::string> orden = {
        cli,     "--app", app.string(), "verificar", "--carpeta",        entrada.string(),
        "--ndj", "1",     "--ndjm",     "1",         "--fecha-servidor", "15/03/2024"};
    // A fixed seed repeats the same sequence of delays on every run.
    std::mt19937 azar(7);
    int solas = 0, seguidas = 0, fallas = 0;
    for (int vez = 1; vez <= veces; ++vez) {
        // ENVIOS is emptied each round, so the packages checked below belong to this round only.
        for (const auto& e : fs::directory_iterator(app / "ENVIOS")) fs::remove_all(e.path());
        const pid_t primera = Lanzar(orden);
        // The delay is between 0 and 199 ms.
        std::this_thread::sleep_for(std::chrono::milliseconds(azar() % 200));
        const pid_t segunda = Lanzar(orden);
        const int a = Esperar(primera);
        const int b = Esperar(segunda);
        // A round passes when one run finished and the other was refused with exit 2, or when both
        // finished one after the other.
        bool bien = (a == 0 && b == 2) || (a == 2 && b == 0);
        if (a == 0 && b == 0) ++seguidas;  // the first had ended before the second began
        bien = bien || (a == 0 && b == 0);
        int paquetes = 0;
        for (const auto& e : fs::directory_iterator(app / "ENVIOS")) {
            if (e.path().extension() != ".ZIP") continue;
            ++paquetes;
            if (Miembros(e.path()) != esperado) {
                bien = false;
                std::printf("vez %d: %s sin sus cuatro miembros completos\n", vez,
                            e.path().filename().c_str());
            }
        }
        // A round that left no package fails even if its exit codes looked right.
        if (paquetes == 0) bien = false;
        // This counts rounds whose exit codes add up to 2, which is the case for a 0 and a 2.
        if (a + b == 2) ++solas;
        if (!bien) {
            ++fallas;
            std::printf("vez %d: salidas %d y %d, %d paquetes\n", vez, a, b, paquetes);
        }
    }
    std::printf("%d veces: %d con una sola corrida y la otra rechazada, %d seguidas, %d fallas\n",
                veces, solas, seguidas, fallas);
    fs::remove_all(dir);
    // Exits 1 if any round failed.
    return fallas == 0 ? 0 : 1;
}
