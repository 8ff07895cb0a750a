/*
 * Helpers for the process benchmarks that start torv-cli and then check what it wrote. A program
 * is started with its standard output and error sent to /dev/null, and waiting on it reduces its
 * end to one exit code. A package is opened with the password that torv::ClaveArchivo derives from
 * part of its file name, and each member is read whole to take its record count from the header
 * bytes. A table file gives the same count through torv::DbfFile, so a caller can compare a
 * package against its inputs. Each call opens and closes everything it uses, and no state is kept
 * between calls.
 */
#pragma once
// What the process benchmarks share: starting torv-cli silently, waiting for it, and reading a
// package's members back through its password.

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zip.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "base/Settings.h"
#include "declaration/Paquete.h"
#include "tables/DbfFile.h"

// Declared here so the spawned child gets this process's environment.
extern char** environ;

namespace bench {

namespace fs = std::filesystem;

// argv[0] is used as a path and is not searched for in PATH. Returns -1 when the spawn fails.
inline pid_t Lanzar(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    // posix_spawn takes char*, so const_cast is needed here. The strings stay alive because the
    // caller holds args until this returns.
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t acciones;
    posix_spawn_file_actions_init(&acciones);
    // These redirections apply only in the child, so the benchmark's own output stays readable.
    posix_spawn_file_actions_addopen(&acciones, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&acciones, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    // posix_spawn returns an error number rather than -1, so pid is reset by hand.
    if (posix_spawn(&pid, argv[0], &acciones, nullptr, argv.data(), environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&acciones);
    return pid;
}

inline int Esperar(pid_t pid) {
    int estado = 0;
    waitpid(pid, &estado, 0);
    // A normal exit gives its status, and a signal gives 128 plus its number, as shells report it:
    // a child killed by signal 9 returns 137.
    return WIFEXITED(estado) ? WEXITSTATUS(estado) : 128 + WTERMSIG(estado);
}

inline std::uint32_t Registros(const std::string& bytes) {
    // Fewer than 8 bytes gives UINT32_MAX, which no expected count equals.
    if (bytes.size() < 8) return UINT32_MAX;
    // Little-endian 32-bit value in bytes 4 to 7: the bytes 40 42 0F 00 give 0x000F4240, which is
    // 1,000,000.
    return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[4])) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[5])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[6])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[7])) << 24;
}

// The record count of each member of the package, read through its password.
inline std::map<std::string, std::uint32_t> Miembros(const fs::path& paquete) {
    std::map<std::string, std::uint32_t> cuentas;
    const std::string nombre = paquete.filename().string();
    // The verifier is the four characters starting at index 7 of the file name. A name shorter
    // than 7 characters makes substr throw std::out_of_range.
    const std::string verificador = nombre.substr(7, 4);
    int error = 0;
    // ZIP_CHECKCONS makes an inconsistent archive fail to open, and that case returns an empty
    // map.
    zip_t* za = zip_open(paquete.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &error);
    if (za == nullptr) return cuentas;
    // One default password serves every member.
    zip_set_default_password(za, torv::ClaveArchivo(verificador, torv::Settings()).c_str());
    for (zip_int64_t i = 0; i < zip_get_num_entries(za, 0); ++i) {
        const auto indice = static_cast<zip_uint64_t>(i);
        zip_stat_t st;
        zip_file_t* f = zip_fopen_index(za, indice, 0);
        // A member that cannot be opened or stat'd is left out of the map, so it cannot match a
        // full expected map.
        if (f == nullptr || zip_stat_index(za, indice, 0, &st) != 0) continue;
        std::string bytes(st.size, '\0');
        const zip_int64_t leidos = zip_fread(f, bytes.data(), st.size);
        zip_fclose(f);
        // A short read is recorded as 0 records.
        cuentas[st.name] = leidos == static_cast<zip_int64_t>(st.size) ? Registros(bytes) : 0;
    }
    zip_close(za);
    return cuentas;
}

inline std::uint32_t Cuenta(const fs::path& tabla) {
    return static_cast<std::uint32_t>(torv::DbfFile(tabla).RecordCount());
}

}  // namespace bench
