// Stage 1 of a verification over a generated folder whose SALARIO holds 1,000,000 clean lines:
// the four tables' structure and record rules, the report written to a file, timed end to end
// and given in records per second (all four tables' records, and the salary lines alone).

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/FormularioCampos.h"
#include "base/Interaccion.h"
#include "base/InteraccionMuda.h"
#include "base/ReporteErr.h"
#include "gen/Generador.h"
#include "tables/Apertura.h"
#include "validation/ColecVDBF.h"

namespace {

namespace fs = std::filesystem;
using Reloj = std::chrono::steady_clock;

}  // namespace

int main() {
    // Fixed folder, cleared first so files from an earlier run do not enter the counts.
    const fs::path carpeta = fs::temp_directory_path() / "torv_bench_validacion";
    fs::remove_all(carpeta);
    fs::create_directories(carpeta);

    torv::gen::Opciones opciones;
    // 1,000,000 lines over 20,000 agents, 50 per agent on average.
    opciones.agentes = 20000;
    opciones.lineas = 1000000;
    // Generation is timed apart and stays out of the stage 1 rates.
    const auto g0 = Reloj::now();
    torv::gen::GenerarCarpeta(carpeta, opciones, torv::gen::Formato::Dbf);
    const double generacion = std::chrono::duration<double>(Reloj::now() - g0).count();

    // Two-digit month for the period text: month 5 gives "05".
    const std::string mes = (opciones.mes < 10 ? "0" : "") + std::to_string(opciones.mes);
    double mejor = 1e30;
    double mejor_cpu = 1e30;
    std::vector<torv::CantidadRegTablas> cantidades;
    bool limpio = false;
    // Three runs; wall and processor minimums are kept separately, so they may come from different
    // runs.
    for (int vuelta = 0; vuelta < 3; ++vuelta) {
        torv::InteraccionMuda ui;
        torv::FormularioCampos form;
        form.codemp = "P40101";
        form.tliq = "Normal";
        form.tdecj = "Original";
        // Cleared each run, so the rates below use the last run's record counts.
        cantidades.clear();
        const auto t0 = Reloj::now();
        // std::clock counts processor time of the whole process, not only this thread.
        const std::clock_t c0 = std::clock();
        torv::Apertura apertura(ui);
        apertura.BaseDBF(carpeta);
        // Truncated each run so the report holds only this run's output.
        std::ofstream file(carpeta / "BENCH.ERR", std::ios::binary | std::ios::trunc);
        torv::Colec_VDBF colec;
        colec.Items_a_Validar({opciones.codemp, std::to_string(opciones.anio) + "/" + mes,
                               std::string(1, opciones.tipo_liq), std::string(1, opciones.tipo_dj),
                               std::to_string(opciones.numliq), opciones.cuit, "N"});
        colec.Encabezado(file,
                         torv::NombreReporteErr(opciones.codemp, 1, 1, opciones.mes, opciones.anio,
                                                opciones.tipo_dj, opciones.tipo_liq));
        // Header, collection, stage 1 and closing are called in this order, all inside the timed
        // span.
        colec.CrearColeccion();
        const bool estructura = colec.EjecutarEtapa1(apertura, form, file, cantidades);
        colec.Terminar(file);
        file.close();
        const double segundos = std::chrono::duration<double>(Reloj::now() - t0).count();
        const double cpu = static_cast<double>(std::clock() - c0) / CLOCKS_PER_SEC;
        mejor = std::min(mejor, segundos);
        mejor_cpu = std::min(mejor_cpu, cpu);
        std::printf("  run %d: %.3f s wall, %.3f s cpu\n", vuelta, segundos, cpu);
        // Overwritten each run, so only the last run decides the exit code; it needs stage 1 to
        // succeed with no errors recorded and no message sent to ui.
        limpio = estructura && !colec.Hay_Errores() && ui.mensajes.empty();
    }

    double registros = 0;
    double salario = 0;
    for (const auto& c : cantidades) {
        registros += c.CantidadRegistros;
        if (c.NombreTabla == "SALARIO") salario = c.CantidadRegistros;
    }
    std::printf("generated folder: %.0f records in %.2f s\n", registros, generacion);
    std::printf("stage 1 %s: best of 3 %.3f s wall, %.3f s cpu\n",
                limpio ? "clean" : "FOUND ERRORS", mejor, mejor_cpu);
    // Rates use the best times: for example 1,000,000 records in a best 0.5 s give 2.00 million
    // per second.
    std::printf("all tables: %.2f million records/s wall, %.2f cpu\n", registros / mejor / 1e6,
                registros / mejor_cpu / 1e6);
    std::printf("SALARIO lines: %.2f million records/s wall, %.2f cpu\n", salario / mejor / 1e6,
                salario / mejor_cpu / 1e6);
    fs::remove_all(carpeta);
    return limpio ? 0 : 1;
}
