#include <ostream>

#include "base/Settings.h"
#include "base/Text.h"
#include "cli/Consola.h"
#include "cli/Ordenes.h"
#include "reports/ArchivoCodificado.h"
#include "reports/HojasDeclaracion.h"
#include "reports/ModeloRecibo.h"
#include "reports/ReporteFijo.h"

namespace torv::cli {
namespace {

// Tells the refusal of a reading model the way the core tells every message.
int Rechazo(const Aviso& aviso, std::ostream& out) {
    ConsolaInteraccion ui(out, false);
    ui.Mensaje(aviso.texto, aviso.titulo, Icono::Critico, Botones::Aceptar);
    return kRechazo;
}

// A fixed-record report: its text lines without the style codes and trailing blanks.
int MostrarReporteFijo(const std::filesystem::path& ruta, int longitud, std::ostream& out) {
    Aviso aviso;
    const auto reporte = ReporteFijo::Leer(ruta, longitud, aviso);
    if (!reporte) return Rechazo(aviso, out);
    for (const LineaReporte& linea : reporte->Lineas()) out << TrimRight(linea.texto) << "\n";
    return kExito;
}

// A file in the report text encoding, decoded line by line.
int MostrarCodificado(const std::filesystem::path& ruta, std::ostream& out) {
    Aviso aviso;
    const auto lineas = LeerArchivoCodificado(ruta, aviso);
    if (!lineas) return Rechazo(aviso, out);
    for (const std::string& linea : *lineas) out << linea << "\n";
    return kExito;
}

// Every sheet of a declaration: a heading, its title fields, then its text items in reading
// order ("FIELD: text" for the form's fields, the text alone for the design's captions).
int MostrarHojas(const Orden& orden, const std::filesystem::path& ruta, std::ostream& out) {
    Aviso aviso;
    const auto hojas = HojasDeclaracion::Leer(ruta, Regional::Argentina(),
                                              Settings::Load(orden.app).domicilio, aviso);
    if (!hojas) return Rechazo(aviso, out);
    for (const std::string& nota : hojas->Avisos()) out << "AVISO: " << nota << "\n";
    const std::size_t total = hojas->Hojas().size();
    for (const HojaDeclaracion& hoja : hojas->Hojas()) {
        out << "=== HOJA " << hoja.posicion << " DE " << total << " (" << hoja.formulario
            << ") ===\n";
        for (const auto& [campo, valor] : hoja.titulos) out << campo << ": " << valor << "\n";
        out << "---\n";
        for (const ItemHoja& item : hoja.items) {
            if (item.tipo != TipoItem::Texto || Trim(item.texto).empty()) continue;
            if (!item.campo.empty()) out << item.campo << ": ";
            out << item.texto << "\n";
        }
    }
    return kExito;
}

// The receipt's twelve values beside their captions.
int MostrarRecibo(const std::filesystem::path& ruta, std::ostream& out) {
    Aviso aviso;
    const auto recibo = LeerModeloRecibo(ruta, aviso);
    if (!recibo) return Rechazo(aviso, out);
    for (const ValorRecibo& v : recibo->valores) out << v.etiqueta << " : " << v.valor << "\n";
    return kExito;
}

}  // namespace

int Mostrar(const Orden& orden, std::ostream& out, std::ostream& err) {
    if (orden.posicionales.size() != 1) {
        err << "uso: torv-cli mostrar ARCHIVO [--hojas]\n";
        return kRechazo;
    }
    const std::filesystem::path ruta = orden.posicionales[0];
    const std::string extension = ToUpper(ruta.extension().string());
    if (orden.Tiene("--hojas")) {
        if (extension != ".DJ") {
            err << "--hojas es solo para un reporte .DJ\n";
            return kRechazo;
        }
        return MostrarHojas(orden, ruta, out);
    }
    if (extension == ".ZIP") return MostrarZip(orden, out, err);
    if (extension == ".REC") return MostrarRecibo(ruta, out);
    if (extension == ".ERR") return MostrarReporteFijo(ruta, kLongitudRegistroErr, out);
    if (extension == ".HLP") return MostrarReporteFijo(ruta, kLongitudRegistroAyuda, out);
    if (extension == ".DJ" || extension == ".DJ1" || extension == ".DJ2") {
        return MostrarCodificado(ruta, out);
    }
    err << "tipo de archivo no reconocido: " << ruta.string() << "\n";
    return kRechazo;
}

}  // namespace torv::cli
