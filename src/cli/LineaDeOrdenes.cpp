/*
 * Holds the table of orders and options and everything derived from it: the help text, each usage
 * line, and the parse of the arguments into an Orden. Parrafo wraps text at 79 columns. Uso builds
 * a usage line, and ParrafoUso wraps it with joins inside option/value pairs so they never split.
 * LeerLinea first scans for --help or --version anywhere, then reads the arguments left to right
 * against the order found first.
 */
#include "cli/LineaDeOrdenes.h"

#include <ostream>

#include "base/Text.h"
#include "base/VersionTorv.h"

namespace torv::cli {
namespace {

constexpr std::size_t kAnchoAyuda = 79;
constexpr const char* kVerAyuda = " (torv-cli --help muestra las órdenes)";

// Shared by the orders that ask questions; LeerLinea recognises it by name and sets Orden::si
// instead of storing it among the options.
const OpcionOrden kSi = {"--si", nullptr, false,
                         "responde «sí» a las preguntas; sin ella se responde «no»"};

// `texto` cut at blanks into lines of at most kAnchoAyuda characters, each after `sangria`.
std::string Parrafo(std::string_view texto, std::size_t sangria) {
    const std::string margen(sangria, ' ');
    std::string salida;
    std::string linea;
    std::size_t inicio = 0;
    // Words are taken between single blanks, and the empty words that runs of blanks produce are
    // skipped, so the output has exactly one blank between words.
    while (inicio < texto.size()) {
        auto fin = texto.find(' ', inicio);
        if (fin == std::string_view::npos) fin = texto.size();
        const std::string_view palabra = texto.substr(inicio, fin - inicio);
        // Steps past the blank; after the last word this goes one beyond the end, which ends the
        // loop.
        inicio = fin + 1;
        if (palabra.empty()) continue;
        // A new line starts only when the current one already has text, so a word longer than the
        // width stays whole on its own line. With sangria 6, a 70-character line plus a
        // 4-character word needs 6+70+1+4=81 > 79, so it breaks.
        if (!linea.empty() && sangria + CharCount(linea) + 1 + CharCount(palabra) > kAnchoAyuda) {
            salida += margen + linea + "\n";
            linea.clear();
        }
        linea += (linea.empty() ? "" : " ") + std::string(palabra);
    }
    if (!linea.empty()) salida += margen + linea + "\n";
    return salida;
}

// Parrafo splits only at the ASCII blank, so an option and value joined by this sequence stay on
// one line.
constexpr std::string_view kSinCorte = "\xC2\xA0";  // joins an option to its value in --help

// A flag (valor nullptr) gives its name alone; otherwise the name, blanco and the value, as in
// "--ndj N".
std::string NombreConValor(const OpcionOrden& o, std::string_view blanco = " ") {
    return o.valor ? std::string(o.nombre) + std::string(blanco) + o.valor : std::string(o.nombre);
}

// The usage line built with `blanco` between an option and its value.
std::string Uso(const DescripcionOrden& orden, std::string_view blanco) {
    std::string linea = orden.nombre;
    // argumentos is dereferenced without a null check, so each entry must give "" rather than
    // nullptr when it has no positionals.
    if (*orden.argumentos) linea += std::string(" ") + orden.argumentos;
    for (const auto& o : orden.opciones) {
        // Obligatory options appear bare and the rest in brackets, as in " --carpeta DIR" and "
        // [--si]".
        linea += o.obligatoria ? " " + NombreConValor(o, blanco)
                               : " [" + NombreConValor(o, blanco) + "]";
    }
    return linea;
}

// A usage line cut for --help, never between an option and its value.
std::string ParrafoUso(const DescripcionOrden& orden) {
    // The line is wrapped at indent 2 with the joins, then each join becomes a plain blank; the
    // search resumes at the one-byte blank, which cannot match again.
    std::string texto = Parrafo(Uso(orden, kSinCorte), 2);
    for (auto en = texto.find(kSinCorte); en != std::string::npos; en = texto.find(kSinCorte, en))
        texto.replace(en, kSinCorte.size(), " ");
    return texto;
}

const OpcionOrden* BuscarOpcion(const DescripcionOrden& orden, std::string_view nombre) {
    for (const auto& o : orden.opciones) {
        if (nombre == o.nombre) return &o;
    }
    return nullptr;
}

}  // namespace

const std::vector<DescripcionOrden>& DescripcionesOrdenes() {
    // Built once on first call; the pointers that BuscarOrden and LeerLinea hand out point into
    // this static vector and stay valid for the life of the program.
    static const std::vector<DescripcionOrden> ordenes = {
        {"instalar",
         "",
         true,
         "Crea las carpetas de trabajo y escribe los archivos acompañantes en la carpeta de la "
         "aplicación. No toca EMPLEADOR.TXT ni un TORV.INI que ya exista.",
         {}},
        {"empleador",
         "",
         true,
         "Controla los datos del empleador y los graba en EMPLEADOR.TXT.",
         {{"--codigo", "C", true, "código de empleador: P o M y cinco caracteres (ej. P40101)"},
          {"--nombre", "N", true, "nombre de la entidad"},
          {"--domicilio", "D", true, "domicilio de la entidad"},
          {"--localidad", "L", true, "localidad"},
          {"--cp", "CP", true, "código postal"},
          {"--cuit", "CUIT", true, "Nº de C.U.I.T., 11 dígitos sin guiones"}}},
        {"verificar",
         "",
         true,
         "Verifica las tablas de entrada de una carpeta y, si no tienen errores, genera la "
         "declaración jurada (.DJ), la planilla de conceptos (.XLS) y el paquete (.ZIP); si "
         "tienen errores escribe el reporte de errores (.ERR). Escribe las rutas de los archivos "
         "generados.",
         {{"--carpeta", "DIR", true,
           "carpeta con las tablas DATOSEMP, AFILIADO, REVISTA y SALARIO"},
          {"--ndj", "N", true, "número de la declaración jurada"},
          {"--ndjm", "N", true, "número de la declaración jurada en el mes"},
          {"--dvdor", "V", false, "número verificador de 4 dígitos, para una rectificativa"},
          {"--fecha-servidor", "dd/mm/aaaa", false,
           "fecha del servidor; sin ella se consulta la fecha en Internet"},
          kSi}},
        {"mostrar",
         "ARCHIVO",
         false,
         "Muestra un reporte de errores (.ERR), el manual (.HLP), una declaración y sus ajustes "
         "(.DJ, .DJ1, .DJ2), un acuse de recibo (.REC) o los miembros de un paquete (.ZIP).",
         {{"--hojas", nullptr, false,
           "para un .DJ: las hojas de la declaración, campo por campo"}}},
        {"adicionar-zip",
         "REPORTE.DJ",
         true,
         "Agrega al paquete de la declaración sus archivos (.DJ, .DJ1, .DJ2, .XLS) y la marca de "
         "versión.",
         {}},
        {"mostrar-zip",
         "PAQUETE.ZIP",
         true,
         "Muestra los miembros de un paquete y si tiene la marca de versión. Un nombre sin "
         "carpeta se busca en ENVIOS.",
         {}},
        {"importar-txt",
         "",
         true,
         "Convierte los archivos de texto de ancho fijo de una carpeta en tablas, en "
         "TABLAS_TRANSFER.",
         {{"--carpeta", "DIR", true, "carpeta con los archivos de texto"},
          {"--archivos", "A.TXT,B.TXT,...", false,
           "los archivos a convertir; sin ella, DATOSEMP.TXT, AFILIADO.TXT, REVISTA.TXT y "
           "SALARIO.TXT si están"},
          kSi}},
        {"exportar-salario",
         "",
         true,
         "Escribe la tabla SALARIO de una carpeta como texto de ancho fijo en "
         "PARA_SAP/SALARIO.TXT, "
         "con su archivo comprimido.",
         {{"--carpeta", "DIR", true, "carpeta con la tabla SALARIO"}}},
        {"enviar",
         "PAQUETE.ZIP",
         true,
         "Envía un paquete al servidor FTP del KOR y guarda el acuse de recibo en RECIBOS. Un "
         "nombre sin carpeta se busca en ENVIOS.",
         {kSi}},
        {"copiar",
         "PAQUETE.ZIP",
         true,
         "Copia un paquete a otra carpeta o a un dispositivo. Un nombre sin carpeta se busca en "
         "ENVIOS.",
         {{"--destino", "DIR", true, "carpeta de destino"}, kSi}},
        {"imprimir",
         "ARCHIVO",
         false,
         "Escribe en PDF un reporte de errores (.ERR), el manual (.HLP) o un acuse de recibo "
         "(.REC), con las mismas páginas que imprime el programa de escritorio.",
         {{"--pdf", "SALIDA.pdf", true, "el archivo PDF a escribir"},
          {"--papel", "A4|Legal", false, "tamaño del papel; A4 si falta"}}},
    };
    return ordenes;
}

const DescripcionOrden* BuscarOrden(std::string_view nombre) {
    // The comparison is exact and case-sensitive, so "Verificar" is unknown.
    for (const auto& o : DescripcionesOrdenes()) {
        if (nombre == o.nombre) return &o;
    }
    return nullptr;
}

// Unwrapped, with ordinary blanks between options and their values.
std::string LineaUso(const DescripcionOrden& orden) {
    return Uso(orden, " ");
}

std::string TextoAyudaCli() {
    std::string t =
        "uso: torv-cli [--app CARPETA] ORDEN [opciones]\n"
        "     torv-cli --help | --version\n\n" +
        Parrafo(
            "Prepara, verifica y envía la Declaración Jurada de Aportes y Contribuciones "
            "(DDJJ) sin ventanas. Cada orden dice lo mismo que el programa de escritorio "
            "diría en sus ventanas.",
            0) +
        "\nOpciones generales:\n"
        "  --app CARPETA\n" +
        Parrafo(
            "carpeta de la aplicación. Sin ella: la carpeta del programa cuando tiene los "
            "archivos acompañantes y se puede escribir en ella; si no, la carpeta del usuario "
            "$XDG_DATA_HOME/torv (~/.local/share/torv), que se crea y se llena la primera "
            "vez.",
            6) +
        "  --help\n" + Parrafo("muestra esta ayuda y termina.", 6) + "  --version\n" +
        Parrafo("muestra la versión y termina.", 6) + "\nÓrdenes:\n";
    // For each order: the wrapped usage line at indent 2 and its description at 6, then each
    // option's name and value at 6 with its description at 10.
    for (const auto& orden : DescripcionesOrdenes()) {
        t += "\n" + ParrafoUso(orden);
        t += Parrafo(orden.descripcion, 6);
        for (const auto& o : orden.opciones) {
            t += "      " + NombreConValor(o) + "\n" + Parrafo(o.descripcion, 10);
        }
    }
    t += "\n" + Parrafo(
                    "Resultado: 0 correcto; 1 los datos tienen errores (se escribió un reporte "
                    "de errores) o el envío falló; 2 la orden no pudo comenzar.",
                    0);
    return t;
}

LineaLeida LeerLinea(const std::vector<std::string>& argumentos, std::ostream& out,
                     std::ostream& err) {
    LineaLeida l;
    // Writes the one line to err and returns a copy of l with salida set to the refusal code.
    const auto rechazo = [&](const std::string& linea) {
        err << linea << "\n";
        l.salida = kRechazo;
        return l;
    };
    // --help and --version win wherever they appear, even after an unknown order or option, and
    // whichever comes first decides; "foo --version" prints the version.
    for (const auto& a : argumentos) {
        if (a == "--help") {
            out << TextoAyudaCli();
            l.salida = kExito;
            return l;
        }
        if (a == "--version") {
            out << "torv-cli " << VersionTorv() << "\n";
            l.salida = kExito;
            return l;
        }
    }
    for (std::size_t i = 0; i < argumentos.size(); ++i) {
        const std::string& a = argumentos[i];
        // A word not starting with "--" is the order name if none was read yet, and a positional
        // otherwise; a single-dash word such as "-x" counts as a word.
        if (a.rfind("--", 0) != 0) {
            if (!l.descripcion) {
                l.descripcion = BuscarOrden(a);
                if (!l.descripcion) return rechazo("orden desconocida: " + a + kVerAyuda);
                l.orden.nombre = a;
            } else {
                l.orden.posicionales.push_back(a);
            }
            continue;
        }
        // Options are looked up only in the order already read, so an option placed before the
        // order name is refused as unknown; only --app is accepted anywhere.
        const OpcionOrden* opcion = l.descripcion ? BuscarOpcion(*l.descripcion, a) : nullptr;
        if (a != "--app" && !opcion) {
            return rechazo(l.descripcion ? "opción desconocida para " + l.orden.nombre + ": " + a
                                         : "opción desconocida: " + a + kVerAyuda);
        }
        // Flags take no value: --si sets Orden::si, and any other flag, such as --hojas, is stored
        // with an empty value.
        if (opcion && !opcion->valor) {
            if (a == kSi.nombre) {
                l.orden.si = true;
            } else {
                l.orden.opciones[a] = "";
            }
            continue;
        }
        // A valued option at the end of the line is refused. Otherwise the next argument is always
        // taken as its value, so "--carpeta --si" sets the folder to "--si".
        if (i + 1 >= argumentos.size()) return rechazo("falta el valor de " + a);
        const std::string& valor = argumentos[++i];
        if (a == "--app") {
            // A repeated --app or option keeps its last value.
            l.app = valor;
        } else {
            l.orden.opciones[a] = valor;
        }
    }
    // A line that is empty or holds only options has no order and is refused.
    if (!l.descripcion) return rechazo(std::string("falta la orden") + kVerAyuda);
    return l;
}

}  // namespace torv::cli
