/*
 * Runs EnviarPorFtp end to end against a local FTP test server started for each test, with the
 * application folder and server root laid out by EntornoFtp. The tests follow the delivery's
 * order: the package checks and the size question come before connecting, then the server's
 * version file, then a search for similar packages in the sent and processed folders, then the
 * upload with its size check, and finally the receipt in RECIBOS. Each run is judged by the
 * recorded messages, the uploaded file and the receipt, and no shown text may contain the test
 * account's user or password.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "base/CodificacionLineas.h"
#include "core/transfer/EntornoFtp.h"
#include "core/transfer/ServidorPrueba.h"
#include "transfer/FtpConect.h"
#include "transfer/Transferencia.h"

namespace torv {
namespace {

namespace fs = std::filesystem;
using test::EntornoFtp;
using test::kPaquete;
using test::RecordingInteraccion;

// The leading and trailing blanks check that the receipt stores the employer trimmed.
const std::string kEmpleador = "  Municipalidad de Añatuya ";

// Sets a file's last-write time to a UTC instant.
void FijarHora(const fs::path& p, int anio, unsigned mes, unsigned dia, int h, int m, int s) {
    using namespace std::chrono;
    // Built from sys_days, so the instant is UTC whatever the machine's zone; file_clock::from_sys
    // converts it to the file system's clock.
    const sys_seconds t =
        sys_days{year{anio} / month{mes} / day{dia}} + hours{h} + minutes{m} + seconds{s};
    fs::last_write_time(p, file_clock::from_sys(t));
}

// Splits a receipt into CR LF lines and decodes each one. Before decoding, a line must be all
// digits with a length that is a multiple of three. A missing final CR LF fails the test and also
// ends the loop, so it cannot spin.
std::vector<std::string> LineasDecodificadas(const fs::path& recibo) {
    const std::string bytes = test::ReadFile(recibo);
    std::vector<std::string> out;
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto fin = bytes.find("\r\n", i);
        EXPECT_NE(fin, std::string::npos) << "every line ends in CR LF";
        if (fin == std::string::npos) break;
        const std::string linea = bytes.substr(i, fin - i);
        EXPECT_EQ(linea.size() % 3, 0u);
        EXPECT_EQ(linea.find_first_not_of("0123456789"), std::string::npos);
        out.push_back(DecodificarTexto(linea));
        i = fin + 2;
    }
    return out;
}

// A message whose first line is `linea`.
bool Mostro(const RecordingInteraccion& ui, const std::string& linea) {
    for (const auto& m : ui.mensajes) {
        // Only the text before the first CR is compared, so multi-line messages match on their
        // first line. A message with no CR is compared whole, because find returns npos and substr
        // then takes everything.
        if (m.texto.substr(0, m.texto.find('\r')) == linea) return true;
    }
    return false;
}

// Fails if any dialog text shows the test account's password or user name.
void SinSecretos(const RecordingInteraccion& ui) {
    for (const auto& m : ui.mensajes) {
        EXPECT_EQ(m.texto.find(test::kClavePrueba), std::string::npos) << m.texto;
        EXPECT_EQ(m.texto.find(test::kUsuarioPrueba), std::string::npos) << m.texto;
    }
}

class EnviarPorFtpTest : public ::testing::Test {
protected:
    EntornoFtp e;
    RecordingInteraccion ui;

    // Settings are reloaded on each call from the TORV.INI the test just wrote, so the port
    // written last is the one used.
    ResultadoEnvio Enviar() {
        return EnviarPorFtp(e.app.path(), e.Paquete(), kEmpleador, e.Ajustes(),
                            Regional::Argentina(), ui);
    }
    fs::path Subido() const { return e.raiz / "TORVTRF" / kPaquete; }
    fs::path Recibo() const { return e.app / "RECIBOS" / "P40101_AB12_122026_ON.REC"; }
};

TEST_F(EnviarPorFtpTest, FullUploadWritesAndShowsTheReceipt) {
    test::ServidorPrueba servidor("servidor_ftp.py", e.ArgumentosServidor());
    e.EscribirIni(servidor.puerto());
    // 200000 random bytes stored uncompressed in the first member give the upload a sizeable body.
    test::CrearPaquete(e.Paquete(), test::MiembrosCompletos(), true, 200000);
    const auto tamanio = fs::file_size(e.Paquete());

    ASSERT_EQ(Enviar(), ResultadoEnvio::Enviado);

    ASSERT_TRUE(fs::exists(Subido()));
    EXPECT_EQ(test::ReadFile(Subido()), test::ReadFile(e.Paquete()));
    // With default answers there are three messages: the size question, the receipt notice and the
    // disconnect notice.
    ASSERT_EQ(ui.mensajes.size(), 3u);
    EXPECT_EQ(ui.mensajes[0].titulo, " TRANSFER");
    EXPECT_EQ(ui.mensajes[0].texto, "SE TRANSFERIRAN " + std::to_string(tamanio) + " BYTES");
    EXPECT_EQ(ui.mensajes[0].icono, Icono::Exclamacion);
    EXPECT_EQ(ui.mensajes[0].botones, Botones::AceptarCancelar);
    EXPECT_EQ(ui.mensajes[1].titulo, " OK");
    EXPECT_EQ(ui.mensajes[1].texto,
              "SE HA GENERADO LA CONSTANCIA DE RECEPCION\rCON EL NOMBRE "
              "P40101_AB12_122026_ON.REC EN 'RECIBOS'");
    EXPECT_EQ(ui.mensajes[2].texto, "Desconectado del Servidor");
    EXPECT_EQ(ui.mensajes[2].icono, Icono::Ninguno);

    // The receipt has thirteen decoded lines. The first is the version mark, and the other twelve
    // are what the interaction's receipt display receives.
    const auto lineas = LineasDecodificadas(Recibo());
    ASSERT_EQ(lineas.size(), 13u);
    EXPECT_EQ(lineas[0], "v 150");
    EXPECT_EQ(lineas[1], "Municipalidad de Añatuya");
    EXPECT_EQ(lineas[2], "P40101");
    EXPECT_EQ(lineas[3], "2026/12");
    EXPECT_EQ(lineas[4], "Original");
    EXPECT_EQ(lineas[5], "Normal");
    EXPECT_EQ(lineas[6], kPaquete);
    EXPECT_EQ(lineas[7], FormatoLargoConHora(FechaModificacionArchivo(e.Paquete())));
    EXPECT_EQ(lineas[8], std::to_string(tamanio));
    EXPECT_EQ(lineas[9], kPaquete);
    EXPECT_EQ(lineas[11], std::to_string(tamanio));
    EXPECT_EQ(lineas[12], "BINARIO");
    // The server lists the entry's time in UTC; it is kept as listed.
    FijarHora(Subido(), 2026, 12, 5, 16, 29, 32);
    // A second connection with its own recorder checks the listing data behind the receipt without
    // adding to ui's messages.
    test::RecordingInteraccion otro;
    FTPCONECT ftp(otro, servidor.puerto());
    ftp.set_Servidor("127.0.0.1");
    ftp.set_Usuario(test::kUsuarioPrueba);
    ftp.set_PassWord(test::kClavePrueba);
    ASSERT_TRUE(ftp.ConectarFtp());
    ASSERT_TRUE(ftp.CambiarD("/TORVTRF"));
    const Recepcion r = ftp.Recepcion_Ok(kPaquete, e.app / "ENVIOS");
    // The UTC instant set above comes back unchanged, not shifted to local time.
    EXPECT_EQ(r.FechaRecArchivo, (FechaHora{2026, 12, 5, 16, 29, 32}));
    // 5 December 2026 is a Saturday, and the long format puts two spaces before the time.
    EXPECT_EQ(FormatoLargoConHora(r.FechaRecArchivo), "sábado, 5 de diciembre de 2026  16:29:32");
    EXPECT_EQ(r.AnchoArchivoRec, tamanio);

    ASSERT_EQ(ui.recibos.size(), 1u);
    // The receipt shown to the user is the file's lines without the leading version line.
    EXPECT_EQ(ui.recibos[0], std::vector<std::string>(lineas.begin() + 1, lineas.end()));
    SinSecretos(ui);
    // The stored receipt bytes must not carry the password either.
    EXPECT_EQ(test::ReadFile(Recibo()).find(test::kClavePrueba), std::string::npos);
}

TEST_F(EnviarPorFtpTest, ServerWithoutTheVersionFileStopsBeforeTheUpload) {
    // Two server states are tried: no version file at all, and only a file for another version.
    // Both must be rejected.
    for (const char* otra : {"", "TORV DDJJ v 149.REF"}) {
        fs::remove(e.raiz / "TORVTRF" / "VERSION" / "TORV DDJJ v 150.REF");
        if (*otra != '\0') test::WriteFile(e.raiz / "TORVTRF" / "VERSION" / otra, "");
        test::ServidorPrueba servidor("servidor_ftp.py", e.ArgumentosServidor());
        e.EscribirIni(servidor.puerto());
        test::CrearPaquete(e.Paquete(), test::MiembrosCompletos(), true);
        // The recorder is reset in each pass, so the message counts refer to that pass only.
        ui = {};

        EXPECT_EQ(Enviar(), ResultadoEnvio::Rechazado) << otra;

        // The messages are the size question, the version error and the disconnect notice. The
        // upload is never reached, so neither the server file nor the receipt exists.
        ASSERT_EQ(ui.mensajes.size(), 3u);
        EXPECT_EQ(ui.mensajes[1].titulo, "ERROR");
        EXPECT_EQ(ui.mensajes[1].texto, "ERROR EN VERSION. NO SE PUEDE TRANSFERIR");
        EXPECT_EQ(ui.mensajes[1].icono, Icono::Critico);
        EXPECT_EQ(ui.mensajes[2].texto, "Desconectado del Servidor");
        EXPECT_FALSE(fs::exists(Subido()));
        EXPECT_FALSE(fs::exists(Recibo()));
    }
}

// Similar packages in both folders, read through MLSD and through LIST.
struct CasoSimilares {
    // True runs the server with MLSD; false starts it with --sin-mlsd, so listings come from LIST.
    bool mlsd;
    // Expected date text for each folder's similar file. Through LIST only the day appears, while
    // MLSD adds the time. An MLSD entry at exactly midnight is shown as the date alone, as the
    // processed case proves.
    const char* enviado;
    const char* procesado;
};

class SimilaresTest : public EnviarPorFtpTest,
                      public ::testing::WithParamInterface<CasoSimilares> {};

TEST_P(SimilaresTest, ListingShowsBothFoldersAndCancelStops) {
    const auto caso = GetParam();
    // Only files with the same first field and the same period as the package count as similar.
    // The 112026 file and the P40102 file must not appear.
    const auto enviado = e.raiz / "TORVTRF" / "P40101_ZZ99_122026_ON.ZIP";
    const auto procesado = e.raiz / "BK-TORVTRF-PROC" / "P40101_QQ11_122026_ON.ZIP";
    test::WriteFile(enviado, "anterior");
    test::WriteFile(procesado, "procesado");
    test::WriteFile(e.raiz / "TORVTRF" / "P40101_ZZ99_112026_ON.ZIP", "otro mes");
    test::WriteFile(e.raiz / "BK-TORVTRF-PROC" / "P40102_QQ11_122026_ON.ZIP", "otra entidad");
    FijarHora(enviado, 2025, 3, 10, 14, 20, 5);
    FijarHora(procesado, 2025, 11, 2, 0, 0, 0);
    std::vector<std::string> opciones;
    if (!caso.mlsd) opciones.push_back("--sin-mlsd");
    test::ServidorPrueba servidor("servidor_ftp.py", e.ArgumentosServidor(opciones));
    e.EscribirIni(servidor.puerto());
    test::CrearPaquete(e.Paquete(), test::MiembrosCompletos(), true);
    // The answers accept the size question and cancel at the similarities question.
    ui.respuestas = {Respuesta::Aceptar, Respuesta::Cancelar};

    EXPECT_EQ(Enviar(), ResultadoEnvio::Rechazado);

    ASSERT_EQ(ui.mensajes.size(), 3u);
    EXPECT_EQ(ui.mensajes[1].titulo, std::string(" ") + kPaquete);
    EXPECT_EQ(ui.mensajes[1].icono, Icono::Pregunta);
    EXPECT_EQ(ui.mensajes[1].botones, Botones::AceptarCancelar);
    EXPECT_EQ(ui.mensajes[1].texto,
              std::string("SE HAN HALLADO EN EL SERVIDOR LAS SIG. SIMILITUDES\r\r"
                          "Enviados :\r     P40101_ZZ99_122026_ON.ZIP  con fecha ") +
                  caso.enviado + "\rProcesados :\r     P40101_QQ11_122026_ON.ZIP  con fecha " +
                  caso.procesado + "\r\r\rPROCEDE A ENVIAR INFORMACION ?");
    EXPECT_EQ(ui.mensajes[2].texto, "Desconectado del Servidor");
    EXPECT_FALSE(fs::exists(Subido()));
    EXPECT_FALSE(fs::exists(Recibo()));

    // Accepted, the package goes up beside the earlier one.
    ui = {};
    // Accepting both questions uploads the package, and the earlier files with other names stay
    // beside it.
    ui.respuestas = {Respuesta::Aceptar, Respuesta::Aceptar};
    EXPECT_EQ(Enviar(), ResultadoEnvio::Enviado);
    EXPECT_TRUE(fs::exists(Subido()));
    EXPECT_TRUE(fs::exists(Recibo()));
}

// The expected dates are day/month/year, as the Argentina regional settings give them.
INSTANTIATE_TEST_SUITE_P(Listados, SimilaresTest,
                         ::testing::Values(CasoSimilares{true, "10/03/2025 14:20:05", "02/11/2025"},
                                           CasoSimilares{false, "10/03/2025", "02/11/2025"}));

// Two failing connections are tried: the real server with a wrong password, and a free port with
// nothing listening. Both show the same generic error as the second message, and no disconnect
// notice follows.
TEST_F(EnviarPorFtpTest, ConnectionRefusedOrWrongPasswordStopsWithoutDisconnecting) {
    test::CrearPaquete(e.Paquete(), test::MiembrosCompletos(), true);
    test::ServidorPrueba servidor("servidor_ftp.py", e.ArgumentosServidor());
    for (const int puerto : {servidor.puerto(), test::PuertoLibre()}) {
        e.EscribirIni(puerto, puerto == servidor.puerto() ? "claveErronea" : test::kClavePrueba);
        ui = {};
        EXPECT_EQ(Enviar(), ResultadoEnvio::Fallido);
        ASSERT_EQ(ui.mensajes.size(), 2u);
        EXPECT_EQ(ui.mensajes[1].titulo, " ERROR");
        EXPECT_EQ(ui.mensajes[1].texto, "Compruebe los datos del servidor Ftp sin son correctos");
        EXPECT_FALSE(fs::exists(Subido()));
        EXPECT_FALSE(fs::exists(Recibo()));
        SinSecretos(ui);
    }
}

// A dropped connection during the upload and a server that keeps less than it was sent both
// end without a receipt.
TEST_F(EnviarPorFtpTest, FailedOrIncompleteUploadWritesNoReceipt) {
    // 2,000,000 padding bytes keep the transfer going long enough for the server to cut or
    // truncate it.
    for (const char* opcion : {"--cortar-subida", "--truncar-subida"}) {
        // Removes whatever an earlier pass uploaded, so each pass starts with nothing on the
        // server.
        fs::remove(Subido());
        test::ServidorPrueba servidor("servidor_ftp.py", e.ArgumentosServidor({opcion}));
        e.EscribirIni(servidor.puerto());
        test::CrearPaquete(e.Paquete(), test::MiembrosCompletos(), true, 2'000'000);
        ui = {};

        EXPECT_EQ(Enviar(), ResultadoEnvio::Fallido) << opcion;

        // The error is found by its first line rather than by its position, since other messages
        // surround it.
        EXPECT_TRUE(Mostro(ui, std::string("ERROR AL SUBIR EL ARCHIVO ") + kPaquete)) << opcion;
        EXPECT_EQ(ui.mensajes.back().texto, "Desconectado del Servidor");
        EXPECT_FALSE(fs::exists(Recibo())) << opcion;
        EXPECT_TRUE(ui.recibos.empty());
    }
}

TEST_F(EnviarPorFtpTest, PackageChecksAndDeclinedSizeQuestionStopBeforeConnecting) {
    // No server listens: reaching the connection would show its error.
    e.EscribirIni(test::PuertoLibre());
    // Each case must stop with exactly one message starting with the given prefix. The cases are a
    // package without the version mark, one missing its XLS member, and a cancelled size question.
    struct Caso {
        bool marca;
        std::vector<std::string> miembros;
        std::deque<Respuesta> respuestas;
        std::string mensaje;
    };
    auto sin_xls = test::MiembrosCompletos();
    sin_xls.pop_back();
    const Caso casos[] = {
        {false,
         test::MiembrosCompletos(),
         {},
         "ARCHIVO GENERADO CON VERSIONES ANTERIORES. NO SE PUEDE TRANSFERIR"},
        {true, sin_xls, {}, "LA CANTIDAD DE ARCHIVOS DEL ZIP NO ES LA CORRECTA"},
        {true, test::MiembrosCompletos(), {Respuesta::Cancelar}, "SE TRANSFERIRAN "},
    };
    for (const auto& caso : casos) {
        test::CrearPaquete(e.Paquete(), caso.miembros, caso.marca);
        ui = {};
        ui.respuestas = caso.respuestas;
        EXPECT_EQ(Enviar(), ResultadoEnvio::Rechazado) << caso.mensaje;
        ASSERT_EQ(ui.mensajes.size(), 1u) << caso.mensaje;
        // rfind from position 0 can only match at the start, so this is a prefix test.
        EXPECT_EQ(ui.mensajes[0].texto.rfind(caso.mensaje, 0), 0u) << ui.mensajes[0].texto;
    }
}

// The four declaration names come from the package name. The second field gains an NV prefix, and
// the period keeps the month and the last two year digits, so 122026 becomes 1226.
TEST(ArchivosDeclaracion, NamesComeFromThePackageName) {
    EXPECT_EQ(ArchivosDeclaracion("P40101_AB12_122026_ON.ZIP"),
              (std::vector<std::string>{"P40101_NVAB12_1226_ON.DJ", "P40101_NVAB12_1226_ON.DJ1",
                                        "P40101_NVAB12_1226_ON.DJ2", "P40101_NVAB12_1226_ON.XLS"}));
}

}  // namespace
}  // namespace torv
