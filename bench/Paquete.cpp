// Package deflate level: writes a salary table of 1,000,000 records (the size of a large
// employer's month) into an AES-256 package at several deflate levels and prints time and size,
// then times the package writer itself at the level it uses.

#include <zip.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "declaration/ArchivoZip.h"

namespace {

namespace fs = std::filesystem;
using Reloj = std::chrono::steady_clock;

// A dBASE-like salary table: a header and fixed-width records with realistic repetition.
void GenerarTabla(const fs::path& ruta, int registros) {
    // The random index 0 to 9 picks one label. Indices below 5 are also written as "REM" and the
    // rest as "DES".
    static const char* kConceptos[] = {"SUELDO BASICO",
                                       "ANTIGUEDAD",
                                       "TITULO",
                                       "PRESENTISMO",
                                       "BONIFICACION REM",
                                       "APORTE JUBILATORIO",
                                       "OBRA SOCIAL IOMA",
                                       "HORAS EXTRAS",
                                       "ZONA DESFAVORABLE",
                                       "SAC"};
    // A fixed seed gives the same table bytes on every run, so the sizes stay comparable between
    // runs.
    std::mt19937 azar(20240301);
    std::ofstream out(ruta, std::ios::binary);
    // 800 zero bytes stand in front of the records as the header and are never filled in.
    out << std::string(32 * 25, '\0');
    char registro[160];
    for (int i = 0; i < registros; ++i) {
        // Fifteen consecutive records share one employee (records 0 to 14 are employee 0, records
        // 15 to 29 are employee 1), so the fields derived from it repeat in runs.
        const int empleado = i / 15;
        const int concepto = static_cast<int>(azar() % 10);
        // The value is cents below 50,000,000, so the amount goes from 0.00 to 499,999.99.
        const double importe = static_cast<double>(azar() % 50000000) / 100.0;
        // For example, employee 2 gets 20000000000 + 2 × 7919 = 20000015838 in the 11-digit field.
        const int largo = std::snprintf(
            registro, sizeof registro,
            " P401012024/03 1NO%011lld%4d%06d%-8d%-3s%-25s%12.2f%2d%2d%2d%2d%2d%2dB%2d%2d01U%4d",
            20000000000LL + empleado * 7919LL, 1 + empleado % 3, 100 + concepto * 7, concepto * 13,
            concepto < 5 ? "REM" : "DES", kConceptos[concepto], importe, empleado % 35,
            empleado % 12, 0, 0, empleado % 20, empleado % 12, static_cast<int>(azar() % 3), 0, 0);
        // Only the formatted characters are written, with no terminator, so the records follow
        // each other back to back.
        out.write(registro, largo);
    }
}

// Returns the wall-clock seconds taken to write a package holding the table as its single member,
// SALFINAL.DBF.
double Escribir(const fs::path& paquete, const fs::path& tabla, int nivel) {
    const auto inicio = Reloj::now();
    int error = 0;
    // ZIP_TRUNCATE replaces a package with the same name instead of adding to it.
    zip_t* za = zip_open(paquete.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    // Start 0 and length -1 take the whole file.
    zip_source_t* fuente = zip_source_file(za, tabla.c_str(), 0, -1);
    const auto i = static_cast<zip_uint64_t>(zip_file_add(za, "SALFINAL.DBF", fuente, 0));
    // The level and the encryption are only recorded here. libzip compresses and encrypts inside
    // zip_close, which is why the timing runs until after it.
    zip_set_file_compression(za, i, ZIP_CM_DEFLATE, static_cast<zip_uint32_t>(nivel));
    zip_file_set_encryption(za, i, ZIP_EM_AES_256, "Q1M0H0X0");
    zip_close(za);
    return std::chrono::duration<double>(Reloj::now() - inicio).count();
}

}  // namespace

int main(int argc, char** argv) {
    fs::path carpeta = fs::temp_directory_path();
    // The value follows --build. A trailing --build with no value is ignored, and the last
    // occurrence wins.
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::string(argv[i]) == "--build") carpeta = argv[i + 1];
    }
    carpeta /= "bench_paquete";
    fs::create_directories(carpeta);
    const fs::path tabla = carpeta / "SALFINAL.DBF";
    GenerarTabla(tabla, 1000000);
    const auto original = static_cast<double>(fs::file_size(tabla));
    std::printf("tabla: %.1f MB\n", original / 1e6);
    std::printf("nivel  segundos  MB      proporcion\n");
    for (const int nivel : {1, 3, 6, 9}) {
        const fs::path paquete = carpeta / ("NIVEL" + std::to_string(nivel) + ".ZIP");
        const double segundos = Escribir(paquete, tabla, nivel);
        const auto largo = static_cast<double>(fs::file_size(paquete));
        // The last column is the package size divided by the table size: a 40 MB table packed into
        // 4 MB prints 0.1000.
        std::printf("%5d  %8.2f  %6.2f  %.4f\n", nivel, segundos, largo / 1e6, largo / original);
    }
    const auto inicio = Reloj::now();
    // Times the program's own writer on the same table and password, at the level given by
    // torv::kNivelDeflate.
    const auto r = torv::EscribirArchivoZip(carpeta / "PAQUETE.ZIP", {tabla}, "Q1M0H0X0");
    std::printf("EscribirArchivoZip (nivel %d, con relectura): %.2f s %s\n", torv::kNivelDeflate,
                std::chrono::duration<double>(Reloj::now() - inicio).count(),
                r.ok ? "ok" : r.error.c_str());
    // Removes the table and every package. The exit code reflects only the EscribirArchivoZip
    // result.
    fs::remove_all(carpeta);
    return r.ok ? 0 : 1;
}
