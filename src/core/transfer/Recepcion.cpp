/*
 * Builds, writes and reads back the receipt of a transfer. LineasConstancia derives a version tag
 * and twelve values from the package name, the employer text and a Recepcion, with the values in
 * kEtiquetasRecibo's order. GrabarConstancia encodes them with CodificarTexto into RECIBOS under
 * NombreRecibo's name and then shows the file through VerRecibo. LeerValoresRecibo decodes the
 * file, checks the tag and returns the values, which LeerRecibo reports and ReciboEtiquetado pairs
 * with their labels.
 */
#include "transfer/Recepcion.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "base/CodificacionLineas.h"
#include "base/Interaccion.h"
#include "base/Text.h"
#include "declaration/Paquete.h"

namespace torv {
namespace {

// The version tag of a receipt: the program version text from its eleventh character on.
std::string EtiquetaVersion() {
    return CharSubstr(kVersionPrograma, 10);
}

std::string TipoDeclaracion(const std::string& letra) {
    if (letra == "O") return "Original";
    if (letra == "R") return "Rectificativa";
    return "No Infomormada";
}

std::string TipoLiquidacion(const std::string& letra) {
    if (letra == "N") return "Normal";
    if (letra == "A") return "Adicional";
    if (letra == "C") return "Complementaria";
    return "No Infomormada";
}

// The character at 1-based position `pos` of a text, "" outside it.
std::string Caracter(const std::string& texto, std::size_t largo, std::size_t pos) {
    if (pos < 1 || pos > largo) return {};
    return CharSubstr(texto, pos - 1, 1);
}

// CR, LF and CRLF each end a line. Empty lines in the middle are kept, so each value stays at its
// position. A trailing terminator adds no empty line.
std::vector<std::string> Lineas(const std::string& bytes) {
    std::vector<std::string> out;
    std::string actual;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c == '\r' || c == '\n') {
            out.push_back(actual);
            actual.clear();
            if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
        } else {
            actual += c;
        }
    }
    if (!actual.empty()) out.push_back(actual);
    return out;
}

}  // namespace

// "Tamaño en Bytes" appears twice: once for the sent size and once for the received size.
const std::array<const char*, 12> kEtiquetasRecibo = {"Entidad",
                                                      "Código de la entidad",
                                                      "Período Liquidado",
                                                      "Tipo de declaración Jurada",
                                                      "Tipo de Liquidación",
                                                      "Archivo Enviado por la Entidad",
                                                      "Fecha y Hora de Creación",
                                                      "Tamaño en Bytes",
                                                      "Archivo Recibido por K.O.R.",
                                                      "Fecha y Hora de Recepción",
                                                      "Tamaño en Bytes",
                                                      "Modo de Transferencia"};

std::string NombreRecibo(const std::string& paquete) {
    const std::size_t largo = CharCount(paquete);
    // Replaces the last three characters, counted by CharCount, with "REC": "X.ZIP" becomes
    // "X.REC", and a shorter name gives just "REC".
    return CharSubstr(paquete, 0, largo < 3 ? 0 : largo - 3) + "REC";
}

std::vector<std::string> LineasConstancia(const Recepcion& recepcion, const std::string& paquete,
                                          const std::string& empleador) {
    const std::string recibo = NombreRecibo(paquete);
    const std::size_t largo = CharCount(recibo);
    // Fields are cut from the receipt name by position. The code is its first six characters, and
    // the period is characters 15-18, then "/", then 13-14. The declaration and liquidation
    // letters are the sixth and fifth characters from the end, so a name ending "ON.REC" gives
    // Original and Normal.
    return {EtiquetaVersion(),
            std::string(Trim(empleador)),
            CharSubstr(recibo, 0, 6),
            CharSubstr(recibo, 14, 4) + "/" + CharSubstr(recibo, 12, 2),
            TipoDeclaracion(largo >= 5 ? Caracter(recibo, largo, largo - 5) : ""),
            TipoLiquidacion(largo >= 4 ? Caracter(recibo, largo, largo - 4) : ""),
            recepcion.NombreArchivo,
            FormatoLargoConHora(recepcion.fechaCreacionArchivo),
            std::to_string(recepcion.AnchoArchivoEnv),
            recepcion.NombreArchivo,
            FormatoLargoConHora(recepcion.FechaRecArchivo),
            std::to_string(recepcion.AnchoArchivoRec),
            "BINARIO"};
}

