#include "shell/Empleador.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

#include "base/Interaccion.h"
#include "base/Text.h"
#include "tables/Tokenizen.h"
#include "validation/ErroresGrales.h"

namespace torv {

std::filesystem::path RutaEmpleador(const std::filesystem::path& app) {
    return app / "EMPLEADOR.TXT";
}

std::optional<Empleador> LeerEmpleador(const std::filesystem::path& app) {
    std::ifstream in(RutaEmpleador(app), std::ios::binary);
    if (!in) return std::nullopt;
    std::string linea;
    char c = 0;
    while (in.get(c) && c != '\r' && c != '\n') linea.push_back(c);

    Tokenizen partes;
    partes.GenerarCortes(Cp1252ToUtf8(linea), ";");
    const auto campo = [&partes](int i) {
        return i <= partes.CantidadCortes() ? partes.Cortes(i) : std::string();
    };
    Empleador e;
    e.codigo = campo(1);
    e.nombre = campo(2);
    e.domicilio = campo(3);
    e.localidad = campo(4);
    e.codpostal = campo(5);
    if (partes.CantidadCortes() > 5) e.cuit = campo(6);
    return e;
}

void GrabarEmpleador(const std::filesystem::path& app, const Empleador& e) {
    const std::string linea = e.codigo + ";" + e.nombre + ";" + e.domicilio + ";" + e.localidad +
                              ";" + e.codpostal + ";" + e.cuit + "\r\n";
    const auto destino = RutaEmpleador(app);
    auto temporal = destino;
    temporal += ".tmp";
    {
        std::ofstream out(temporal, std::ios::binary | std::ios::trunc);
        out << Utf8ToCp1252(linea);
        out.close();
        if (!out) {
            std::error_code ec;
            std::filesystem::remove(temporal, ec);
            throw std::runtime_error("no se puede grabar " + destino.string());
        }
    }
    std::filesystem::rename(temporal, destino);
}

std::optional<FalloEmpleador> ControlarEmpleador(const Empleador& e) {
    const std::string_view codigo = Trim(e.codigo);
    if (CharCount(codigo) != 6 || (codigo.front() != 'P' && codigo.front() != 'M')) {
        return FalloEmpleador{0, "CODIGO DE EMPLEADOR ERRONEO"};
    }
    if (Trim(e.nombre).empty()) return FalloEmpleador{1, "DEBE INGRESAR NOMBRE DE EMPLEADOR"};
    if (Trim(e.domicilio).empty()) return FalloEmpleador{2, "DEBE INGRESAR DOMICILIO"};
    if (Trim(e.localidad).empty()) return FalloEmpleador{3, "DEBE INGRESAR LOCALIDAD"};
    if (Trim(e.codpostal).empty()) return FalloEmpleador{4, "DEBE INGRESAR CODIGO POSTAL"};
    static constexpr std::string_view kPrefijos[] = {"30", "33", "34", "35", "36", "37", "38"};
    const double documento = ValorNumerico(CharSubstr(e.cuit, 2, 8));
    if (!Cuil_Ok(std::string_view(e.cuit), documento, kPrefijos, 1)) {
        return FalloEmpleador{5, "Nº DE CUIT INCORRECTO"};
    }
    return std::nullopt;
}

std::optional<FalloEmpleador> ConfirmarEmpleador(const std::filesystem::path& app,
                                                 const Empleador& e, Interaccion& ui) {
    if (auto fallo = ControlarEmpleador(e)) {
        ui.Mensaje(fallo->mensaje, " ERROR", Icono::Critico);
        return fallo;
    }
    GrabarEmpleador(app, e);
    ui.Mensaje("EMPLEADOR OK", " OK", Icono::Ninguno);
    return std::nullopt;
}

std::string FormatoCuit(std::string_view cuit) {
    const std::u32string mascara = U"@@-@@@@@@@@-@";
    const std::u32string texto = Utf8ToUtf32(cuit);
    std::u32string salida(mascara.size(), U' ');
    auto fuente = texto.rbegin();
    for (std::size_t i = mascara.size(); i-- > 0;) {
        if (mascara[i] != U'@') {
            salida[i] = mascara[i];
        } else if (fuente != texto.rend()) {
            salida[i] = *fuente++;
        }
    }
    const std::u32string resto(texto.begin(), texto.begin() + std::distance(fuente, texto.rend()));
    return Utf32ToUtf8(resto + salida);
}

}  // namespace torv
