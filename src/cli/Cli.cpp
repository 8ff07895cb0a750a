#include "cli/Cli.h"

#include <ostream>

#include "base/Interaccion.h"
#include "cli/Ordenes.h"

namespace torv::cli {
namespace {

using Funcion = int (*)(const Orden&, std::ostream&, std::ostream&);

struct Entrada {
    const char* nombre;
    Funcion funcion;
    const char* uso;
};

constexpr Entrada kOrdenes[] = {
    {"instalar", Instalar, "instalar"},
    {"empleador", Empleador,
     "empleador --codigo C --nombre N --domicilio D --localidad L --cp CP --cuit CUIT"},
    {"verificar", Verificar,
     "verificar --carpeta DIR --ndj N --ndjm N [--dvdor V] [--fecha-servidor dd/mm/aaaa] [--si]"},
    {"mostrar", Mostrar, "mostrar ARCHIVO (.ERR .HLP .DJ .DJ1 .DJ2 .REC .ZIP) [--hojas para .DJ]"},
    {"adicionar-zip", AdicionarZip, "adicionar-zip REPORTE.DJ"},
    {"mostrar-zip", MostrarZip, "mostrar-zip PAQUETE.ZIP"},
    {"importar-txt", ImportarTxt, "importar-txt --carpeta DIR [--archivos A.TXT,B.TXT,...] [--si]"},
    {"exportar-salario", ExportarSalario, "exportar-salario --carpeta DIR"},
    {"enviar", Enviar, "enviar PAQUETE.ZIP [--si]"},
    {"copiar", Copiar, "copiar PAQUETE.ZIP --destino DIR [--si]"},
    {"imprimir", Imprimir, "imprimir ARCHIVO --pdf SALIDA.pdf [--papel A4|Legal]"},
};

void Uso(std::ostream& err) {
    err << "uso: torv-cli [--app CARPETA] ORDEN [opciones]\nórdenes:\n";
    for (const auto& o : kOrdenes) err << "  " << o.uso << "\n";
}

}  // namespace

std::filesystem::path RutaPaquete(const Orden& orden) {
    const std::filesystem::path dado = orden.posicionales.at(0);
    return dado.has_parent_path() ? dado : orden.app / "ENVIOS" / dado;
}

std::optional<std::filesystem::path> CarpetaDeEntrada(const Orden& orden, Interaccion& ui,
                                                      std::ostream& err) {
    if (!orden.Tiene("--carpeta")) {
        err << "falta --carpeta\n";
        return std::nullopt;
    }
    const auto carpeta = std::filesystem::absolute(orden.Opcion("--carpeta")).lexically_normal();
    if (!std::filesystem::is_directory(carpeta)) {
        ui.Mensaje("NO SE PUEDE ACCEDER A LA CARPETA", " ERROR", Icono::Critico, Botones::Aceptar);
        return std::nullopt;
    }
    return carpeta;
}

int Main(const std::vector<std::string>& argumentos, const std::filesystem::path& programa,
         std::ostream& out, std::ostream& err) {
    Orden orden;
    orden.app = programa.parent_path();
    for (std::size_t i = 0; i < argumentos.size(); ++i) {
        const std::string& a = argumentos[i];
        if (a == "--si") {
            orden.si = true;
        } else if (a == "--hojas") {
            orden.opciones[a] = "";
        } else if (a.rfind("--", 0) == 0) {
            if (i + 1 >= argumentos.size()) {
                err << "falta el valor de " << a << "\n";
                Uso(err);
                return kRechazo;
            }
            const std::string& valor = argumentos[++i];
            if (a == "--app") {
                orden.app = valor;
            } else {
                orden.opciones[a] = valor;
            }
        } else if (orden.nombre.empty()) {
            orden.nombre = a;
        } else {
            orden.posicionales.push_back(a);
        }
    }
    orden.app = std::filesystem::absolute(orden.app).lexically_normal();
    for (const auto& o : kOrdenes) {
        if (orden.nombre == o.nombre) return o.funcion(orden, out, err);
    }
    if (!orden.nombre.empty()) err << "orden desconocida: " << orden.nombre << "\n";
    Uso(err);
    return kRechazo;
}

}  // namespace torv::cli
