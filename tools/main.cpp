// torv-gen: writes a consistent input folder (and its employer record) for the demo, the tests
// and the benchmarks.
//   torv-gen --carpeta DIR [--formato dbf|txt] [--codemp P40101] [--cuit 30123456781]
//            [--periodo 2024/03] [--numliq 1] [--tipo-liq N] [--tipo-dj O] [--agentes 10]
//            [--lineas 60] [--semilla 1] [--falla NOMBRE]... [--empleador APP]

#include <iostream>
#include <string>
#include <vector>

#include "gen/Generador.h"

namespace {

// Prints the options and every fault name in table order, and returns 2, the same status main
// returns on an exception.
int Uso() {
    std::cerr << "uso: torv-gen --carpeta DIR [--formato dbf|txt] [--codemp C] [--cuit CUIT]\n"
                 "       [--periodo AAAA/MM] [--numliq N] [--tipo-liq N|A|C] [--tipo-dj O|R]\n"
                 "       [--agentes N] [--lineas M] [--semilla S] [--falla NOMBRE]...\n"
                 "       [--empleador APP]\nfallas:";
    for (auto f : torv::gen::TodasLasFallas()) std::cerr << " " << torv::gen::NombreFalla(f);
    std::cerr << "\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace torv::gen;
    Opciones o;
    Formato formato = Formato::Dbf;
    std::string carpeta;
    std::string app;
    try {
        for (int i = 1; i < argc; ++i) {
            const std::string a = argv[i];
            // Every option takes a value, so an option in last position with nothing after it
            // prints the usage.
            if (i + 1 >= argc) return Uso();
            const std::string v = argv[++i];
            if (a == "--carpeta") {
                carpeta = v;
            } else if (a == "--formato") {
                if (v != "dbf" && v != "txt") return Uso();
                formato = v == "dbf" ? Formato::Dbf : Formato::Texto;
            } else if (a == "--codemp") {
                o.codemp = v;
            } else if (a == "--cuit") {
                o.cuit = v;
            } else if (a == "--periodo") {
                // Needs exactly "yyyy/mm" with the slash at index 4, e.g. "2024/03" gives year
                // 2024 and month 3. Non-digits make stoi throw, which the handler below reports.
                if (v.size() != 7 || v[4] != '/') return Uso();
                o.anio = std::stoi(v.substr(0, 4));
                o.mes = std::stoi(v.substr(5, 2));
            } else if (a == "--numliq") {
                o.numliq = std::stoi(v);
            } else if (a == "--tipo-liq" && v.size() == 1) {
                o.tipo_liq = v[0];
            } else if (a == "--tipo-dj" && v.size() == 1) {
                o.tipo_dj = v[0];
            } else if (a == "--agentes") {
                o.agentes = std::stoll(v);
            } else if (a == "--lineas") {
                o.lineas = std::stoll(v);
            } else if (a == "--semilla") {
                o.semilla = std::stoull(v);
            } else if (a == "--falla") {
                // May be repeated. An unknown name throws std::invalid_argument, which is reported
                // with status 2.
                o.fallas.push_back(FallaDeNombre(v));
            } else if (a == "--empleador") {
                app = v;
            } else {
                return Uso();
            }
        }
        // A folder is the one required option.
        if (carpeta.empty()) return Uso();
        GenerarCarpeta(carpeta, o, formato);
        // The employer record is written only after the folder was generated without an exception.
        if (!app.empty()) torv::GrabarEmpleador(app, EmpleadorDe(o));
    } catch (const std::exception& e) {
        std::cerr << e.what() << "\n";
        return 2;
    }
    // On success the folder path alone goes to standard output.
    std::cout << carpeta << "\n";
    return 0;
}
