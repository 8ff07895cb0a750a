// The upload and its verification against pyftpdlib on 127.0.0.1: the package travels under a
// temporary name and takes its own only when complete; a cancelled upload leaves nothing; the
// receipt comes from the server's own word (listing, else SIZE and MDTM), with seconds.

#include <gtest/gtest.h>

#include <algorithm>

#include "core/transfer/EntornoFtp.h"
#include "core/transfer/ServidorPrueba.h"
#include "transfer/FtpConect.h"
#include "transfer/Transferencia.h"

namespace torv {
namespace {

namespace fs = std::filesystem;
using test::EntornoFtp;
using test::kPaquete;

// Records every progress call besides answering like RecordingInteraccion.
class ConAvance : public test::RecordingInteraccion {
public:
    // Each pair (sent, total) is stored in call order.
    std::vector<std::pair<std::int64_t, std::int64_t>> avances;
    bool ProgresoTransferencia(std::int64_t enviados, std::int64_t total) override {
        avances.emplace_back(enviados, total);
        // This returns the base's answer, so the base's cancellation setting still takes effect.
        return RecordingInteraccion::ProgresoTransferencia(enviados, total);
    }
};

bool Contiene(const std::vector<std::string>& lineas, const std::string& linea) {
    return std::find(lineas.begin(), lineas.end(), linea) != lineas.end();
}

// The names in the upload folder besides the version folder.
std::vector<std::string> EnCarpetaEnviados(const EntornoFtp& e) {
    // e.raiz/TORVTRF is the server's upload folder as seen on disk. The names are sorted so
    // comparisons do not depend on directory order.
    std::vector<std::string> out;
    for (const auto& d : fs::directory_iterator(e.raiz / "TORVTRF")) {
        if (d.path().filename() != "VERSION") out.push_back(d.path().filename().string());
    }
    std::sort(out.begin(), out.end());
    return out;
}

class SubidaFtpTest : public ::testing::Test {
protected:
    EntornoFtp e;
    ConAvance ui;

