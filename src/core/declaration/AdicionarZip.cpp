/*
 * Adds a declaration report's files to the package already in ENVIOS. The package and
 * password-check names are derived from the report name. The two adjustment files are created if
 * they are missing. Whatever members exist are deflated and encrypted into the package. The
 * package is then checked for the expected names, and the version comment is written when it is
 * absent. Each failure is shown to the user and ends the run with false.
 */
#include "declaration/AdicionarZip.h"

#include <fstream>
#include <vector>

#include "base/CodificacionLineas.h"
#include "base/Interaccion.h"
#include "base/Rutas.h"
#include "declaration/ArchivoZip.h"
#include "declaration/Paquete.h"

namespace torv {
namespace {

namespace fs = std::filesystem;

// Characters [desde, desde + largo) counted from 1, clipped to the text.
std::string Medio(std::string_view texto, std::size_t desde, std::size_t largo) {
    // A start past the end gives an empty text. substr clips the length to what is left.
    if (desde > texto.size()) return {};
    return std::string(texto.substr(desde - 1, largo));
}

// Writes a small file under a temporary name and renames it into place.
void EscribirArchivo(const fs::path& ruta, const std::string& contenido) {
    const fs::path temporal = NombreTemporal(ruta);
    std::ofstream out(temporal, std::ios::binary | std::ios::trunc);
    out << contenido;
    out.close();
    std::error_code ec;
    // The rename is attempted only when every byte was written. On any failure the temporary file
    // is removed and the target is left as it was.
    if (out) fs::rename(temporal, ruta, ec);
    if (!out || ec) fs::remove(temporal, ec);
}

void Error(Interaccion& ui, const std::string& texto) {
    ui.Mensaje(texto, " ERROR", Icono::Critico);
}

}  // namespace

NombresDeclaracion DerivarNombres(std::string_view reporte) {
    NombresDeclaracion n;
    // Taking 1-based characters of "000123_NV0456_0726_OL.DJ": 1-7 give "000123_", 10-13 give
    // "0456", 14-16 give "_07", then "20", then 17-21 give "26_OL".
    n.paquete = Medio(reporte, 1, 7) + Medio(reporte, 10, 4) + Medio(reporte, 14, 3) + "20" +
                Medio(reporte, 17, 5) + ".ZIP";
    n.verificador = Medio(reporte, 10, 4);
    n.base = std::string(reporte.substr(0, reporte.size() >= 3 ? reporte.size() - 3 : 0));
    return n;
}

void CrearArchivosAjuste(const fs::path& app, const std::string& reporte) {
    for (const char* sufijo : {"1", "2"}) {
        const fs::path ajuste = Unir(app / "REPORTES_OK", reporte + sufijo);
        std::error_code ec;
        // An existing adjustment file is never overwritten, so a difference already saved survives
        // a re-run.
        if (!fs::exists(ajuste, ec)) EscribirArchivo(ajuste, CodificarTexto("0") + "\r\n");
    }
}

bool AdicionarZip(const fs::path& app, const std::string& reporte, const Settings& settings,
                  Interaccion& ui) {
    const std::string nombre = fs::path(reporte).filename().string();
    const NombresDeclaracion n = DerivarNombres(nombre);
    // Both the given name and the derived package name are checked before either is joined to a
    // folder path.
    if (!NombreSimple(nombre) || !NombreSimple(n.paquete)) {
        Error(ui, "NOMBRE DE REPORTE NO VALIDO :\r" + nombre);
        return false;
    }
    const fs::path paquete = BuscarSinMayusculas(app / "ENVIOS", n.paquete);
    const fs::path informe = BuscarSinMayusculas(app / "REPORTES_OK", nombre);

    // Nothing is written for a package that is not there.
    std::error_code ec;
    // This check comes before CrearArchivosAjuste, so a missing package leaves REPORTES_OK
    // untouched.
    if (!fs::is_regular_file(paquete, ec)) {
        Error(ui, "NO SE HA ENCONTRADO " + n.paquete);
        return false;
    }
    CrearArchivosAjuste(app, informe.filename().string());

    // A member that does not exist is left out; the content check then names what is missing.
    std::vector<fs::path> miembros;
    // The candidates are the report, its two adjustment files (the report path plus "1" and "2"),
    // and the concept workbook found in REPORTES_REMUN.
    for (const fs::path& m :
         {informe, fs::path(informe.string() + "1"), fs::path(informe.string() + "2"),
          BuscarSinMayusculas(app / "REPORTES_REMUN", n.base + ".XLS")}) {
        if (fs::is_regular_file(m, ec)) miembros.push_back(m);
    }
    // When none exist the package is not opened, and the content check below reports what is
    // missing.
    if (!miembros.empty()) {
        const ResultadoZip r = ActualizarArchivoZip(
            paquete, miembros, ClaveArchivo(n.verificador, settings), std::nullopt);
        if (!r.ok) {
            Error(ui, "NO SE PUDO ACTUALIZAR EL ARCHIVO :\r" + n.paquete + "\r\r" + r.error);
            return false;
        }
    }
    ui.Mensaje("Se incorporará esta información al Archivo :\r'" + n.paquete + "'", " ATENCION",
               Icono::Informacion);

    if (!VerificarContenidoZip(
            paquete, {n.base + ".DJ", n.base + ".DJ1", n.base + ".DJ2", n.base + ".XLS"}, ui)) {
        return false;
    }
    if (!VerificarVersionZip(paquete, settings)) {
        // The version mark is the archive comment. It is written with no members and no password,
        // so the existing members stay as they are.
        const ResultadoZip r = ActualizarArchivoZip(paquete, {}, "", MarcaVersion(settings));
        if (!r.ok) {
            Error(ui, "NO SE PUDO ACTUALIZAR EL ARCHIVO :\r" + n.paquete + "\r\r" + r.error);
            return false;
        }
    }
    ui.Mensaje("HECHO", "", Icono::Informacion);
    return true;
}

}  // namespace torv
