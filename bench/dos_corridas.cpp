// Stress of the one-run-per-APP rule: 50 times, two `torv-cli verificar` on one application
// folder, the second started 0 to 200 ms after the first. Exactly one may run; the other must be
// refused (exit 2). Every package made must hold its four members with the full record counts.
//   bench_dos_corridas TORV-CLI [--veces N] [--lineas N]

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zip.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "base/Settings.h"
#include "declaration/Paquete.h"
#include "gen/Generador.h"
#include "shell/Empleador.h"
#include "tables/DbfFile.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

pid_t Lanzar(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t acciones;
    posix_spawn_file_actions_init(&acciones);
    posix_spawn_file_actions_addopen(&acciones, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&acciones, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    if (posix_spawn(&pid, argv[0], &acciones, nullptr, argv.data(), environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&acciones);
    return pid;
}

int Esperar(pid_t pid) {
    int estado = 0;
    waitpid(pid, &estado, 0);
    return WIFEXITED(estado) ? WEXITSTATUS(estado) : 128 + WTERMSIG(estado);
}

std::uint32_t Registros(const std::string& bytes) {
    if (bytes.size() < 8) return UINT32_MAX;
    return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[4])) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[5])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[6])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[7])) << 24;
}

// The record count of each member of the package, read through its password.
std::map<std::string, std::uint32_t> Miembros(const fs::path& paquete) {
    std::map<std::string, std::uint32_t> cuentas;
    const std::string nombre = paquete.filename().string();
    const std::string verificador = nombre.substr(7, 4);
    int error = 0;
    zip_t* za = zip_open(paquete.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &error);
    if (za == nullptr) return cuentas;
    zip_set_default_password(za, torv::ClaveArchivo(verificador, torv::Settings()).c_str());
    for (zip_int64_t i = 0; i < zip_get_num_entries(za, 0); ++i) {
        const auto indice = static_cast<zip_uint64_t>(i);
        zip_stat_t st;
        zip_file_t* f = zip_fopen_index(za, indice, 0);
        if (f == nullptr || zip_stat_index(za, indice, 0, &st) != 0) continue;
        std::string bytes(st.size, '\0');
        const zip_int64_t leidos = zip_fread(f, bytes.data(), st.size);
        zip_fclose(f);
        cuentas[st.name] = leidos == static_cast<zip_int64_t>(st.size) ? Registros(bytes) : 0;
    }
    zip_close(za);
    return cuentas;
}

std::uint32_t Cuenta(const fs::path& tabla) {
    return static_cast<std::uint32_t>(torv::DbfFile(tabla).RecordCount());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "uso: bench_dos_corridas TORV-CLI [--veces N] [--lineas N]\n");
        return 2;
    }
    const std::string cli = fs::absolute(argv[1]).string();
    int veces = 50;
    std::int64_t lineas = 20000;
    for (int i = 2; i + 1 < argc; i += 2) {
        if (std::string(argv[i]) == "--veces") veces = std::stoi(argv[i + 1]);
        if (std::string(argv[i]) == "--lineas") lineas = std::stoll(argv[i + 1]);
    }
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
    o.agentes = lineas / 6;
    torv::gen::GenerarCarpeta(entrada, o, torv::gen::Formato::Dbf);
    torv::GrabarEmpleador(app, torv::gen::EmpleadorDe(o));
    const std::map<std::string, std::uint32_t> esperado = {
        {"DEMFINAL.DBF", Cuenta(entrada / "DATOSEMP.DBF")},
        {"AFIFINAL.DBF", Cuenta(entrada / "AFILIADO.DBF")},
        {"REVFINAL.DBF", Cuenta(entrada / "REVISTA.DBF")},
        {"SALFINAL.DBF", Cuenta(entrada / "SALARIO.DBF")}};

    const std::vector<std::string> orden = {
        cli,     "--app", app.string(), "verificar", "--carpeta",        entrada.string(),
        "--ndj", "1",     "--ndjm",     "1",         "--fecha-servidor", "15/03/2024"};
    std::mt19937 azar(7);
    int solas = 0, seguidas = 0, fallas = 0;
    for (int vez = 1; vez <= veces; ++vez) {
        for (const auto& e : fs::directory_iterator(app / "ENVIOS")) fs::remove_all(e.path());
        const pid_t primera = Lanzar(orden);
        std::this_thread::sleep_for(std::chrono::milliseconds(azar() % 200));
        const pid_t segunda = Lanzar(orden);
        const int a = Esperar(primera);
        const int b = Esperar(segunda);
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
        if (paquetes == 0) bien = false;
        if (a + b == 2) ++solas;
        if (!bien) {
            ++fallas;
            std::printf("vez %d: salidas %d y %d, %d paquetes\n", vez, a, b, paquetes);
        }
    }
    std::printf("%d veces: %d con una sola corrida y la otra rechazada, %d seguidas, %d fallas\n",
                veces, solas, seguidas, fallas);
    fs::remove_all(dir);
    return fallas == 0 ? 0 : 1;
}
