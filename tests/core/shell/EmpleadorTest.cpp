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

TEST(EmpleadorArchivo, FormatoCuit) {
    EXPECT_EQ(FormatoCuit("30123456781"), "30-12345678-1");
    EXPECT_EQ(FormatoCuit("123"), "  -      12-3");
    EXPECT_EQ(FormatoCuit("9930123456781"), "9930-12345678-1");
}

}  // namespace
}  // namespace torv
