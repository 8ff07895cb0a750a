// The whole verification run on generated inputs of 10,000, 100,000 and 1,000,000 salary lines
// (a clean run through to the package): wall seconds and peak memory per stage and for the
// whole run, beside gzip -6 over the same four input files as a reference.
//   bench_corrida [--lineas N]...   (default: 10000 100000 1000000)

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "base/FormularioCampos.h"
#include "base/InteraccionMuda.h"
#include "declaration/GeneraDecJurada.h"
#include "gen/Generador.h"
#include "shell/Companion.h"
#include "shell/Empleador.h"

namespace {

using Reloj = std::chrono::steady_clock;

// Peak resident memory since the last reset, in MB (VmHWM), and its reset.
double PicoMemoriaMb() {
    std::ifstream in("/proc/self/status");
    std::string linea;
    while (std::getline(in, linea)) {
        if (linea.rfind("VmHWM:", 0) == 0) return std::stod(linea.substr(6)) / 1024.0;
    }
    return 0;
}

void ReiniciarPico() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

// The stage a progress text belongs to.
std::string Etapa(const std::string& leyenda) {
    if (leyenda.rfind("VERIFICANDO SALARIO CON", 0) == 0 ||
        leyenda.find("REPETIDOS") != std::string::npos ||
        leyenda.rfind("VERIFICANDO APORTES", 0) == 0) {
        return "3 etapa 2";
    }
    if (leyenda.rfind("VERIFICANDO", 0) == 0) return "1 etapa 1";
    if (leyenda.find("TRANSITORI") != std::string::npos ||
        leyenda.find("TRANS. AP.") != std::string::npos) {
        return "2 tablas transitorias";
    }
    if (leyenda.rfind("ARMANDO", 0) == 0) return "4 declaracion";
    if (leyenda.find("DEFINITIVO") != std::string::npos) return "5 tablas finales";
    return "";
}

struct Medida {
    double segundos = 0;
    double pico_mb = 0;
};

// A work form that times the stages by their progress texts.
class FormularioMedido : public torv::FormularioCampos {
public:
    std::map<std::string, Medida> etapas;

    void Cambiar(const std::string& etapa) {
        if (etapa == actual_) return;
        Cerrar();
        actual_ = etapa;
        inicio_ = Reloj::now();
        ReiniciarPico();
    }
    void Cerrar() {
        if (actual_.empty()) return;
        auto& m = etapas[actual_];
        m.segundos += std::chrono::duration<double>(Reloj::now() - inicio_).count();
        m.pico_mb = std::max(m.pico_mb, PicoMemoriaMb());
        actual_.clear();
    }
    void set_LEYENDA_SUCESOS(const std::string& t) override {
        const std::string etapa = Etapa(t);
        if (!etapa.empty()) Cambiar(etapa);
    }

private:
    std::string actual_;
    Reloj::time_point inicio_;
};

// The final-tables summary marks the start of the packing.
class InteraccionMedida : public torv::InteraccionMuda {
public:
    explicit InteraccionMedida(FormularioMedido& form) : form_(form) {}
    void MostrarResumen(const torv::ResumenFinal&) override { form_.Cambiar("6 paquete y cierre"); }

private:
    FormularioMedido& form_;
};

double Gzip(const std::filesystem::path& carpeta) {
    std::string comando = "cat";
    for (const char* t : {"DATOSEMP.DBF", "AFILIADO.DBF", "REVISTA.DBF", "SALARIO.DBF"}) {
        comando += " '" + (carpeta / t).string() + "'";
    }
    comando += " | gzip -6 -c > /dev/null";
    const auto inicio = Reloj::now();
    if (std::system(comando.c_str()) != 0) return -1;
    return std::chrono::duration<double>(Reloj::now() - inicio).count();
}

int Correr(std::int64_t lineas) {
    const auto base =
        std::filesystem::temp_directory_path() / ("torv-bench-corrida-" + std::to_string(lineas));
    std::filesystem::remove_all(base);
    const auto app = base / "APP";
    const auto entrada = base / "ENTRADA";
    std::string error;
    if (!torv::InstalarCompanion(app, error)) {
        std::cerr << error << "\n";
        return 1;
    }
    torv::gen::Opciones o;
    o.lineas = lineas;
    o.agentes = lineas / 6;
    torv::gen::GenerarCarpeta(entrada, o, torv::gen::Formato::Dbf);
    const auto empleador = torv::gen::EmpleadorDe(o);

    FormularioMedido form;
    form.codemp = o.codemp;
    form.nomemp = empleador.nombre;
    form.nucuit = o.cuit;
    form.tliq = "Normal";
    form.tdecj = "Original";
    form.directorio = (entrada / "").string();
    form.t1[0] = "1";
    form.t1[1] = "1";
    form.t1[2] = std::to_string(o.mes);
    form.t1[3] = std::to_string(o.anio);
    form.t1[4] = std::to_string(o.numliq);
    InteraccionMedida ui(form);

    ReiniciarPico();
    const auto inicio = Reloj::now();
    {
        torv::GeneraDecJurada driver(app, ui);
        driver.FormularioControles(form);
        if (driver.CodigoEmpOK()) driver.Verif_y_GenDDJJ();
        form.Cerrar();
        if (!driver.Ok()) {
            std::cerr << "la corrida no generó la declaración:\n";
            for (const auto& m : ui.mensajes) std::cerr << m << "\n";
            return 1;
        }
    }
    const double total = std::chrono::duration<double>(Reloj::now() - inicio).count();
    double pico = 0;
    for (const auto& [nombre, m] : form.etapas) pico = std::max(pico, m.pico_mb);
    const double gzip = Gzip(entrada);

    std::printf("lineas de SALARIO: %lld\n", static_cast<long long>(lineas));
    for (const auto& [nombre, m] : form.etapas) {
        std::printf("  %-24s %8.3f s  %8.1f MB pico\n", nombre.c_str(), m.segundos, m.pico_mb);
    }
    std::printf("  %-24s %8.3f s  %8.1f MB pico\n", "corrida completa", total, pico);
    std::printf("  %-24s %8.3f s  (razon %.2f)\n", "gzip -6 de las entradas", gzip,
                gzip > 0 ? total / gzip : 0.0);
    std::filesystem::remove_all(base);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::int64_t> tamanos;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::string(argv[i]) == "--lineas") tamanos.push_back(std::stoll(argv[i + 1]));
    }
    if (tamanos.empty()) tamanos = {10000, 100000, 1000000};
    int rc = 0;
    for (auto n : tamanos) rc |= Correr(n);
    return rc;
}
