/*
 * Runs importar-txt. It resolves the input folder, builds the list of files to convert, and lets
 * PegarTXT turn them into tables through a console form that Ctrl-C cancels. On success the folder
 * path is printed, and on width errors the report path. Both width errors and cancellation give
 * the data-error exit code.
 */
#include <ostream>

#include "base/FormularioCampos.h"
#include "base/Rutas.h"
#include "base/Text.h"
#include "cli/Consola.h"
#include "cli/Ordenes.h"
#include "import/PegarTXT.h"
#include "tables/Tokenizen.h"

namespace torv::cli {
namespace {

// The selected list as the form keeps it: each name followed by a carriage return. Without
// --archivos: the four input text files present in the folder.
std::string Seleccion(const Orden& orden, const std::filesystem::path& carpeta) {
    std::string lista;
    if (orden.Tiene("--archivos")) {
        Tokenizen nombres;
        // Names are split at commas and trimmed, and empty ones such as the middle of
        // "A.TXT,,B.TXT" are dropped; cuts are read from 1 through CantidadCortes.
        nombres.GenerarCortes(orden.Opcion("--archivos"), ",");
        for (int i = 1; i <= nombres.CantidadCortes(); ++i) {
            const std::string_view nombre = Trim(nombres.Cortes(i));
            if (!nombre.empty()) lista += std::string(nombre) + "\r";
        }
        return lista;
    }
    for (const char* nombre : {"DATOSEMP.TXT", "AFILIADO.TXT", "REVISTA.TXT", "SALARIO.TXT"}) {
        std::error_code ec;
        // The name is looked up ignoring letter case. The error_code keeps a failed check from
        // throwing, so such a file is simply left out.
        if (std::filesystem::is_regular_file(BuscarSinMayusculas(carpeta, nombre), ec)) {
            lista += std::string(nombre) + "\r";
        }
    }
    return lista;
}

}  // namespace

int ImportarTxt(const Orden& orden, std::ostream& out, std::ostream& err) {
    ConsolaInteraccion ui(out, orden.si);
    const auto entrada = CarpetaDeEntrada(orden, ui, err);
    if (!entrada) return kRechazo;
    const std::filesystem::path& carpeta = *entrada;
    FormularioConsola form;
    // Appending an empty component leaves a trailing separator, so "/datos" becomes "/datos/".
    form.directorio = (carpeta / "").string();
    const ResultadoPegado r = PegarTXT(orden.app, form, ui, Seleccion(orden, carpeta));
    switch (r.estado) {
        case ResultadoPegado::Estado::Convertido:
            out << form.directorio << "\n";
            return kExito;
        case ResultadoPegado::Estado::ErroresDeAncho:
            out << r.reporte.string() << "\n";
            return kErroresEnDatos;
        case ResultadoPegado::Estado::Cancelado:
            return kErroresEnDatos;
        case ResultadoPegado::Estado::Rechazado:
            break;
    }
    return kRechazo;
}

}  // namespace torv::cli
