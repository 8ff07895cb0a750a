// Delivery over explicit TLS against pyftpdlib on 127.0.0.1 with certificates made for each
// test: a trusted server, refused certificates with their reasons, and TLS tried on a plain
// server.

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
using test::RecordingInteraccion;

// True when this exact line is among the recorded ones.
bool Contiene(const std::vector<std::string>& lineas, const std::string& linea) {
    return std::find(lineas.begin(), lineas.end(), linea) != lineas.end();
}

// Searches the status lines too, where the TLS outcome is reported, as well as the dialog texts.
void SinSecretos(const RecordingInteraccion& ui) {
    std::vector<std::string> textos = ui.estados;
    for (const auto& m : ui.mensajes) textos.push_back(m.texto);
    for (const auto& t : textos) {
        EXPECT_EQ(t.find(test::kClavePrueba), std::string::npos) << t;
        EXPECT_EQ(t.find(test::kUsuarioPrueba), std::string::npos) << t;
    }
}

// Each test gets a fresh certificate folder for the server to use. servidor.pem, the server's own
// certificate, is what the tests name as the authority to trust.
class FtpTlsTest : public ::testing::Test {
protected:
    EntornoFtp e;
    test::TempDir certificados;
    RecordingInteraccion ui;

    // The server option has the form --tls=<case>:<folder>, naming which certificate case to serve
    // and where its files are.
    std::vector<std::string> ConTls(const std::string& caso) const {
        return e.ArgumentosServidor({"--tls=" + caso + ":" + certificados.path().string()});
    }
    fs::path Autoridad() const { return certificados / "servidor.pem"; }
    ResultadoEnvio Enviar() {
        return EnviarPorFtp(e.app.path(), e.Paquete(), "Municipalidad", e.Ajustes(),
                            Regional::Argentina(), ui);
    }
    fs::path Subido() const { return e.raiz / "TORVTRF" / kPaquete; }
    fs::path Recibo() const { return e.app / "RECIBOS" / "P40101_AB12_122026_ON.REC"; }
};

TEST_F(FtpTlsTest, TrustedServerGetsThePackageAndTheReceipt) {
    test::ServidorPrueba servidor("servidor_ftp.py", ConTls("valido"));
    // The institute's authority, named relative to APP.
    fs::copy_file(Autoridad(), e.app / "autoridad.pem");
    // ca_archivo is relative to the application folder, and exigir makes any TLS failure stop the
    // delivery.
    e.EscribirIni(servidor.puerto(), test::kClavePrueba, "exigir", "ca_archivo = autoridad.pem\n");
    test::CrearPaquete(e.Paquete(), test::MiembrosCompletos(), true, 300000);

    // On failure, the second message, normally the error dialog, is printed to explain it.
    ASSERT_EQ(Enviar(), ResultadoEnvio::Enviado)
        << (ui.mensajes.size() > 1 ? ui.mensajes[1].texto : "");

    EXPECT_EQ(test::ReadFile(Subido()), test::ReadFile(e.Paquete()));
    ASSERT_TRUE(fs::exists(Recibo()));
    ASSERT_EQ(ui.recibos.size(), 1u);
    EXPECT_EQ(ui.recibos[0][10], std::to_string(fs::file_size(e.Paquete())));
    EXPECT_TRUE(Contiene(ui.estados, "Conexión cifrada con TLSv1.2"));
    EXPECT_EQ(ui.mensajes.back().texto, "Desconectado del Servidor");
    SinSecretos(ui);
}

TEST_F(FtpTlsTest, VersionCeilingComesFromTheSettings) {
    test::ServidorPrueba servidor("servidor_ftp.py", ConTls("valido"));
    // The negotiated version equals the configured ceiling in both passes, so tls_version_max sets
    // the highest version used.
    for (const auto& [maxima, version] :
         {std::pair{"1.2", "TLSv1.2"}, std::pair{"1.3", "TLSv1.3"}}) {
        RecordingInteraccion otro;
        FTPCONECT ftp(otro, servidor.puerto(), SeguridadFtp{FtpTls::Exigir, maxima, Autoridad()});
        ftp.set_Servidor("127.0.0.1");
        ftp.set_Usuario(test::kUsuarioPrueba);
        ftp.set_PassWord(test::kClavePrueba);
        ASSERT_TRUE(ftp.ConectarFtp()) << maxima;
        EXPECT_TRUE(Contiene(otro.estados, std::string("Conexión cifrada con ") + version))
            << maxima;
        ftp.Desconectar();
    }
}

// A certificate the program cannot trust stops the connection with its own reason, also when
// TLS is only tried: a server that offers TLS is never talked to in the clear instead.
struct CasoCertificado {
    // Certificate case the server serves.
    const char* caso;
    // The tls value written to TORV.INI.
    const char* tls;
    const char* ca;  // "" none, "propia" the server's own certificate, else a path
    // Expected start of the error dialog.
    const char* mensaje;
};

class CertificadoRechazadoTest : public FtpTlsTest,
                                 public ::testing::WithParamInterface<CasoCertificado> {};