    ResultadoEnvio Enviar() {
        return EnviarPorFtp(e.app.path(), e.Paquete(), "Municipalidad", e.Ajustes(),
                            Regional::Argentina(), ui);
    }
    fs::path Recibo() const { return e.app / "RECIBOS" / "P40101_AB12_122026_ON.REC"; }
};

TEST_F(SubidaFtpTest, ProgressReachesTheWholeSizeAndOnlyTheFinalNameStays) {
    // A new server is started for each test, and the INI gets its port before anything is sent.
    test::ServidorPrueba servidor("servidor_ftp.py", e.ArgumentosServidor());
    e.EscribirIni(servidor.puerto());
    test::CrearPaquete(e.Paquete(), test::MiembrosCompletos(), true, 3'000'000);
    const auto tamanio = static_cast<std::int64_t>(fs::file_size(e.Paquete()));

    ASSERT_EQ(Enviar(), ResultadoEnvio::Enviado);

    // Only the final name remains, with no temporary name beside it.
    EXPECT_EQ(EnCarpetaEnviados(e), std::vector<std::string>{kPaquete});
    ASSERT_FALSE(ui.avances.empty());
    // The last report equals the whole size. Earlier reports never go backwards and always carry
    // the same total.
    EXPECT_EQ(ui.avances.back(), std::make_pair(tamanio, tamanio));
    for (std::size_t i = 1; i < ui.avances.size(); ++i) {
        EXPECT_LE(ui.avances[i - 1].first, ui.avances[i].first);
        EXPECT_EQ(ui.avances[i].second, tamanio);
    }
    const auto enviando =
        std::find_if(ui.estados.begin(), ui.estados.end(), [](const std::string& l) {
            // rfind(..., 0) == 0 checks that the line starts with this prefix.
            return l.rfind("Enviando " + std::string(kPaquete) + " (", 0) == 0;
        });
    ASSERT_NE(enviando, ui.estados.end());
    EXPECT_TRUE(Contiene(
        ui.estados, "Recibido completo en el servidor: " + std::to_string(tamanio) + " bytes"));
}

// Uploads the server does not take whole: the control connection dropped, the data connection
// dropped mid-way, a file kept shorter than sent.
TEST_F(SubidaFtpTest, BrokenUploadLeavesNoFileAndNoReceipt) {
    struct Caso {
        const char* opcion;
        const char* motivo;
    };
    // Each option is handed to the server script. Each motivo is checked as a prefix after the
    // first "\r", because the truncation text goes on with sizes that depend on the package.
    const Caso casos[] = {
        {"--cortar-subida", "SE CORTO LA CONEXION CON EL SERVIDOR DURANTE EL ENVIO"},
        {"--cortar-datos", "SE CORTO LA CONEXION CON EL SERVIDOR DURANTE EL ENVIO"},
        {"--truncar-subida", "EL SERVIDOR RECIBIO 10 DE "},
    };
    for (const auto& c : casos) {
        // The option is a command-line argument, so each case needs its own server, and that
        // server stops at the end of the iteration.
        test::ServidorPrueba servidor("servidor_ftp.py", e.ArgumentosServidor({c.opcion}));
        e.EscribirIni(servidor.puerto());
        test::CrearPaquete(e.Paquete(), test::MiembrosCompletos(), true, 2'000'000);
        // ui is reset so the messages and progress are counted per case.
        ui = {};

        EXPECT_EQ(Enviar(), ResultadoEnvio::Fallido) << c.opcion;

        EXPECT_TRUE(EnCarpetaEnviados(e).empty()) << c.opcion << ": " << EnCarpetaEnviados(e)[0];
        EXPECT_FALSE(fs::exists(Recibo())) << c.opcion;
        EXPECT_TRUE(ui.recibos.empty());
        // Message 1 is the error and message 2 the disconnection. Within a message's text, "\r"
        // separates the lines.
        ASSERT_EQ(ui.mensajes.size(), 3u) << c.opcion;
        const std::string& texto = ui.mensajes[1].texto;
        EXPECT_EQ(ui.mensajes[1].titulo, " ERROR");
        EXPECT_EQ(
            texto.rfind(std::string("ERROR AL SUBIR EL ARCHIVO ") + kPaquete + "\r" + c.motivo, 0),
            0u)
            << texto;
        EXPECT_NE(texto.find("\rLA COPIA INCOMPLETA FUE ELIMINADA DEL SERVIDOR"), std::string::npos)
            << texto;
        EXPECT_EQ(ui.mensajes[2].texto, "Desconectado del Servidor");
    }
}

TEST_F(SubidaFtpTest, CancelledUploadLeavesNothingAndTellsTheUser) {
    test::ServidorPrueba servidor("servidor_ftp.py", e.ArgumentosServidor());
    e.EscribirIni(servidor.puerto());
    test::CrearPaquete(e.Paquete(), test::MiembrosCompletos(), true, 4'000'000);
    // avances grows before the base answers. With this setting two calls are expected, so the call
    // that cancels is in the count too.
    ui.cancelar_tras_progresos = 1;

    // A cancelled send gives Rechazado, while a broken one (above) gives Fallido.
    EXPECT_EQ(Enviar(), ResultadoEnvio::Rechazado);

    EXPECT_EQ(ui.avances.size(), 2u);
    EXPECT_TRUE(EnCarpetaEnviados(e).empty()) << EnCarpetaEnviados(e)[0];
    EXPECT_FALSE(fs::exists(Recibo()));
    EXPECT_TRUE(ui.recibos.empty());
    ASSERT_EQ(ui.mensajes.size(), 3u);
    EXPECT_EQ(ui.mensajes[1].titulo, " ATENCION");
    EXPECT_EQ(ui.mensajes[1].texto, std::string("ENVIO CANCELADO. EL ARCHIVO ") + kPaquete +
                                        " NO FUE TRANSFERIDO\rNO QUEDA NINGUNA COPIA EN EL "
                                        "SERVIDOR\rNO SE GENERA CONSTANCIA DE RECEPCION");
    EXPECT_EQ(ui.mensajes[2].texto, "Desconectado del Servidor");
    EXPECT_TRUE(Contiene(ui.estados, "Envío cancelado por el usuario"));
}

// The server's modification time reaches the receipt with its seconds, whether the listing
// carries them (MLSD), lacks them (LIST) or fails after the upload.
struct CasoHora {
    // These are extra server flags for the case.
    std::vector<std::string> opciones;
    // When true, the listing fails, and the send is expected to retry and then fall back to SIZE
    // and MDTM.
    bool listado_falla;
};

class HoraRecepcionTest : public SubidaFtpTest, public ::testing::WithParamInterface<CasoHora> {};

TEST_P(HoraRecepcionTest, ReceiptCarriesTheServerTimeToTheSecond) {
    auto opciones = GetParam().opciones;
    // The server reports this fixed write time, and receipt value 9 must show it to the second
    // whatever listing path is used.
    opciones.push_back("--hora-recepcion=20261205162932");
    test::ServidorPrueba servidor("servidor_ftp.py", e.ArgumentosServidor(opciones));
    e.EscribirIni(servidor.puerto());
    test::CrearPaquete(e.Paquete(), test::MiembrosCompletos(), true, 100000);

    ASSERT_EQ(Enviar(), ResultadoEnvio::Enviado);

    ASSERT_EQ(ui.recibos.size(), 1u);
    EXPECT_EQ(ui.recibos[0][8], kPaquete);
    EXPECT_EQ(ui.recibos[0][9], "sábado, 5 de diciembre de 2026  16:29:32");
    EXPECT_EQ(ui.recibos[0][10], std::to_string(fs::file_size(e.Paquete())));
    EXPECT_EQ(Contiene(ui.estados, "El listado del servidor falló; se intenta otra vez"),
              GetParam().listado_falla);
    EXPECT_EQ(Contiene(ui.estados, "Sin listado: tamaño y fecha según SIZE y MDTM del servidor"),
              GetParam().listado_falla);
}

// These are the four combinations of MLSD on or off and the listing working or failing.
INSTANTIATE_TEST_SUITE_P(Listados, HoraRecepcionTest,
                         ::testing::Values(CasoHora{{}, false}, CasoHora{{"--sin-mlsd"}, false},
                                           CasoHora{{"--listado-falla"}, true},
                                           CasoHora{{"--listado-falla", "--sin-mlsd"}, true}));

TEST_F(SubidaFtpTest, LeftOverTemporaryNamesAreNotEarlierSubmissions) {
    // A name shaped like a temporary upload is placed in the upload folder before the server
    // starts.
    const std::string resto = std::string(kPaquete) + ".0badc0de.TORVTMP";
    test::WriteFile(e.raiz / "TORVTRF" / resto, "resto de un envio cortado");
    test::ServidorPrueba servidor("servidor_ftp.py", e.ArgumentosServidor());
    e.EscribirIni(servidor.puerto());
    test::CrearPaquete(e.Paquete(), test::MiembrosCompletos(), true);
    // A direct FTPCONECT connection is used to inspect the server's view outside EnviarPorFtp.
    FTPCONECT ftp(ui, servidor.puerto());
    ftp.set_Servidor("127.0.0.1");
    ftp.set_Usuario(test::kUsuarioPrueba);
    ftp.set_PassWord(test::kClavePrueba);
    ASSERT_TRUE(ftp.ConectarFtp());
    ASSERT_TRUE(ftp.CambiarD(kCarpetaEnviados));

    // A "*" search does not return the temporary-shaped leftover.
    const auto todos = ftp.BuscarArchivos("*");
    ASSERT_TRUE(todos.has_value());
    for (const auto& en : *todos) EXPECT_NE(en.nombre, resto);
    // The leftover does not count as the package already being on the server, and no question
    // about similar names is asked.
    EXPECT_TRUE(ftp.NoExisteArchivo(kPaquete, Regional::Argentina()));
    EXPECT_TRUE(ui.mensajes.empty()) << "no question about similar packages";
    EXPECT_TRUE(EsNombreTemporal(NombreTemporal(kPaquete)));
    EXPECT_FALSE(EsNombreTemporal(kPaquete));
    // The connection is closed explicitly before the server object goes out of scope.
    ftp.Desconectar();
}

}  // namespace
}  // namespace torv
