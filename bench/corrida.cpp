// The whole verification run on generated inputs (a clean run through to the package) at
// 100,000 and 1,000,000 salary lines, and 5,000,000 on request, each figure printed beside its
// goal as a ratio within the same run: the run against gzip -6 of the same four input tables,
// stage 1 against a plain walk of those tables that decodes every field, the text import
// against cp of the same text files, the peak memory of the run (ru_maxrss of a child process
// that does nothing else) and the time per line at the largest size against 1,000,000.
//   bench_corrida [--lineas N]... [--cinco-millones]   (or TORV_BENCH_CINCO_MILLONES=1)
// The inputs are generated into a temporary folder and deleted afterwards.

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "base/FormularioCampos.h"
#include "base/InteraccionMuda.h"
#include "declaration/GeneraDecJurada.h"
#include "gen/Generador.h"
#include "import/Colec_VTXT.h"
#include "shell/Companion.h"
#include "shell/Empleador.h"
#include "tables/DbfFile.h"
#include "tables/DbfFormat.h"

namespace {

namespace fs = std::filesystem;
using Reloj = std::chrono::steady_clock;

const char* const kTablas[] = {"DATOSEMP", "AFILIADO", "REVISTA", "SALARIO"};

double Desde(Reloj::time_point inicio) {
    return std::chrono::duration<double>(Reloj::now() - inicio).count();
}

double PicoMb() {
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    return static_cast<double>(uso.ru_maxrss) / 1024.0;  // KB on Linux
}

std::string Carga() {
    std::ifstream in("/proc/loadavg");
    std::string a, b, c;
    in >> a >> b >> c;
    return a + " " + b + " " + c;
}

std::string Lista(const fs::path& carpeta, const char* extension) {
    std::string s;
    for (const char* t : kTablas)
        s += " '" + (carpeta / (std::string(t) + extension)).string() + "'";
    return s;
}

// Seconds of a shell command, -1 when it fails.
double Comando(const std::string& comando) {
    const auto inicio = Reloj::now();
    if (std::system(comando.c_str()) != 0) return -1;
    return Desde(inicio);
}

// The stage a progress text belongs to.
std::string Etapa(const std::string& leyenda) {
    if (leyenda.rfind("VERIFICANDO SALARIO CON", 0) == 0 ||
        leyenda.find("REPETIDOS") != std::string::npos ||
        leyenda.rfind("VERIFICANDO APORTES", 0) == 0) {
        return "3 etapa 2";
    }
    if (leyenda.rfind("VERIFICANDO", 0) == 0) return "1 etapa 1";
    if (leyenda.find("INDICE TRANSITORIO") != std::string::npos) return "2 indices transitorios";
    if (leyenda.find("TRANSITORI") != std::string::npos ||
        leyenda.find("TRANS. AP.") != std::string::npos) {
        return "2 tablas transitorias";
    }
    if (leyenda.rfind("ARMANDO", 0) == 0) return "4 declaracion";
    if (leyenda.find("DEFINITIVO") != std::string::npos) return "5 tablas finales";
    return "";
}

// The peak resident memory since the last reset, in MB (VmHWM), and its reset.
double PicoEtapaMb() {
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

// A work form that times the stages by their progress texts, with each stage's peak memory.
class FormularioMedido : public torv::FormularioCampos {
public:
    std::map<std::string, double> etapas;
    std::map<std::string, double> picos;

    void Cambiar(const std::string& etapa) {
        if (etapa == actual_) return;
        Cerrar();
        actual_ = etapa;
        inicio_ = Reloj::now();
        ReiniciarPico();
    }
    void Cerrar() {
        if (actual_.empty()) return;
        etapas[actual_] += Desde(inicio_);
        picos[actual_] = std::max(picos[actual_], PicoEtapaMb());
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

torv::gen::Opciones OpcionesDe(std::int64_t lineas) {
    torv::gen::Opciones o;
    o.lineas = lineas;
    o.agentes = lineas / 6;
    return o;
}

// Child process: the whole run on APP and ENTRADA; prints "etapa;segundos" lines, then the
// total, the peak memory and the package size.
int HijoCorrida(const fs::path& app, const fs::path& entrada, std::int64_t lineas) {
    const auto o = OpcionesDe(lineas);
    FormularioMedido form;
    form.codemp = o.codemp;
    form.nomemp = torv::gen::EmpleadorDe(o).nombre;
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
    const double total = Desde(inicio);
    std::uintmax_t paquete = 0;
    for (const auto& e : fs::recursive_directory_iterator(app)) {
        if (e.is_regular_file() && e.path().extension() == ".ZIP") {
            paquete = std::max(paquete, e.file_size());
        }
    }
    for (const auto& [nombre, s] : form.etapas) {
        std::printf("%s;%.6f\n", nombre.c_str(), s);
        std::printf("pico %s;%.1f\n", nombre.c_str(), form.picos[nombre]);
    }
    // The stages reset the high-water mark that ru_maxrss reads: the run's peak is the
    // highest of theirs and of what followed the last one.
    double pico = PicoMb();
    for (const auto& [nombre, mb] : form.picos) pico = std::max(pico, mb);
    std::printf("total;%.6f\npico;%.3f\npaquete;%ju\n", total, pico, paquete);
    return 0;
}

// A plain walk of the four tables that decodes every field of every record.
double Recorrido(const fs::path& entrada) {
    const auto inicio = Reloj::now();
    double suma = 0;
    std::string scratch;
    for (const char* t : kTablas) {
        const torv::DbfFile tabla(entrada / (std::string(t) + ".DBF"));
        const auto& campos = tabla.Fields();
        for (std::int64_t r = 0; r < tabla.RecordCount(); ++r) {
            if (tabla.IsDeleted(r)) continue;
            for (std::size_t f = 0; f < campos.size(); ++f) {
                const auto raw = tabla.RawText(r, static_cast<int>(f));
                switch (campos[f].type) {
                    case 'N':
                    case 'F':
                        suma += torv::ReadDbfNumber(raw).value_or(0);
                        break;
                    case 'D':
                        suma += torv::ParseDbfDate(raw) ? 1 : 0;
                        break;
                    default:
                        suma += static_cast<double>(tabla.DecodeText(raw, scratch).size());
                }
            }
        }
    }
    const double s = Desde(inicio);
    if (suma < 0) std::printf("%f\n", suma);  // keeps the walk from being optimised away
    return s;
}

// The text import of the four files (width check and conversion), as the user pastes them.
double Importacion(const fs::path& app, const fs::path& texto) {
    torv::FormularioCampos form;
    form.directorio = (texto / "").string();
    torv::InteraccionMuda ui;
    torv::Colec_VTXT todo(app, ui);
    todo.Formulario(form);
    todo.Seleccionados("DATOSEMP.TXT\rAFILIADO.TXT\rREVISTA.TXT\rSALARIO.TXT");
    const auto inicio = Reloj::now();
    todo.ComprobarArchivosTXT();
    if (!todo.ComprobacionOk() || !todo.PegarArchivosTXT()) return -1;
    return Desde(inicio);
}

struct Resultado {
    std::int64_t lineas = 0;
    double total = 0, gzip = 0, etapa1 = 0, recorrido = 0, importacion = 0, cp = 0, pico = 0;
    std::uintmax_t paquete = 0, gzip_bytes = 0;
};

void Fila(const char* medida, const std::string& valor, const std::string& meta) {
    std::printf("  %-44s %-22s %s\n", medida, valor.c_str(), meta.c_str());
}

std::string Fmt(const char* formato, double v) {
    char b[64];
    std::snprintf(b, sizeof b, formato, v);
    return b;
}

std::string Razon(double a, double b) {
    return a > 0 && b > 0 ? Fmt("%.2f x", a / b) : "no medido";
}

bool Medir(std::int64_t lineas, Resultado& r) {
    const fs::path base =
        fs::temp_directory_path() / ("torv-bench-corrida-" + std::to_string(lineas));
    fs::remove_all(base);
    const fs::path app = base / "APP", entrada = base / "ENTRADA", texto = base / "TEXTO",
                   copia = base / "COPIA";
    std::string error;
    if (!torv::InstalarCompanion(app, error)) {
        std::cerr << error << "\n";
        return false;
    }
    torv::gen::GenerarCarpeta(entrada, OpcionesDe(lineas), torv::gen::Formato::Dbf);
    r.lineas = lineas;
    std::printf("== %lld lineas de SALARIO (carga del equipo: %s)\n",
                static_cast<long long>(lineas), Carga().c_str());

    // gzip before and after the run: their mean is the reference for the run's ratio.
    const std::string entradas = Lista(entrada, ".DBF");
    Comando("cat" + entradas + " > /dev/null");
    const double gzip_antes =
        Comando("cat" + entradas + " | gzip -6 -c > '" + (base / "gz").string() + "'");
    r.gzip_bytes = fs::file_size(base / "gz");
    r.recorrido = Recorrido(entrada);

    FILE* hijo = popen(("'" + fs::read_symlink("/proc/self/exe").string() + "' --hijo-corrida '" +
                        app.string() + "' '" + entrada.string() + "' " + std::to_string(lineas))
                           .c_str(),
                       "r");
    if (!hijo) return false;
    std::map<std::string, double> valores;
    char linea[256];
    while (std::fgets(linea, sizeof linea, hijo)) {
        std::string l(linea);
        const auto p = l.find(';');
        if (p != std::string::npos) valores[l.substr(0, p)] = std::stod(l.substr(p + 1));
    }
    if (pclose(hijo) != 0) return false;
    const double gzip_despues = Comando("cat" + entradas + " | gzip -6 -c > /dev/null");
    r.gzip = (gzip_antes + gzip_despues) / 2;
    r.total = valores["total"];
    r.pico = valores["pico"];
    r.etapa1 = valores["1 etapa 1"];
    r.paquete = static_cast<std::uintmax_t>(valores["paquete"]);
    for (const auto& [nombre, s] : valores) {
        if (nombre[0] >= '1' && nombre[0] <= '9') {
            std::printf("  %-24s %8.3f s  %8.0f MB pico\n", nombre.c_str(), s,
                        valores["pico " + nombre]);
        }
    }

    // The text import against cp of the same files, both read from the page cache.
    torv::gen::GenerarCarpeta(texto, OpcionesDe(lineas), torv::gen::Formato::Texto);
    const std::string textos = Lista(texto, ".TXT");
    fs::create_directories(copia);
    Comando("cat" + textos + " > /dev/null");
    r.cp = Comando("cp" + textos + " '" + copia.string() + "'");
    r.importacion = Importacion(app, texto);
    fs::remove_all(base);

    Fila("medida", "valor", "meta");
    Fila("corrida completa / gzip -6 de las entradas",
         Razon(r.total, r.gzip) + Fmt(" (%.2f s", r.total) + Fmt(" / %.2f s)", r.gzip),
         "<= 1.50 x");
    Fila("etapa 1 / recorrido que decodifica todo", Razon(r.etapa1, r.recorrido), "<= 1.50 x");
    Fila("importacion de texto / cp", Razon(r.importacion, r.cp), "<= 2.00 x");
    Fila("pico de memoria de la corrida", Fmt("%.0f MB", r.pico), "< 512 MB a 5.000.000 lineas");
    Fila("paquete / gzip -6 de las entradas",
         Fmt("%.1f MB", static_cast<double>(r.paquete) / 1e6) +
             Fmt(" / %.1f MB", static_cast<double>(r.gzip_bytes) / 1e6),
         "(informativo)");
    std::fflush(stdout);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 5 && std::string(argv[1]) == "--hijo-corrida") {
        return HijoCorrida(argv[2], argv[3], std::stoll(argv[4]));
    }
    std::vector<std::int64_t> tamanos;
    bool cinco = std::getenv("TORV_BENCH_CINCO_MILLONES") != nullptr;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--lineas" && i + 1 < argc) tamanos.push_back(std::stoll(argv[++i]));
        if (a == "--cinco-millones") cinco = true;
    }
    if (tamanos.empty()) tamanos = {100000, 1000000};
    if (cinco) tamanos.push_back(5000000);
    std::vector<Resultado> resultados;
    for (auto n : tamanos) {
        Resultado r;
        if (!Medir(n, r)) return 1;
        resultados.push_back(r);
    }
    // Linearity: the time per line at the largest size against the one at 1,000,000.
    const Resultado* millon = nullptr;
    for (const auto& r : resultados) {
        if (r.lineas == 1000000) millon = &r;
    }
    const Resultado& mayor = resultados.back();
    if (millon && mayor.lineas > millon->lineas) {
        const double razon = (mayor.total / static_cast<double>(mayor.lineas)) /
                             (millon->total / static_cast<double>(millon->lineas));
        std::printf("== linealidad\n");
        Fila(("tiempo por linea a " + std::to_string(mayor.lineas) + " / a 1000000").c_str(),
             Fmt("%.2f x", razon), "<= 1.15 x");
    }
    return 0;
}
