/*
 * Exercises FTPCONECT directly against the local test server, once with MLSD listings and once
 * with --sin-mlsd so that LIST is used. Connection progress and most operation failures become
 * status lines in the recorder's estados, and the session stays usable after them. CambiarD and
 * the version and similarity checks raise dialog messages instead. Server, user and password are
 * set before ConectarFtp, and Desconectar shows its own closing message.
 */
#include "transfer/FtpConect.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/transfer/EntornoFtp.h"
#include "core/transfer/ServidorPrueba.h"

namespace torv {
namespace {

namespace fs = std::filesystem;
using test::EntornoFtp;
using test::RecordingInteraccion;

class FtpConectTest : public ::testing::TestWithParam<bool> {
protected:
    EntornoFtp e;
    RecordingInteraccion ui;

    // The bool parameter picks MLSD (true) or LIST (false) on the server.
    std::vector<std::string> Opciones() const {
        return GetParam() ? std::vector<std::string>{} : std::vector<std::string>{"--sin-mlsd"};
    }
    void Configurar(FTPCONECT& ftp) const {
        ftp.set_Servidor("127.0.0.1");
        ftp.set_Usuario(test::kUsuarioPrueba);
        ftp.set_PassWord(test::kClavePrueba);
    }
};

TEST_P(FtpConectTest, FolderAndFileOperationsAndTheirFailureLines) {
    test::ServidorPrueba servidor("servidor_ftp.py", e.ArgumentosServidor(Opciones()));
    FTPCONECT ftp(ui, servidor.puerto());
    Configurar(ftp);
    ASSERT_TRUE(ftp.ConectarFtp());
    // With the constructor's default security, the middle status line reports a plain connection
    // chosen by configuration.
    EXPECT_EQ(ui.estados,
              (std::vector<std::string>{"...Intentando conectar a: 127.0.0.1",
                                        "Conexión sin cifrar: TORV.INI no pide TLS (tls = no)",
                                        "Conectado a: 127.0.0.1"}));
    EXPECT_EQ(ftp.GetDirectorioActual(), "/");

    ftp.CrearDirectorio("NUEVA");
    ASSERT_TRUE(fs::is_directory(e.raiz / "NUEVA"));
    ftp.CambiarDirectorio("NUEVA");
    EXPECT_EQ(ftp.GetDirectorioActual(), "/NUEVA");
    const auto local = e.app / "a b.txt";
    // These twelve bytes include CR LF, a NUL and 0xFF, so any text-mode conversion would break
    // the equality below.
    test::WriteFile(local, std::string("binario\r\n\0\xff", 12));
    ASSERT_TRUE(ftp.SubirArchivo(local, "a b.txt"));
    EXPECT_EQ(test::ReadFile(e.raiz / "NUEVA" / "a b.txt"), test::ReadFile(local));
    EXPECT_TRUE(fs::exists(e.raiz / "NUEVA" / "a b.txt"));
    // Only one entry may remain: the upload goes under a temporary name that must not be left
    // behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(e.raiz / "NUEVA"), fs::directory_iterator{}), 1)
        << "the temporary name is gone";
    ftp.RenombrarArchivo("a b.txt", "c.txt");
    EXPECT_TRUE(fs::exists(e.raiz / "NUEVA" / "c.txt"));

    const auto bajado = e.app / "bajado.txt";
    // Status lines are cleared, so the list checked below holds one success line and then the
    // failures.
    ui.estados.clear();
    ftp.ObtenerArchivo("c.txt", bajado, false);
    EXPECT_EQ(test::ReadFile(bajado), test::ReadFile(local));
    // With the flag set, downloading onto the existing local file is reported as an error, the
    // second line below.
    ftp.ObtenerArchivo("c.txt", bajado, true);
    ftp.ObtenerArchivo("falta.txt", e.app / "falta.txt", false);
    EXPECT_FALSE(fs::exists(e.app / "falta.txt"));
    ftp.EliminarArchivo("c.txt");
    EXPECT_FALSE(fs::exists(e.raiz / "NUEVA" / "c.txt"));
    // Each call from here targets something already gone, already present or missing, and each
    // failure adds one line, in this order.
    ftp.EliminarArchivo("c.txt");
    ftp.RenombrarArchivo("c.txt", "d.txt");
    ftp.CrearDirectorio("/NUEVA");
    ftp.CambiarDirectorio("NO EXISTE");
    // This name moves to the parent folder, here back to the root. The failed change just before
    // left the current folder as it was.
    ftp.CambiarDirectorio("../Subir un nivel");
    EXPECT_EQ(ftp.GetDirectorioActual(), "/");
    ftp.EliminarDirectorio("/NUEVA");
    EXPECT_FALSE(fs::exists(e.raiz / "NUEVA"));
    ftp.EliminarDirectorio("/NUEVA");
    EXPECT_EQ(ui.estados, (std::vector<std::string>{
                              "Archivo descargado correctamente:",
                              "Error al intentar descargar el fichero: c.txt",
                              "Error al intentar descargar el fichero: falta.txt",
                              "Error. No se pudo eliminar el archivo: c.txt",
                              "Error al renombrar el fichero:d.txt",
                              "Error al crear el directorio, compruebe el nombre que sea válido",
                              "Error al cambiar de directorio",
                              "Error. No se pudo eliminar el Directorio: /NUEVA",
                          }));

    // CambiarD reports failure through its result and a dialog, unlike CambiarDirectorio's status
    // line, and keeps the current folder.
    EXPECT_FALSE(ftp.CambiarD("/NO EXISTE"));
    EXPECT_EQ(ftp.GetDirectorioActual(), "/");
    ASSERT_EQ(ui.mensajes.size(), 1u);
    EXPECT_EQ(ui.mensajes[0].texto, "Error al cambiar de Carpeta");
    EXPECT_EQ(ui.mensajes[0].icono, Icono::Ninguno);

    ftp.Desconectar();
    EXPECT_EQ(ui.mensajes.back().texto, "Desconectado del Servidor");
}

TEST_P(FtpConectTest, PatternSearchAndReceiptDataOfAMissingFile) {
    test::WriteFile(e.raiz / "TORVTRF" / "VERSION" / "LEEME.TXT", "x");
    test::WriteFile(e.raiz / "TORVTRF" / "VERSION" / "viejo.ref", "12345");
    test::ServidorPrueba servidor("servidor_ftp.py", e.ArgumentosServidor(Opciones()));
    FTPCONECT ftp(ui, servidor.puerto());
    Configurar(ftp);
    ASSERT_TRUE(ftp.ConectarFtp());
    ASSERT_TRUE(ftp.CambiarD(kCarpetaVersion));
    // The pattern ignores case: viejo.ref is found and LEEME.TXT is not.
    auto entradas = ftp.BuscarArchivos("*.REF");
    ASSERT_TRUE(entradas.has_value());
    std::vector<std::string> nombres;
    for (const auto& en : *entradas) nombres.push_back(en.nombre);
    std::sort(nombres.begin(), nombres.end());
    EXPECT_EQ(nombres, (std::vector<std::string>{"TORV DDJJ v 150.REF", "viejo.ref"}));

    ASSERT_TRUE(ftp.CambiarD(kCarpetaEnviados));
    // A name not on the server gives the trimmed name, size 0 and the 1601-01-01 zero time instead
    // of an error.
    const Recepcion r = ftp.Recepcion_Ok("  NO_ESTA.ZIP ", e.app / "ENVIOS");
    EXPECT_EQ(r.NombreArchivo, "NO_ESTA.ZIP");
    EXPECT_EQ(r.AnchoArchivoRec, 0u);
    EXPECT_EQ(r.FechaRecArchivo, (FechaHora{1601, 1, 1, 0, 0, 0}));
    ftp.Desconectar();
}

// With VERSION and BK-TORVTRF-PROC removed, a version file and a package placed straight in
// TORVTRF must not be taken as if they were in those folders.
TEST(FtpConect, MissingServerFoldersAreNotSearchedInAnotherFolderPlace) {
    EntornoFtp e;
    fs::remove_all(e.raiz / "TORVTRF" / "VERSION");
    fs::remove_all(e.raiz / "BK-TORVTRF-PROC");
    test::WriteFile(e.raiz / "TORVTRF" / "TORV DDJJ v 150.REF", "");
    test::WriteFile(e.raiz / "TORVTRF" / "P40101_ZZ99_122026_ON.ZIP", "anterior");
    test::ServidorPrueba servidor("servidor_ftp.py", e.ArgumentosServidor());
    RecordingInteraccion ui;
    FTPCONECT ftp(ui, servidor.puerto());
    ftp.set_Servidor("127.0.0.1");
    ftp.set_Usuario(test::kUsuarioPrueba);
    ftp.set_PassWord(test::kClavePrueba);
    ASSERT_TRUE(ftp.ConectarFtp());
    ASSERT_TRUE(ftp.CambiarD(kCarpetaEnviados));

    EXPECT_FALSE(ftp.VersionActualOk("TORV DDJJ v 150.REF"));
    EXPECT_EQ(ui.mensajes.back().texto, "ERROR EN VERSION. NO SE PUEDE TRANSFERIR");

    ui.mensajes.clear();
    ui.respuestas = {Respuesta::Cancelar};
    // Entering the missing processed folder shows a folder error first. The question then lists
    // only sent files, and afterwards the current folder is back at the sent folder.
    EXPECT_FALSE(ftp.NoExisteArchivo(test::kPaquete, Regional::Argentina()));
    ASSERT_EQ(ui.mensajes.size(), 2u);
    EXPECT_EQ(ui.mensajes[0].texto, "Error al cambiar de Carpeta");
    const std::string& pregunta = ui.mensajes[1].texto;
    EXPECT_NE(pregunta.find("Enviados :\r     P40101_ZZ99_122026_ON.ZIP"), std::string::npos);
    EXPECT_EQ(pregunta.find("Procesados :"), std::string::npos) << pregunta;
    EXPECT_EQ(ftp.GetDirectorioActual(), kCarpetaEnviados);
    ftp.Desconectar();
}

INSTANTIATE_TEST_SUITE_P(MlsdYList, FtpConectTest, ::testing::Bool());

// With no password set, ConectarFtp refuses with a single message using the default title and the
// critical icon.
TEST(FtpConect, MissingAccountDataRefusesToConnect) {
    RecordingInteraccion ui;
    FTPCONECT ftp(ui, test::PuertoLibre());
    ftp.set_Servidor("127.0.0.1");
    ftp.set_Usuario("alguien");
    EXPECT_FALSE(ftp.ConectarFtp());
    ASSERT_EQ(ui.mensajes.size(), 1u);
    EXPECT_EQ(ui.mensajes[0].texto,
              "No se puede conectar. Verifique el Nombre de usuario,El nombre del Servidor y la "
              "contraseña que estén establecidas");
    EXPECT_EQ(ui.mensajes[0].titulo, test::kTituloPorDefecto);
    EXPECT_EQ(ui.mensajes[0].icono, Icono::Critico);
}

TEST(FtpConect, TlsDemandedFromAPlainServerFailsAndTriedFallsBack) {
    EntornoFtp e;
    test::ServidorPrueba servidor("servidor_ftp.py", e.ArgumentosServidor());
    // Demanding TLS from a server without it fails to connect, while only trying TLS falls back to
    // plain and connects.
    for (const auto& [tls, conecta] :
         {std::pair{FtpTls::Exigir, false}, {FtpTls::Intentar, true}}) {
        RecordingInteraccion ui;
        FTPCONECT ftp(ui, servidor.puerto(), SeguridadFtp{tls, "1.2", {}});
        ftp.set_Servidor("127.0.0.1");
        ftp.set_Usuario(test::kUsuarioPrueba);
        ftp.set_PassWord(test::kClavePrueba);
        EXPECT_EQ(ftp.ConectarFtp(), conecta);
        if (conecta) ftp.Desconectar();
    }
}

}  // namespace
}  // namespace torv
