// torv-cli imprimir ARCHIVO --pdf SALIDA.pdf [--papel A4|Legal]: the PDF of a report file through
// the paint routines the desktop program prints with. Qt Gui only, on the offscreen platform when
// no other is set, so it runs without a display. Exit 0 printed, 1 the print failed (with its
// reason, never "IMPRESION ENVIADA"), 2 refused (usage, unknown kind, unreadable file).

#include <QCoreApplication>
#include <QGuiApplication>
#include <QString>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "base/Settings.h"
#include "base/Text.h"
#include "cli/Consola.h"
#include "cli/Ordenes.h"
#include "render/CertificadoRecibo.h"
#include "render/Impresoras.h"
#include "render/PaginaReporte.h"
#include "render/PintarHoja.h"
#include "reports/HojasDeclaracion.h"
#include "reports/ModeloRecibo.h"
#include "reports/ReporteFijo.h"

namespace torv::cli {
namespace {

constexpr const char* kUso = "uso: torv-cli imprimir ARCHIVO --pdf SALIDA.pdf [--papel A4|Legal]\n";

// Painting needs a Qt Gui application; without a display it runs on the offscreen platform.
std::unique_ptr<QGuiApplication> AplicacionGrafica() {
    if (QCoreApplication::instance() != nullptr) return nullptr;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char nombre[] = "torv-cli";
    static char* argv[] = {nombre, nullptr};
    return std::make_unique<QGuiApplication>(argc, argv);
}

// What printing one kind of file needs: the file, the destination, the program folder (for the
// settings), and `aviso` to fill when the file itself is refused (then the result is nullopt).
struct Trabajo {
    const std::filesystem::path& ruta;
    const render::Destino& destino;
    const std::filesystem::path& app;
    Aviso& aviso;
};

using Impresion = std::optional<render::ResultadoImpresion> (*)(const Trabajo&);

std::optional<render::ResultadoImpresion> ImprimirReporte(const Trabajo& t, int longitud) {
    const auto reporte = ReporteFijo::Leer(t.ruta, longitud, t.aviso);
    if (!reporte) return std::nullopt;
    return render::ImprimirLineas(t.destino, QString::fromStdString(t.ruta.filename().string()),
                                  reporte->Lineas());
}

std::optional<render::ResultadoImpresion> ImprimirErr(const Trabajo& t) {
    return ImprimirReporte(t, kLongitudRegistroErr);
}

std::optional<render::ResultadoImpresion> ImprimirAyuda(const Trabajo& t) {
    return ImprimirReporte(t, kLongitudRegistroAyuda);
}

std::optional<render::ResultadoImpresion> ImprimirRecibo(const Trabajo& t) {
    const auto modelo = LeerModeloRecibo(t.ruta, t.aviso);
    if (!modelo) return std::nullopt;
    return render::ImprimirCertificado(t.destino, *modelo, Settings::Load(t.app).domicilio);
}

// A declaration report as its sheets, with the adjustments its .DJ1 and .DJ2 hold (missing: 0).
std::optional<render::ResultadoImpresion> ImprimirDeclaracion(const Trabajo& t) {
    const auto hojas = HojasDeclaracion::Leer(t.ruta, Regional::Argentina(),
                                              Settings::Load(t.app).domicilio, t.aviso);
    if (!hojas) return std::nullopt;
    return render::ImprimirHojas(t.destino, QString::fromStdString(t.ruta.filename().string()),
                                 hojas->Hojas());
}

// The file kinds this order prints, by extension.
struct Clase {
    const char* extension;
    Impresion imprimir;
};

constexpr Clase kClases[] = {
    {".ERR", ImprimirErr},
    {".HLP", ImprimirAyuda},
    {".REC", ImprimirRecibo},
    {".DJ", ImprimirDeclaracion},
};

Impresion ImpresionDe(const std::filesystem::path& ruta) {
    const std::string extension = ToUpper(ruta.extension().string());
    for (const auto& clase : kClases) {
        if (extension == clase.extension) return clase.imprimir;
    }
    return nullptr;
}

}  // namespace

int Imprimir(const Orden& orden, std::ostream& out, std::ostream& err) {
    if (orden.posicionales.size() != 1 || orden.Opcion("--pdf").empty()) {
        err << kUso;
        return kRechazo;
    }
    const auto papel = render::LeerPapel(
        QString::fromStdString(orden.Tiene("--papel") ? orden.Opcion("--papel") : "A4"));
    if (!papel) {
        err << "papel desconocido: " << orden.Opcion("--papel") << "\n" << kUso;
        return kRechazo;
    }
    const std::filesystem::path ruta = orden.posicionales[0];
    const Impresion imprimir = ImpresionDe(ruta);
    if (imprimir == nullptr) {
        err << "tipo de archivo no reconocido: " << ruta.string() << "\n";
        return kRechazo;
    }
    const auto aplicacion = AplicacionGrafica();
    const render::Destino destino{
        render::kArchivoPdf,
        QString::fromStdString(std::filesystem::absolute(orden.Opcion("--pdf")).string()), *papel};
    ConsolaInteraccion ui(out, false);
    Aviso aviso;
    const auto resultado = imprimir(Trabajo{ruta, destino, orden.app, aviso});
    if (!resultado) {
        ui.Mensaje(aviso.texto, aviso.titulo, Icono::Critico, Botones::Aceptar);
        return kRechazo;
    }
    const std::string texto = resultado->Mensaje(destino).toStdString();
    if (!resultado->enviada) {
        ui.Mensaje(texto, " ERROR", Icono::Critico, Botones::Aceptar);
        return kErroresEnDatos;
    }
    ui.Mensaje(texto, " OK", Icono::Informacion, Botones::Aceptar);
    return kExito;
}

}  // namespace torv::cli
