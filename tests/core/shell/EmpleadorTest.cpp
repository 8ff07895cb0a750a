/*
 * Covers the employer record in EMPLEADOR.TXT. GrabarEmpleador writes six ';'-separated fields in
 * Windows-1252 with CRLF and leaves no pid-named temporary behind; LeerEmpleador reads the first
 * line back. ControlarEmpleador checks the fields in order and reports the first failure with its
 * field index and message. CargarEmpleador applies those checks on load and wraps any failure in
 * one message. ConfirmarEmpleador checks, then writes and tells the user through the Interaccion,
 * and FormatoCuit lays out a CUIT with dashes.
 */
#include "shell/Empleador.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include "support/Fakes.h"

namespace torv {
namespace {

using test::ReadFile;
using test::TempDir;
using test::WriteFile;

TEST(EmpleadorArchivo, GrabaLosSeisCamposComoEscritosEnWindows1252) {
    TempDir app;
    // The name holds "Ñ" and a trailing space, and the address a leading space. Both spaces must
    // be written exactly as given.
    const Empleador e{"P40101",     "MUNICIPALIDAD DE AÑATUYA ", " CALLE 1", "LA PLATA", "1900",
                      "30123456781"};
    GrabarEmpleador(app.path(), e);
    EXPECT_EQ(ReadFile(app / "EMPLEADOR.TXT"),
              "P40101;MUNICIPALIDAD DE A\xD1"
              "ATUYA ; CALLE 1;LA PLATA;1900;30123456781\r\n");
    EXPECT_FALSE(
        std::filesystem::exists(app / ("EMPLEADOR.TXT." + std::to_string(::getpid()) + ".tmp")));

    // Reading converts the single Windows-1252 byte back to "Ñ" and keeps the surrounding spaces.
    const auto leido = LeerEmpleador(app.path());
    ASSERT_TRUE(leido.has_value());
    EXPECT_EQ(leido->codigo, "P40101");
    EXPECT_EQ(leido->nombre, "MUNICIPALIDAD DE AÑATUYA ");
    EXPECT_EQ(leido->domicilio, " CALLE 1");
    EXPECT_EQ(leido->cuit, "30123456781");
}

TEST(EmpleadorArchivo, LineaDeCincoCamposDejaElCuitVacio) {
    TempDir app;
    // Only the first line is read. Its five fields leave the CUIT empty.
    WriteFile(app / "EMPLEADOR.TXT", "M004-1;NOMBRE;DOM;LOC;1900\r\nOTRA;LINEA;A;B;C;D\r\n");
    const auto leido = LeerEmpleador(app.path());
    ASSERT_TRUE(leido.has_value());
    EXPECT_EQ(leido->codigo, "M004-1");
    EXPECT_EQ(leido->codpostal, "1900");
    EXPECT_EQ(leido->cuit, "");
}

TEST(EmpleadorArchivo, LineaCortaYArchivoFaltante) {
    TempDir app;
    EXPECT_FALSE(LeerEmpleador(app.path()).has_value());
    // With no line end and only two fields, the missing fields read as empty.
    WriteFile(app / "EMPLEADOR.TXT", "P40101;NOMBRE");
    const auto leido = LeerEmpleador(app.path());
    ASSERT_TRUE(leido.has_value());
    EXPECT_EQ(leido->nombre, "NOMBRE");
    EXPECT_EQ(leido->domicilio, "");
}

struct CasoConfirmar {
    Empleador empleador;
    // `campo` is an index into codigo, nombre, domicilio, localidad, codpostal, cuit, the order
    // that Con uses.
    int campo;  // -1: passes
    const char* mensaje;
};

Empleador Valido() {
    return {"P40101", "MUNICIPIO", "CALLE 1", "LA PLATA", "1900", "30123456781"};
}

// Replaces one field of the valid record by index. `campo` must be 0..5 because the array has six
// entries.
Empleador Con(int campo, std::string valor) {
    Empleador e = Valido();
    std::string* campos[] = {&e.codigo,    &e.nombre,    &e.domicilio,
                             &e.localidad, &e.codpostal, &e.cuit};
    *campos[campo] = std::move(valor);
    return e;
}

TEST(EmpleadorConfirmar, ControlesEnOrdenConSusMensajes) {
    // Lengths count characters, not bytes: "AÑATUYA" plus 33 N is 40 characters, or 41 bytes in
    // UTF-8, and passes. " P40101 " fails on length (8) because it is not trimmed first. Fields of
    // spaces only count as empty, and the CUIT check rejects wrong lengths and some eleven-digit
    // values.
    const CasoConfirmar casos[] = {
        {Valido(), -1, ""},
        {Con(0, "M004-1"), -1, ""},
        {Con(0, " P40101 "), 0, "CODIGO DE EMPLEADOR : NO PUEDE TENER MAS DE 6 CARACTERES"},
        {Con(0, "P/../x"), 0, "CODIGO DE EMPLEADOR ERRONEO"},
        {Con(1, std::string(41, 'N')), 1, "NOMBRE : NO PUEDE TENER MAS DE 40 CARACTERES"},
        {Con(1, std::string(40, 'N')), -1, ""},
        {Con(1, "AÑATUYA" + std::string(33, 'N')), -1, ""},  // 40 characters, 41 bytes
        {Con(2, std::string(31, 'D')), 2, "DOMICILIO : NO PUEDE TENER MAS DE 30 CARACTERES"},
        {Con(3, std::string(21, 'L')), 3, "LOCALIDAD : NO PUEDE TENER MAS DE 20 CARACTERES"},
        {Con(4, "1900000"), 4, "CODIGO POSTAL : NO PUEDE TENER MAS DE 6 CARACTERES"},
        {Con(5, "301234567810"), 5, "Nº DE CUIT : NO PUEDE TENER MAS DE 11 CARACTERES"},
        {Con(1, "MUNI;CIPIO"), 1, "NOMBRE : NO PUEDE CONTENER ';' NI SALTOS DE LINEA"},
        {Con(3, "LA\r\nPLATA"), 3, "LOCALIDAD : NO PUEDE CONTENER ';' NI SALTOS DE LINEA"},
        {Con(0, "A40101"), 0, "CODIGO DE EMPLEADOR ERRONEO"},
        {Con(0, "P4010"), 0, "CODIGO DE EMPLEADOR ERRONEO"},
        {Con(0, ""), 0, "CODIGO DE EMPLEADOR ERRONEO"},
        {Con(0, "p40101"), 0, "CODIGO DE EMPLEADOR ERRONEO"},
        {Con(1, "   "), 1, "DEBE INGRESAR NOMBRE DE EMPLEADOR"},
        {Con(2, ""), 2, "DEBE INGRESAR DOMICILIO"},
        {Con(3, " "), 3, "DEBE INGRESAR LOCALIDAD"},
        {Con(4, ""), 4, "DEBE INGRESAR CODIGO POSTAL"},
        {Con(5, "20123456786"), 5, "Nº DE CUIT INCORRECTO"},
        {Con(5, "30123456782"), 5, "Nº DE CUIT INCORRECTO"},
        {Con(5, "3012345678"), 5, "Nº DE CUIT INCORRECTO"},
        {Con(5, ""), 5, "Nº DE CUIT INCORRECTO"},
        {Con(5, "30000000000"), 5, "Nº DE CUIT INCORRECTO"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.empleador.codigo + ";" + caso.empleador.cuit);
        // Each case starts from the valid record with one field changed, so the failure must point
        // at that field.
        const auto fallo = ControlarEmpleador(caso.empleador);
        if (caso.campo < 0) {
            EXPECT_FALSE(fallo.has_value());
        } else {
            ASSERT_TRUE(fallo.has_value());
            EXPECT_EQ(fallo->campo, caso.campo);
            EXPECT_EQ(fallo->mensaje, caso.mensaje);
        }
    }
    // The first failure wins: a bad code hides an empty name.
    Empleador dos = Con(0, "X");
    dos.nombre = "";
    EXPECT_EQ(ControlarEmpleador(dos)->campo, 0);
}

TEST(EmpleadorCargado, SeControlaAlLeerConLasReglasDeConfirmar) {
    TempDir app;
    // A missing file gives no record and an empty error.
    RegistroEmpleador r = CargarEmpleador(app.path());
    EXPECT_FALSE(r.empleador.has_value());
    EXPECT_EQ(r.error, "");  // missing: no error, the front end warns

    GrabarEmpleador(app.path(), Valido());
    r = CargarEmpleador(app.path());
    ASSERT_TRUE(r.empleador.has_value()) << r.error;
    EXPECT_EQ(r.empleador->codigo, "P40101");

    // An older record of five fields has no CUIT to check.
    WriteFile(app / "EMPLEADOR.TXT", "M004-1;NOMBRE;DOM;LOC;1900\r\n");
    r = CargarEmpleador(app.path());
    ASSERT_TRUE(r.empleador.has_value()) << r.error;

    const std::string ruta = (app / "EMPLEADOR.TXT").string();
    struct Caso {
        const char* linea;
        const char* falla;
    };
    // Each bad line produces the same wrapper, naming the path, with the first failure placed
    // between two "\r".
    const Caso casos[] = {
        {"../../x;NOMBRE;DOM;LOC;1900;30123456781\r\n",
         "CODIGO DE EMPLEADOR : NO PUEDE TENER MAS DE 6 CARACTERES"},
        {"P4/../;NOMBRE;DOM;LOC;1900;30123456781\r\n", "CODIGO DE EMPLEADOR ERRONEO"},
        {"P40101;;DOM;LOC;1900;30123456781\r\n", "DEBE INGRESAR NOMBRE DE EMPLEADOR"},
        {"P40101;N;D;L;19000000;30123456781\r\n",
         "CODIGO POSTAL : NO PUEDE TENER MAS DE 6 CARACTERES"},
        {"P40101;N;D;L;1900;20123456786\r\n", "Nº DE CUIT INCORRECTO"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.linea);
        WriteFile(app / "EMPLEADOR.TXT", c.linea);
        r = CargarEmpleador(app.path());
        EXPECT_FALSE(r.empleador.has_value());
        EXPECT_EQ(r.error, "LOS DATOS DEL EMPLEADOR EN '" + ruta + "' NO SON VALIDOS:\r" + c.falla +
                               "\rDEBE IR A LA OPCION 'EMPLEADOR' Y CORREGIRLOS");
    }

    std::filesystem::remove(app / "EMPLEADOR.TXT");
    // A directory in place of the file is a read error, not a validation error.
    std::filesystem::create_directory(app / "EMPLEADOR.TXT");
    r = CargarEmpleador(app.path());
    EXPECT_FALSE(r.empleador.has_value());
    EXPECT_EQ(r.error, "NO SE PUDO LEER '" + ruta + "':\rno es un archivo común");
}

TEST(EmpleadorConfirmar, FalloNoGrabaYExitoGrabaYAvisa) {
    TempDir app;
    test::RecordingInteraccion ui;
    // A failed check returns the failure, writes no file, and shows one critical message titled "
    // ERROR".
    EXPECT_TRUE(ConfirmarEmpleador(app.path(), Con(4, " "), ui).has_value());
    EXPECT_FALSE(std::filesystem::exists(app / "EMPLEADOR.TXT"));
    ASSERT_EQ(ui.mensajes.size(), 1u);
    EXPECT_EQ(ui.mensajes[0].texto, "DEBE INGRESAR CODIGO POSTAL");
    EXPECT_EQ(ui.mensajes[0].titulo, " ERROR");
    EXPECT_EQ(ui.mensajes[0].icono, Icono::Critico);

    // On success nothing is returned, the record is written with CRLF, and " OK" is shown with no
    // icon.
    EXPECT_FALSE(ConfirmarEmpleador(app.path(), Valido(), ui).has_value());
    EXPECT_EQ(ReadFile(app / "EMPLEADOR.TXT"),
              "P40101;MUNICIPIO;CALLE 1;LA PLATA;1900;30123456781\r\n");
    ASSERT_EQ(ui.mensajes.size(), 2u);
    EXPECT_EQ(ui.mensajes[1].texto, "EMPLEADOR OK");
    EXPECT_EQ(ui.mensajes[1].titulo, " OK");
    EXPECT_EQ(ui.mensajes[1].icono, Icono::Ninguno);
}

TEST(EmpleadorArchivo, FormatoCuit) {
    EXPECT_EQ(FormatoCuit("30123456781"), "30-12345678-1");
    // Digits are taken from the right. For "123" the last digit is 3, "12" is right-aligned in the
    // 8-wide middle, and the 2-wide prefix is spaces. Thirteen digits widen the prefix to four.
    EXPECT_EQ(FormatoCuit("123"), "  -      12-3");
    EXPECT_EQ(FormatoCuit("9930123456781"), "9930-12345678-1");
}

}  // namespace
}  // namespace torv
