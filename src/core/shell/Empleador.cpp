/*
 * Reads, checks, writes and formats the employer record kept in APP/EMPLEADOR.TXT. LeerEmpleador
 * splits the file's first line into a record, keeping each field as typed. CargarEmpleador adds
 * checks on the file's state and runs ControlarEmpleador, turning each failure into a message that
 * names the file. ConfirmarEmpleador runs the same checks with the CUIT always required, and only
 * on success calls GrabarEmpleador, which replaces the file through a temporary name. FormatoCuit
 * does not touch the file; it only lays out a CUIT for display.
 */
#include "shell/Empleador.h"

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "base/Interaccion.h"
#include "base/Rutas.h"
#include "base/Text.h"
#include "tables/Tokenizen.h"
#include "validation/ErroresGrales.h"

namespace torv {

std::filesystem::path RutaEmpleador(const std::filesystem::path& app) {
    return app / "EMPLEADOR.TXT";
}

std::optional<Empleador> LeerEmpleador(const std::filesystem::path& app) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(RutaEmpleador(app), ec)) return std::nullopt;
    std::ifstream in(RutaEmpleador(app), std::ios::binary);
    if (!in) return std::nullopt;
    std::string linea;
    char c = 0;
    while (in.get(c) && c != '\r' && c != '\n') linea.push_back(c);
    // This tests bad() and not fail(), because reaching end of file also sets failbit and is the
    // normal end of a line written without CR LF.
    if (in.bad()) return std::nullopt;

    Tokenizen partes;
    // The text is converted from Windows-1252 before splitting, so the fields come out in UTF-8.
    partes.GenerarCortes(Cp1252ToUtf8(linea), ";");
    // Fields are asked for from 1. Any index past the last cut gives an empty string, so a short
    // line yields empty trailing fields instead of failing.
    const auto campo = [&partes](int i) {
        return i <= partes.CantidadCortes() ? partes.Cortes(i) : std::string();
    };
    Empleador e;
    e.codigo = campo(1);
    e.nombre = campo(2);
    e.domicilio = campo(3);
    e.localidad = campo(4);
    e.codpostal = campo(5);
    // A five-field line leaves cuit empty, and CargarEmpleador relies on that to skip the CUIT
    // check.
    if (partes.CantidadCortes() > 5) e.cuit = campo(6);
    return e;
}

RegistroEmpleador CargarEmpleador(const std::filesystem::path& app) {
    RegistroEmpleador r;
    const auto ruta = RutaEmpleador(app);
    std::error_code ec;
    const auto estado = std::filesystem::status(ruta, ec);
    // This is tested before ec so that a missing file gives the "no record" result, with both
    // members empty, rather than an error.
    if (estado.type() == std::filesystem::file_type::not_found) return r;
    if (ec) {
        r.error = MensajeFalloArchivo("LEER", ruta, ec);
        return r;
    }
    if (estado.type() != std::filesystem::file_type::regular) {
        r.error = "NO SE PUDO LEER '" + ruta.string() + "':\rno es un archivo común";
        return r;
    }
    auto leido = LeerEmpleador(app);
    if (!leido) {
        r.error =
            MensajeFalloArchivo("LEER", ruta, std::error_code(errno, std::generic_category()));
        return r;
    }
    // The CUIT is checked only when the record holds one, so a five-field file still loads.
    if (const auto fallo = ControlarEmpleador(*leido, !leido->cuit.empty())) {
        r.error = "LOS DATOS DEL EMPLEADOR EN '" + ruta.string() + "' NO SON VALIDOS:\r" +
                  fallo->mensaje + "\rDEBE IR A LA OPCION 'EMPLEADOR' Y CORREGIRLOS";
        return r;
    }
    r.empleador = std::move(leido);
    return r;
}

void GrabarEmpleador(const std::filesystem::path& app, const Empleador& e) {
    const std::string linea = e.codigo + ";" + e.nombre + ";" + e.domicilio + ";" + e.localidad +
                              ";" + e.codpostal + ";" + e.cuit + "\r\n";
    const auto destino = RutaEmpleador(app);
    // The record is written to a temporary name and renamed afterwards, so the existing
    // EMPLEADOR.TXT stays whole when the write fails. The temporary file is removed before
    // throwing.
    const auto temporal = NombreTemporal(destino);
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
    // This runs only after the stream closed without error. A failed rename throws
    // std::filesystem::filesystem_error.
    std::filesystem::rename(temporal, destino);
}

