// The four transient tables built from a generated folder of 1,000,000 salary lines (or
// --lineas N) by the direct aggregation and by the engine's GROUP BY statements, in one run:
// seconds of each and their ratio, and whether both wrote the same bytes.

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "base/FormularioCampos.h"
#include "base/InteraccionMuda.h"
#include "declaration/CrearTablasTrans.h"
#include "gen/Generador.h"

namespace {

namespace fs = std::filesystem;
using Reloj = std::chrono::steady_clock;

std::string Leer(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

double Construir(const fs::path& app, const fs::path& entrada, bool directa) {
    fs::create_directories(app);
    torv::FormularioCampos form;
    form.directorio = (entrada / "").string();
    torv::InteraccionMuda ui;
    torv::CrearTablasTrans tablas(app, ui);
    tablas.AgregacionDirecta(directa);
    const auto inicio = Reloj::now();
    if (!tablas.Generar(form)) return -1;
    return std::chrono::duration<double>(Reloj::now() - inicio).count();
}

}  // namespace

int main(int argc, char** argv) {
    std::int64_t lineas = 1000000;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::string(argv[i]) == "--lineas") lineas = std::stoll(argv[i + 1]);
    }
    const fs::path base = fs::temp_directory_path() / "torv-bench-transitorias";
    fs::remove_all(base);
    torv::gen::Opciones o;
    o.lineas = lineas;
    o.agentes = lineas / 6;
    torv::gen::GenerarCarpeta(base / "ENTRADA", o, torv::gen::Formato::Dbf);
    const double sql = Construir(base / "SQL", base / "ENTRADA", false);
    const double directa = Construir(base / "DIRECTA", base / "ENTRADA", true);
    bool iguales = true;
    for (const char* t : {"AFITRANS.DBF", "REVTRANS.DBF", "SALTRANS.DBF", "APPTRANS.DBF"}) {
        iguales = iguales && Leer(base / "SQL" / t) == Leer(base / "DIRECTA" / t);
    }
    std::printf(
        "tablas transitorias, %lld lineas: sentencias %.3f s, agregacion directa %.3f s "
        "(razon %.2f), mismos bytes: %s\n",
        static_cast<long long>(lineas), sql, directa, directa / sql, iguales ? "si" : "NO");
    fs::remove_all(base);
    return iguales && sql > 0 && directa > 0 ? 0 : 1;
}
