#pragma once
// Readers for package tests: 7z, Info-ZIP unzip and libzip look at a package independently of
// the writer; a deterministic table-sized file stands in for a final table.

#include <zip.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "support/Fakes.h"

namespace torv::test {

// Fixed-width records, as a table file holds them.
inline std::string TablaDePrueba(const std::string& nombre, int registros) {
    std::ostringstream out;
    out << nombre << " encabezado\r";
    for (int i = 0; i < registros; ++i) {
        out << " P40101"
            << "2024/03"
            << "01NO" << 20000000000LL + i * 7919LL << i % 40 << "SUELDO BASICO            "
            << (i * 1543) % 999983 << ".00\r";
    }
    return out.str();
}

// The member names 7z lists, in archive order; empty when 7z cannot list the file.
inline std::vector<std::string> Listar7z(const std::filesystem::path& p) {
    const auto r = RunCommand("7z l -slt " + ShellQuote(p.string()) + " 2>&1");
    std::vector<std::string> nombres;
    if (r.exit_code != 0) return nombres;
    std::istringstream in(r.output);
    bool archivo = true;  // the first "Path = " line names the archive itself
    for (std::string linea; std::getline(in, linea);) {
        if (linea.rfind("Path = ", 0) != 0) continue;
        if (archivo) {
            archivo = false;
        } else {
            nombres.push_back(linea.substr(7));
        }
    }
    return nombres;
}

// The exit code of `7z t` with the password (every member decrypted and its CRC checked).
inline int Probar7z(const std::filesystem::path& p, const std::string& clave) {
    return RunCommand("7z t -p" + ShellQuote(clave) + " " + ShellQuote(p.string()) +
                      " </dev/null >/dev/null 2>&1")
        .exit_code;
}

// The member names Info-ZIP lists (one a line).
inline std::vector<std::string> ListarUnzip(const std::filesystem::path& p) {
    const auto r = RunCommand("unzip -Z1 " + ShellQuote(p.string()) + " 2>/dev/null");
    std::vector<std::string> nombres;
    if (r.exit_code != 0) return nombres;
    std::istringstream in(r.output);
    for (std::string linea; std::getline(in, linea);) nombres.push_back(linea);
    return nombres;
}

// True when libzip opens the file with its consistency check.
inline bool AbreConsistente(const std::filesystem::path& p) {
    int error = 0;
    zip_t* za = zip_open(p.c_str(), ZIP_CHECKCONS | ZIP_RDONLY, &error);
    if (za == nullptr) return false;
    zip_discard(za);
    return true;
}

// One member's content, decrypted by libzip with the password; empty on failure.
inline std::string ExtraerConLibzip(const std::filesystem::path& p, const std::string& nombre,
                                    const std::string& clave) {
    int error = 0;
    zip_t* za = zip_open(p.c_str(), ZIP_RDONLY, &error);
    if (za == nullptr) return {};
    std::string datos;
    if (zip_file_t* f = zip_fopen_encrypted(za, nombre.c_str(), 0, clave.c_str())) {
        char buf[8192];
        zip_int64_t n = 0;
        while ((n = zip_fread(f, buf, sizeof buf)) > 0) datos.append(buf, static_cast<size_t>(n));
        if (n < 0) datos.clear();
        zip_fclose(f);
    }
    zip_discard(za);
    return datos;
}

// True when every member is deflated and AES-256 encrypted.
inline bool TodosAes256(const std::filesystem::path& p) {
    int error = 0;
    zip_t* za = zip_open(p.c_str(), ZIP_RDONLY, &error);
    if (za == nullptr) return false;
    bool todos = zip_get_num_entries(za, 0) > 0;
    for (zip_int64_t i = 0; i < zip_get_num_entries(za, 0); ++i) {
        zip_stat_t st;
        todos = todos && zip_stat_index(za, static_cast<zip_uint64_t>(i), 0, &st) == 0 &&
                st.encryption_method == ZIP_EM_AES_256 && st.comp_method == ZIP_CM_DEFLATE;
    }
    zip_discard(za);
    return todos;
}

// The names of the files in a folder (hidden ones too), sorted.
inline std::vector<std::string> ArchivosEn(const std::filesystem::path& carpeta) {
    std::vector<std::string> nombres;
    for (const auto& e : std::filesystem::directory_iterator(carpeta)) {
        nombres.push_back(e.path().filename().string());
    }
    std::sort(nombres.begin(), nombres.end());
    return nombres;
}

}  // namespace torv::test
