#include "shell/Empleador.h"

#include <gtest/gtest.h>

#include "support/Fakes.h"

namespace torv {
namespace {

using test::ReadFile;
using test::TempDir;
using test::WriteFile;

TEST(EmpleadorArchivo, GrabaLosSeisCamposComoEscritosEnWindows1252) {
    TempDir app;
    const Empleador e{"P40101",     "MUNICIPALIDAD DE AÑATUYA ", " CALLE 1", "LA PLATA", "1900",
                      "30123456781"};
    GrabarEmpleador(app.path(), e);
    EXPECT_EQ(ReadFile(app / "EMPLEADOR.TXT"),
              "P40101;MUNICIPALIDAD DE A\xD1"
              "ATUYA ; CALLE 1;LA PLATA;1900;30123456781\r\n");
    EXPECT_FALSE(std::filesystem::exists(app / "EMPLEADOR.TXT.tmp"));

    const auto leido = LeerEmpleador(app.path());
    ASSERT_TRUE(leido.has_value());
    EXPECT_EQ(leido->codigo, "P40101");
    EXPECT_EQ(leido->nombre, "MUNICIPALIDAD DE AÑATUYA ");
    EXPECT_EQ(leido->domicilio, " CALLE 1");
    EXPECT_EQ(leido->cuit, "30123456781");
}

TEST(EmpleadorArchivo, LineaDeCincoCamposDejaElCuitVacio) {
    TempDir app;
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
    WriteFile(app / "EMPLEADOR.TXT", "P40101;NOMBRE");
    const auto leido = LeerEmpleador(app.path());
    ASSERT_TRUE(leido.has_value());
    EXPECT_EQ(leido->nombre, "NOMBRE");
    EXPECT_EQ(leido->domicilio, "");
}

struct CasoConfirmar {
    Empleador empleador;
    int campo;  // -1: passes
    const char* mensaje;
};

Empleador Valido() {
    return {"P40101", "MUNICIPIO", "CALLE 1", "LA PLATA", "1900", "30123456781"};
}

Empleador Con(int campo, std::string valor) {
    Empleador e = Valido();
    std::string* campos[] = {&e.codigo,    &e.nombre,    &e.domicilio,
                             &e.localidad, &e.codpostal, &e.cuit};
    *campos[campo] = std::move(valor);
    return e;
}

TEST(EmpleadorConfirmar, ControlesEnOrdenConSusMensajes) {
    const CasoConfirmar casos[] = {
        {Valido(), -1, ""},
        {Con(0, "M004-1"), -1, ""},
        {Con(0, " P40101 "), -1, ""},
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

TEST(EmpleadorConfirmar, FalloNoGrabaYExitoGrabaYAvisa) {
    TempDir app;
    test::RecordingInteraccion ui;
    EXPECT_TRUE(ConfirmarEmpleador(app.path(), Con(4, " "), ui).has_value());
    EXPECT_FALSE(std::filesystem::exists(app / "EMPLEADOR.TXT"));
    ASSERT_EQ(ui.mensajes.size(), 1u);
    EXPECT_EQ(ui.mensajes[0].texto, "DEBE INGRESAR CODIGO POSTAL");
    EXPECT_EQ(ui.mensajes[0].titulo, " ERROR");
    EXPECT_EQ(ui.mensajes[0].icono, Icono::Critico);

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
    EXPECT_EQ(FormatoCuit("123"), "  -      12-3");
    EXPECT_EQ(FormatoCuit("9930123456781"), "9930-12345678-1");
}

}  // namespace
}  // namespace torv
