// The start-up checks in their order: a missing companion stops the start with one message and
// creates nothing; a missing or bad employer record is told and the start goes on; a folder
// that cannot be made stops it. And the server date: the internet's, else the user's.
#include "shell/Arranque.h"

#include <gtest/gtest.h>

#include "shell/AppFolder.h"
#include "shell/Companion.h"
#include "support/Fakes.h"

namespace torv {
namespace {

namespace fs = std::filesystem;

TEST(Arranque, CadaPasoEnSuOrden) {
    const struct {
        const char* caso;
        const char* empleador;  // EMPLEADOR.TXT's line; nullptr: no file
        bool companion_completo;
        bool ok;
        const char* titulo;  // the one message shown; "" none
        const char* texto_inicial;
    } casos[] = {
        {"falta un archivo", "P40101;MUNI;CALLE;CIUDAD;1900;30999999997", false, false, " ERROR",
         "No se encuentran los sig. Archivos : "},
        {"sin empleador", nullptr, true, true, " INGRESAR", "NO HAY DATOS DEL EMPLEADOR."},
        {"empleador con un campo de mas", "P40101X;MUNI;CALLE;CIUDAD;1900;30999999997", true, true,
         " ERROR", ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        test::TempDir app;
        std::string error;
        ASSERT_TRUE(InstalarCompanion(app.path(), error)) << error;
        for (const auto& carpeta : kCarpetasTrabajo) fs::remove_all(app / carpeta);
        if (!c.companion_completo) fs::remove(app / "MODELOA1.XLS");
        if (c.empleador) test::WriteFile(app / "EMPLEADOR.TXT", std::string(c.empleador) + "\r\n");
        test::RecordingInteraccion ui;
        const Arranque a = ComprobarArranque(app.path(), ui);
        EXPECT_EQ(a.ok, c.ok);
        EXPECT_FALSE(a.empleador.has_value());
        ASSERT_EQ(ui.mensajes.size(), 1u);
        EXPECT_EQ(ui.mensajes[0].titulo, c.titulo);
        EXPECT_EQ(ui.mensajes[0].texto.rfind(c.texto_inicial, 0), 0u) << ui.mensajes[0].texto;
        EXPECT_EQ(fs::is_directory(app / "ENVIOS"), c.ok);
    }
}

TEST(Arranque, EmpleadorValidoSinMensajes) {
    test::TempDir app;
    std::string error;
    ASSERT_TRUE(InstalarCompanion(app.path(), error)) << error;
    test::WriteFile(app / "EMPLEADOR.TXT",
                    "P40101;MUNICIPIO;CALLE 1;LA PLATA;1900;30712345671\r\n");
    test::RecordingInteraccion ui;
    const Arranque a = ComprobarArranque(app.path(), ui);
    EXPECT_TRUE(a.ok);
    ASSERT_TRUE(a.empleador.has_value()) << (ui.mensajes.empty() ? "" : ui.mensajes[0].texto);
    EXPECT_EQ(a.empleador->codigo, "P40101");
    EXPECT_TRUE(ui.mensajes.empty());
}

TEST(Arranque, CarpetaDeTrabajoQueEsUnArchivoDetieneElArranque) {
    test::TempDir app;
    std::string error;
    ASSERT_TRUE(InstalarCompanion(app.path(), error)) << error;
    fs::remove_all(app / "ENVIOS");
    test::WriteFile(app / "ENVIOS", "x");
    test::RecordingInteraccion ui;
    EXPECT_FALSE(ComprobarArranque(app.path(), ui).ok);
    ASSERT_EQ(ui.mensajes.size(), 1u);
    EXPECT_NE(ui.mensajes[0].texto.find("ENVIOS"), std::string::npos) << ui.mensajes[0].texto;
}

TEST(Arranque, SinFechaDeInternetLaDaElUsuario) {
    Settings sin_direccion;
    sin_direccion.fecha_url = "";
    test::RecordingInteraccion ui;
    ui.fecha = "05/12/2026";
    EXPECT_EQ(FechaServidor(sin_direccion, ui), "05/12/2026");
    ui.fecha = std::nullopt;
    EXPECT_EQ(FechaServidor(sin_direccion, ui), "");
}

}  // namespace
}  // namespace torv