TEST_P(CertificadoRechazadoTest, RefusedWithItsReason) {
    const auto c = GetParam();
    test::ServidorPrueba servidor("servidor_ftp.py", ConTls(c.caso));
    // propia becomes the path of the server's own certificate, so trust is in place and any
    // refusal must come from the date or the name.
    const std::string ca = std::string(c.ca) == "propia" ? Autoridad().string() : c.ca;
    e.EscribirIni(servidor.puerto(), test::kClavePrueba, c.tls,
                  ca.empty() ? "" : "ca_archivo = " + ca + "\n");
    test::CrearPaquete(e.Paquete(), test::MiembrosCompletos(), true);

    EXPECT_EQ(Enviar(), ResultadoEnvio::Fallido);

    ASSERT_EQ(ui.mensajes.size(), 2u);
    EXPECT_EQ(ui.mensajes[1].titulo, " ERROR");
    EXPECT_EQ(ui.mensajes[1].icono, Icono::Critico);
    // Only the prefix is checked, so a reason may carry more detail after it.
    EXPECT_EQ(ui.mensajes[1].texto.rfind(c.mensaje, 0), 0u) << ui.mensajes[1].texto;
    EXPECT_FALSE(fs::exists(Subido()));
    EXPECT_FALSE(fs::exists(Recibo()));
    SinSecretos(ui);
}

// Without ca_archivo the test certificate is not trusted, and with intentar the same refusal still
// fails instead of falling back. Expired or wrongly named certificates are refused even when
// trusted, and an unreadable authority file is reported with its path.
INSTANTIATE_TEST_SUITE_P(
    Casos, CertificadoRechazadoTest,
    ::testing::Values(
        CasoCertificado{"valido", "exigir", "",
                        "EL CERTIFICADO DEL SERVIDOR FTP NO ES DE CONFIANZA: NO LO EMITE UNA "
                        "AUTORIDAD DE CERTIFICACION RECONOCIDA\rSI EL INSTITUTO USA SU PROPIA "
                        "AUTORIDAD, INDIQUELA EN ca_archivo DE [ftp] EN TORV.INI"},
        CasoCertificado{"valido", "intentar", "",
                        "EL CERTIFICADO DEL SERVIDOR FTP NO ES DE CONFIANZA"},
        CasoCertificado{"vencido", "exigir", "propia",
                        "EL CERTIFICADO DEL SERVIDOR FTP ESTA VENCIDO O TODAVIA NO ES VALIDO"},
        CasoCertificado{"otro_nombre", "exigir", "propia",
                        "EL CERTIFICADO DEL SERVIDOR FTP NO CORRESPONDE AL NOMBRE 127.0.0.1"},
        CasoCertificado{"valido", "exigir", "/no/existe/autoridad.pem",
                        "NO SE PUEDE LEER EL ARCHIVO DE AUTORIDADES DE CERTIFICACION "
                        "/no/existe/autoridad.pem"}));

// A server offering no TLS at all is used in the clear when TLS is only tried, and a status line
// says so.
TEST_F(FtpTlsTest, TriedTlsOnAPlainServerSendsInTheClear) {
    test::ServidorPrueba servidor("servidor_ftp.py", e.ArgumentosServidor());
    e.EscribirIni(servidor.puerto(), test::kClavePrueba, "intentar");
    test::CrearPaquete(e.Paquete(), test::MiembrosCompletos(), true);

    ASSERT_EQ(Enviar(), ResultadoEnvio::Enviado)
        << (ui.mensajes.size() > 1 ? ui.mensajes[1].texto : "");

    EXPECT_EQ(test::ReadFile(Subido()), test::ReadFile(e.Paquete()));
    EXPECT_TRUE(fs::exists(Recibo()));
    EXPECT_TRUE(Contiene(ui.estados, "Conexión sin cifrar: el servidor no ofrece TLS"));
}

TEST(FtpTlsSettings, TriedTlsAndTheTls12CeilingAreTheDefaults) {
    const Settings d;
    EXPECT_EQ(d.ftp_tls, FtpTls::Intentar);
    EXPECT_EQ(d.ftp_tls_version_max, "1.2");
    EXPECT_EQ(d.ftp_ca_archivo, "");
    test::TempDir app;
    test::WriteFile(app / "TORV.INI",
                    "[ftp]\ntls_version_max = 1.3\nca_archivo = /etc/kor/ca.pem\n");
    const Settings s = Settings::Load(app.path());
    EXPECT_EQ(s.ftp_tls_version_max, "1.3");
    EXPECT_EQ(s.ftp_ca_archivo, "/etc/kor/ca.pem");
    test::WriteFile(app / "TORV.INI", "[ftp]\ntls_version_max = 1.1\n");
    EXPECT_EQ(Settings::Load(app.path()).ftp_tls_version_max, "1.2") << "unknown: the default";
    test::WriteFile(app / "TORV.INI", Settings::DefaultText());
    const Settings t = Settings::Load(app.path());
    EXPECT_EQ(t.ftp_tls, FtpTls::Intentar);
    EXPECT_EQ(t.ftp_tls_version_max, "1.2");
}

}  // namespace
}  // namespace torv
