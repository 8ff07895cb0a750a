// Text import speed: converts a generated SALARIO.TXT of 1,000,000 lines into its table and
// prints lines per second, for the width check and for the conversion (goal: 2,000,000 lines
// per second converting), then times a whole paste of the four files.

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <string>

#include "base/FormularioCampos.h"
#include "base/Interaccion.h"
#include "base/InteraccionMuda.h"
#include "gen/Generador.h"
#include "import/Colec_VTXT.h"
#include "import/ConversionTXT.h"
#include "import/Layouts.h"
#include "tables/DbfFile.h"

namespace {

namespace fs = std::filesystem;
using Reloj = std::chrono::steady_clock;

double Segundos(Reloj::time_point desde) {
    return std::chrono::duration<double>(Reloj::now() - desde).count();
}

// Processor time of this process since `desde` (the wall time also counts other programs).
double SegundosCpu(std::clock_t desde) {
    return static_cast<double>(std::clock() - desde) / CLOCKS_PER_SEC;
}

}  // namespace

int main(int argc, char** argv) {
    fs::path base = fs::temp_directory_path();
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::string(argv[i]) == "--build") base = argv[i + 1];
    }
    const fs::path app = base / "bench_importacion";
    const fs::path entrada = app / "entrada";
    fs::remove_all(app);
    fs::create_directories(app);
    for (const torv::TablaLayout* l : torv::LayoutsEntrada()) {
        torv::DbfFile::Create(app / l->modelo, torv::CamposModelo(*l));
    }
    constexpr std::int64_t kLineas = 1000000;
    torv::gen::Opciones opciones;
    opciones.agentes = kLineas / 8;
    opciones.lineas = kLineas;
    torv::gen::GenerarCarpeta(entrada, opciones, torv::gen::Formato::Texto);
    std::printf("SALARIO.TXT: %.1f MB\n",
                static_cast<double>(fs::file_size(entrada / "SALARIO.TXT")) / 1e6);

    torv::FormularioCampos form;
    form.directorio = (entrada / "").string();
    torv::InteraccionMuda ui;

    // The salary file alone: width check, then the conversion into a fresh copy of the model.
    torv::Colec_VTXT solo(app, ui);
    solo.Formulario(form);
    solo.Seleccionados("AFILIADO.TXT\rREVISTA.TXT\rSALARIO.TXT");
    auto inicio = Reloj::now();
    solo.ComprobarArchivosTXT();
    const double chequeo = Segundos(inicio);
    if (!solo.ComprobacionOk()) return 1;
    const torv::ConvertidorTXT& salario = *solo.Convertidores()[2];
    const fs::path tabla = app / "SALARIO_BENCH.DBF";
    fs::copy_file(salario.OrigenDBF, tabla);
    inicio = Reloj::now();
    const std::clock_t cpu = std::clock();
    const std::int64_t escritos =
        torv::ConvertirArchivoTXT(entrada / "SALARIO.TXT", salario, tabla, form);
    const double conversion = Segundos(inicio);
    const double conversion_cpu = SegundosCpu(cpu);
    std::printf("comprobacion de anchos (3 archivos, %lld lineas de salario): %.3f s\n",
                static_cast<long long>(salario.CantidadLineas), chequeo);
    std::printf(
        "conversion de SALARIO.TXT: %lld lineas en %.3f s = %.0f lineas/s "
        "(tiempo de procesador %.3f s = %.0f lineas/s)\n",
        static_cast<long long>(escritos), conversion, static_cast<double>(escritos) / conversion,
        conversion_cpu, static_cast<double>(escritos) / conversion_cpu);

    // A whole paste of the four files, as the user runs it.
    torv::Colec_VTXT todo(app, ui);
    todo.Formulario(form);
    todo.Seleccionados("DATOSEMP.TXT\rAFILIADO.TXT\rREVISTA.TXT\rSALARIO.TXT");
    inicio = Reloj::now();
    todo.ComprobarArchivosTXT();
    if (!todo.ComprobacionOk() || !todo.PegarArchivosTXT()) return 1;
    std::printf("pegado completo (comprobacion y conversion de los 4 archivos): %.3f s\n",
                Segundos(inicio));
    fs::remove_all(app);
    return 0;
}