std::optional<FalloEmpleador> ControlarEmpleador(const Empleador& e, bool con_cuit) {
    struct Caja {
        const std::string& valor;
        std::size_t largo;
        const char* nombre;
    };
    // Lengths are counted in characters with CharCount, on the untrimmed values. The position of
    // each box in this array is the focus index returned.
    const Caja cajas[] = {{e.codigo, 6, "CODIGO DE EMPLEADOR"}, {e.nombre, 40, "NOMBRE"},
                          {e.domicilio, 30, "DOMICILIO"},       {e.localidad, 20, "LOCALIDAD"},
                          {e.codpostal, 6, "CODIGO POSTAL"},    {e.cuit, 11, "Nº DE CUIT"}};
    for (int i = 0; i < 6; ++i) {
        const Caja& caja = cajas[i];
        if (CharCount(caja.valor) > caja.largo) {
            return FalloEmpleador{i, std::string(caja.nombre) + " : NO PUEDE TENER MAS DE " +
                                         std::to_string(caja.largo) + " CARACTERES"};
        }
        const bool control = std::any_of(caja.valor.begin(), caja.valor.end(), [](char c) {
            return c == ';' || static_cast<unsigned char>(c) < 0x20;
        });
        if (control) {
            return FalloEmpleador{
                i, std::string(caja.nombre) + " : NO PUEDE CONTENER ';' NI SALTOS DE LINEA"};
        }
    }
    const std::string_view codigo = Trim(e.codigo);
    // The length is checked first, so front() is never reached on an empty code. For example,
    // "P10108" and "M004-1" pass, "X10108" fails on its first letter, and "P1 108" fails on the
    // blank.
    if (CharCount(codigo) != 6 || (codigo.front() != 'P' && codigo.front() != 'M') ||
        codigo.find_first_not_of("MP0123456789-") != std::string_view::npos) {
        return FalloEmpleador{0, "CODIGO DE EMPLEADOR ERRONEO"};
    }
    if (Trim(e.nombre).empty()) return FalloEmpleador{1, "DEBE INGRESAR NOMBRE DE EMPLEADOR"};
    if (Trim(e.domicilio).empty()) return FalloEmpleador{2, "DEBE INGRESAR DOMICILIO"};
    if (Trim(e.localidad).empty()) return FalloEmpleador{3, "DEBE INGRESAR LOCALIDAD"};
    if (Trim(e.codpostal).empty()) return FalloEmpleador{4, "DEBE INGRESAR CODIGO POSTAL"};
    static constexpr std::string_view kPrefijos[] = {"30", "33", "34", "35", "36", "37", "38"};
    // The eight characters after the two-character prefix are read as a number and passed to
    // Cuil_Ok with the prefixes of kPrefijos.
    const double documento = ValorNumerico(CharSubstr(e.cuit, 2, 8));
    if (con_cuit && !Cuil_Ok(std::string_view(e.cuit), documento, kPrefijos, 1)) {
        return FalloEmpleador{5, "Nº DE CUIT INCORRECTO"};
    }
    return std::nullopt;
}

std::optional<FalloEmpleador> ConfirmarEmpleador(const std::filesystem::path& app,
                                                 const Empleador& e, Interaccion& ui) {
    // con_cuit defaults to true here, so confirming always demands a valid CUIT, even though
    // loading accepts a record without one.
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
    // The mask is walked from its end while the text is consumed from its end. For example,
    // "20123456789" gives "20-12345678-9", and "123" gives "  -      12-3".
    for (std::size_t i = mascara.size(); i-- > 0;) {
        if (mascara[i] != U'@') {
            salida[i] = mascara[i];
        } else if (fuente != texto.rend()) {
            salida[i] = *fuente++;
        }
    }
    // The leading characters that the eleven placeholders could not take are put in front, so
    // "X20123456789" gives "X20-12345678-9".
    const std::u32string resto(texto.begin(), texto.begin() + std::distance(fuente, texto.rend()));
    return Utf32ToUtf8(resto + salida);
}

}  // namespace torv