bool GrabarConstancia(const std::filesystem::path& app, const std::string& paquete,
                      const Recepcion& recepcion, const std::string& empleador, Interaccion& ui) {
    const std::string recibo = NombreRecibo(paquete);
    const auto carpeta = app / "RECIBOS";
    const auto destino = carpeta / recibo;
    const auto temporal = carpeta / (recibo + ".tmp");
    std::string contenido;
    for (const auto& linea : LineasConstancia(recepcion, paquete, empleador)) {
        contenido += CodificarTexto(linea) + "\r\n";
    }
    std::error_code ec;
    // A failure here stays in ec, which skips the rename below and takes the error path.
    std::filesystem::create_directories(carpeta, ec);
    {
        std::ofstream out(temporal, std::ios::binary | std::ios::trunc);
        out << contenido;
        out.close();
        // The file is closed before the check so that a failed flush also counts as a write error.
        if (!out) ec = std::make_error_code(std::errc::io_error);
    }
    // The receipt name appears only when the complete temporary file is renamed onto it; on any
    // failure the temporary file is removed.
    if (!ec) std::filesystem::rename(temporal, destino, ec);
    if (ec) {
        std::filesystem::remove(temporal, ec);
        ui.Mensaje("NO SE PUDO GRABAR LA CONSTANCIA DE RECEPCION " + recibo, " ERROR",
                   Icono::Critico, Botones::Aceptar);
        return false;
    }
    ui.Mensaje(
        "SE HA GENERADO LA CONSTANCIA DE RECEPCION\rCON EL NOMBRE " + recibo + " EN 'RECIBOS'",
        " OK", Icono::Ninguno, Botones::Aceptar);
    // A failed read-back shows its own error after the success message.
    VerRecibo(destino, ui);
    return true;
}

LecturaRecibo LeerValoresRecibo(const std::filesystem::path& recibo) {
    const LecturaRecibo no_es_recibo{std::nullopt, " ERROR", "ERROR AL GENERAR EL REPORTE"};
    std::ifstream in(recibo, std::ios::binary);
    if (!in) return no_es_recibo;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    const auto lineas = Lineas(bytes.str());
    std::vector<std::string> valores(kEtiquetasRecibo.size());
    try {
        if (lineas.empty()) return no_es_recibo;
        // A receipt from another version gets its own message. An unreadable or empty file, or a
        // decoding exception, gives the generic error.
        if (DecodificarTexto(lineas[0]) != EtiquetaVersion()) {
            return {std::nullopt, "ERROR", "ESTE ACUSE RECIBO NO CORRESPONDE A LA VERSION ACTUAL"};
        }
        for (std::size_t k = 1; k < lineas.size() && k <= valores.size(); ++k) {
            valores[k - 1] = DecodificarTexto(lineas[k]);
        }
    } catch (const std::exception&) {
        return no_es_recibo;
    }
    return {std::move(valores), {}, {}};
}

std::optional<std::vector<std::string>> LeerRecibo(const std::filesystem::path& recibo,
                                                   Interaccion& ui) {
    LecturaRecibo lectura = LeerValoresRecibo(recibo);
    if (!lectura.valores) {
        ui.Mensaje(lectura.texto, lectura.titulo, Icono::Critico, Botones::Aceptar);
    }
    return std::move(lectura.valores);
}

std::optional<std::vector<std::pair<std::string, std::string>>> ReciboEtiquetado(
    const std::filesystem::path& recibo, Interaccion& ui) {
    const auto valores = LeerRecibo(recibo, ui);
    if (!valores) return std::nullopt;
    std::vector<std::pair<std::string, std::string>> out;
    for (std::size_t i = 0; i < kEtiquetasRecibo.size(); ++i) {
        out.emplace_back(kEtiquetasRecibo[i], (*valores)[i]);
    }
    return out;
}

void VerRecibo(const std::filesystem::path& recibo, Interaccion& ui) {
    if (const auto valores = LeerRecibo(recibo, ui)) ui.VerRecibo(*valores);
}

}  // namespace torv
