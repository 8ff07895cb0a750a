// The desktop program's responsiveness during the verification run of 1,000,000 salary lines:
// the main work form on the offscreen platform, VERIFICA pressed, and a zero-interval timer that
// fires at every turn of the event loop records the longest gap between two turns while the
// run lasts, printed beside the goal of about 100 ms with the progress text at both ends of
// each of the longest gaps (where the form went without its events).
//   bench_latencia_gui [--lineas N]
// The inputs are generated into a temporary folder and deleted afterwards.

#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "base/InteraccionMuda.h"
#include "gen/Generador.h"
#include "gui/Aplicacion.h"
#include "gui/shell/INICIAL.h"
#include "shell/Companion.h"
#include "shell/Empleador.h"

namespace {

namespace fs = std::filesystem;

struct Hueco {
    double ms = 0;
    std::string desde, hasta;  // the progress line at the turn before and at the turn after
};

// The progress line of the form: stage, records done and in all.
std::string Progreso(const QWidget& form) {
    const auto texto = [&](const char* nombre) {
        const auto* label = form.findChild<QLabel*>(nombre);
        return label ? label->text().toStdString() : std::string();
    };
    return texto("LEYENDA_SUCESOS") + " [" + texto("CUENTARG") + "/" + texto("TOTALRG") + "]";
}

}  // namespace

int main(int argc, char** argv) {
    std::int64_t lineas = 1000000;
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]) == "--lineas" && i + 1 < argc) lineas = std::stoll(argv[++i]);
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    int qt_argc = 1;
    QApplication aplicacion(qt_argc, argv);

    const fs::path base = fs::temp_directory_path() / "torv-bench-latencia-gui";
    fs::remove_all(base);
    const fs::path app = base / "APP", entrada = base / "ENTRADA";
    std::string error;
    if (!torv::InstalarCompanion(app, error)) {
        std::cerr << error << "\n";
        return 1;
    }
    torv::gen::Opciones opciones;
    opciones.lineas = lineas;
    opciones.agentes = lineas / 6;
    torv::gen::GenerarCarpeta(entrada, opciones, torv::gen::Formato::Dbf);
    const torv::Empleador empleador = torv::gen::EmpleadorDe(opciones);
    torv::GrabarEmpleador(app, empleador);

    torv::InteraccionMuda ui;
    torv::gui::INICIAL form(app, ui, torv::gui::RegionalDelSistema());
    form.resize(1000, 700);
    form.show();
    form.Preparar();
    form.MostrarEmpleador(empleador);
    form.set_FECSERV(QDate::currentDate().toString("dd/MM/yyyy"));
    form.set_DIRECTORIO((entrada / "").string());
    form.set_text1(0, "1");
    form.set_text1(1, "1");

    // Every turn of the event loop fires the timer once; the gaps are measured from the lock of
    // the form to its unlock.
    bool midiendo = false;
    QElapsedTimer reloj, corrida;
    std::string anterior;
    std::vector<Hueco> huecos;
    std::int64_t vueltas = 0;
    QTimer vuelta;
    vuelta.setInterval(0);
    QObject::connect(&vuelta, &QTimer::timeout, [&] {
        if (!midiendo) return;
        const std::string ahora = Progreso(form);
        huecos.push_back({static_cast<double>(reloj.nsecsElapsed()) / 1e6, anterior, ahora});
        std::push_heap(huecos.begin(), huecos.end(),
                       [](const Hueco& a, const Hueco& b) { return a.ms > b.ms; });
        if (huecos.size() > 5) {
            std::pop_heap(huecos.begin(), huecos.end(),
                          [](const Hueco& a, const Hueco& b) { return a.ms > b.ms; });
            huecos.pop_back();
        }
        anterior = ahora;
        ++vueltas;
        reloj.restart();
    });
    QObject::connect(&form, &torv::gui::INICIAL::Bloqueado, [&](bool bloqueado) {
        midiendo = bloqueado;
        if (!bloqueado) return;
        anterior = Progreso(form);
        reloj.start();
        corrida.start();
    });
    double segundos = 0;
    QObject::connect(&form, &torv::gui::INICIAL::TrabajoTerminado, [&] {
        segundos = static_cast<double>(corrida.elapsed()) / 1000.0;
        aplicacion.quit();
    });
    vuelta.start();
    QTimer::singleShot(0, [&] { form.findChild<QPushButton*>("VERIFICA")->click(); });
    aplicacion.exec();
    fs::remove_all(base);

    bool generada = false;
    for (const auto& m : ui.mensajes)
        generada = generada || m.rfind(" OK: PROCESO TERMINADO", 0) == 0;
    if (!generada) {
        std::cerr << "la corrida no generó la declaración:\n";
        for (const auto& m : ui.mensajes) std::cerr << m << "\n";
        return 1;
    }
    std::sort(huecos.begin(), huecos.end(),
              [](const Hueco& a, const Hueco& b) { return a.ms > b.ms; });
    std::printf(
        "== %lld lineas de SALARIO en la ventana (offscreen): %.1f s, %lld vueltas del "
        "bucle de eventos\n",
        static_cast<long long>(lineas), segundos, static_cast<long long>(vueltas));
    std::printf("  %-44s %-22s %s\n", "medida", "valor", "meta");
    char valor[32];
    std::snprintf(valor, sizeof valor, "%.1f ms", huecos.empty() ? 0.0 : huecos.front().ms);
    std::printf("  %-44s %-22s %s\n", "mayor hueco entre vueltas del bucle", valor, "~100 ms");
    std::printf("  los huecos mayores (progreso antes -> despues):\n");
    for (const auto& h : huecos) {
        std::printf("  %8.1f ms  %s -> %s\n", h.ms, h.desde.c_str(), h.hasta.c_str());
    }
    return 0;
}
