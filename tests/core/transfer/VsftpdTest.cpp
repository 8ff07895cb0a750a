// Delivery against a stock vsftpd with explicit TLS (FTPES) on 127.0.0.1, the server the
// institute runs: ten sends in a row, each with its receipt. Needs root (vsftpd logs in local
// users; the test adds a throw-away one) and vsftpd installed; skips with the reason otherwise.

#include <gtest/gtest.h>
#include <pwd.h>
#include <spawn.h>

#include <algorithm>
#include <random>
#include <thread>

#include "core/transfer/EntornoFtp.h"
#include "core/transfer/ServidorPrueba.h"
#include "transfer/Transferencia.h"

// environ is passed to posix_spawn, so children inherit the test's environment.
extern char** environ;

namespace torv {
namespace {

namespace fs = std::filesystem;
using test::EntornoFtp;

constexpr const char* kVsftpd = "/usr/sbin/vsftpd";

// Runs a program with its arguments, `entrada` on its standard input; its exit status.
int Ejecutar(std::vector<std::string> args, const std::string& entrada = "") {
    // The child gets the read end of the pipe as stdin and does not keep the write end. After the
    // parent writes `entrada` and closes its end, the child sees end-of-file. The result is -1 if
    // the pipe or the spawn fails or the child ends by a signal, and otherwise its exit status.
    int tubo[2];
    if (pipe(tubo) != 0) return -1;
    posix_spawn_file_actions_t acciones;
    posix_spawn_file_actions_init(&acciones);
    posix_spawn_file_actions_adddup2(&acciones, tubo[0], STDIN_FILENO);
    posix_spawn_file_actions_addclose(&acciones, tubo[1]);
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    // posix_spawn, unlike posix_spawnp, does not search PATH, so args[0] must be a full path.
    const int error = posix_spawn(&pid, argv[0], &acciones, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&acciones);
    close(tubo[0]);
    if (error == 0 && !entrada.empty()) {
        [[maybe_unused]] const auto n = write(tubo[1], entrada.data(), entrada.size());
    }
    close(tubo[1]);
    if (error != 0) return -1;
    int estado = 0;
    waitpid(pid, &estado, 0);
    return WIFEXITED(estado) ? WEXITSTATUS(estado) : -1;
}

// connect on loopback succeeds only while something is listening on the port.
bool Escucha(int puerto) {
    const int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in dir{};
    dir.sin_family = AF_INET;
    dir.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    dir.sin_port = htons(static_cast<std::uint16_t>(puerto));
    const bool ok = connect(s, reinterpret_cast<sockaddr*>(&dir), sizeof dir) == 0;
    close(s);
    return ok;
}

// recursive_directory_iterator skips its starting folder, so `raiz` is chowned separately. Errors
// are ignored.
void Propietario(const fs::path& raiz, uid_t uid, gid_t gid) {
    [[maybe_unused]] const int r = chown(raiz.c_str(), uid, gid);
    for (const auto& d : fs::recursive_directory_iterator(raiz)) {
        [[maybe_unused]] const int s = chown(d.path().c_str(), uid, gid);
    }
}

// vsftpd serving `raiz` (the chroot of a new local user) with FTPES required for login and
// data; stopped, and the user removed, with the object.
class ServidorVsftpd {
public:
    ServidorVsftpd(const fs::path& raiz, const fs::path& trabajo) {
        std::random_device azar;
        // The user name is "torvftp" plus up to six random digits, and the password is random too.
        usuario_ = "torvftp" + std::to_string(azar() % 1000000);
        clave_ = "Pv" + std::to_string(azar()) + "x";
        // -M creates no home folder and -N no group of the user's own. The home is the folder the
        // server will chroot into.
        if (Ejecutar({"/usr/sbin/useradd", "-M", "-N", "-d", raiz.string(), "-s", "/bin/sh",
                      usuario_}) != 0) {
            throw std::runtime_error("useradd");
        }
        creado_ = true;
        // chpasswd reads "user:password" lines from standard input.
        if (Ejecutar({"/usr/sbin/chpasswd"}, usuario_ + ":" + clave_ + "\n") != 0) {
            throw std::runtime_error("chpasswd");
        }
        const passwd* pw = getpwnam(usuario_.c_str());
        if (pw == nullptr) throw std::runtime_error("getpwnam");
        Propietario(raiz, pw->pw_uid, pw->pw_gid);

        const std::string certificados = (trabajo / "cert").string();
        fs::create_directories(certificados);
        // The script writes servidor.pem and clave.pem into the cert folder, and the config below
        // refers to both.
        if (Ejecutar({TORV_PYTHON,
                      std::string(TORV_SOURCE_DIR) + "/tests/core/transfer/certificado_prueba.py",
                      "valido", certificados}) != 0) {
            throw std::runtime_error("certificado_prueba.py");
        }
        // The server certificate also serves as the client's CA file, so the client can verify it.
        autoridad_ = trabajo / "cert" / "servidor.pem";
        const fs::path vacia = trabajo / "vacia";
        fs::create_directories(vacia);
        // trabajo stays readable and traversable by other users. The empty secure_chroot_dir can
        // be written only by its owner.
        fs::permissions(trabajo, fs::perms::owner_all | fs::perms::group_read |
                                     fs::perms::group_exec | fs::perms::others_read |
                                     fs::perms::others_exec);
        fs::permissions(vacia,
                        fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
        puerto_ = test::PuertoLibre();
        const fs::path conf = trabajo / "vsftpd.conf";
        // background=NO keeps vsftpd in the foreground, so pid_ is the server process and SIGTERM
        // stops it. Logins are chrooted to raiz, and TLS is required for both login and data.
        test::WriteFile(conf,
                        "listen=YES\nlisten_ipv6=NO\nlisten_address=127.0.0.1\nlisten_port=" +
                            std::to_string(puerto_) +
                            "\nbackground=NO\nanonymous_enable=NO\nlocal_enable=YES\n"
                            "write_enable=YES\nlocal_umask=022\nchroot_local_user=YES\n"
                            "allow_writeable_chroot=YES\nlocal_root=" +
                            raiz.string() + "\nsecure_chroot_dir=" + vacia.string() +
                            "\nseccomp_sandbox=NO\npam_service_name=vsftpd\n"
                            "ssl_enable=YES\nrsa_cert_file=" +
                            autoridad_.string() + "\nrsa_private_key_file=" + certificados +
                            "/clave.pem\nforce_local_logins_ssl=YES\nforce_local_data_ssl=YES\n"
                            "require_ssl_reuse=YES\nxferlog_enable=NO\n");
        std::vector<std::string> args = {kVsftpd, conf.string()};
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        // No file actions are given, so vsftpd inherits the test's standard streams.
        if (posix_spawn(&pid_, kVsftpd, nullptr, nullptr, argv.data(), environ) != 0) {
            throw std::runtime_error("vsftpd");
        }
        // Waits for the listening socket (vsftpd opens it at once or exits).
        for (int i = 0; i < 200 && !Escucha(puerto_); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        if (!Escucha(puerto_)) throw std::runtime_error("vsftpd no escucha");
    }
    // The server is stopped and reaped first, and then the throw-away user is removed if useradd
    // succeeded.
    ~ServidorVsftpd() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
        if (creado_) Ejecutar({"/usr/sbin/userdel", usuario_});
    }
    ServidorVsftpd(const ServidorVsftpd&) = delete;
    ServidorVsftpd& operator=(const ServidorVsftpd&) = delete;

    int puerto() const { return puerto_; }
    const std::string& usuario() const { return usuario_; }
    const std::string& clave() const { return clave_; }
    const fs::path& autoridad() const { return autoridad_; }

private:
    std::string usuario_, clave_;
    // This is set once useradd has succeeded, and only then does the destructor run userdel.
    bool creado_ = false;
    pid_t pid_ = -1;
    int puerto_ = 0;
    fs::path autoridad_;
};

// An empty string means the test can run. Otherwise it is the reason given when the test is
// skipped.
std::string PorQueNoCorre() {
    if (geteuid() != 0) return "needs root: vsftpd logs in a throw-away local user";
    if (!fs::exists(kVsftpd)) return "vsftpd is not installed (scripts/setup installs it)";
    if (!fs::exists("/etc/pam.d/vsftpd")) return "vsftpd's PAM service is missing";
    if (!fs::exists("/usr/sbin/useradd")) return "useradd is missing";
    return {};
}

TEST(Vsftpd, TenSendsInARowOverTlsEachWithItsReceipt) {
    if (const auto motivo = PorQueNoCorre(); !motivo.empty()) GTEST_SKIP() << motivo;
    EntornoFtp e;
    test::TempDir trabajo;
    // The server's chroot is the EntornoFtp root, so uploads land in e.raiz/TORVTRF, which is
    // checked at the end.
    ServidorVsftpd servidor(e.raiz.path(), trabajo.path());
    // "tls = exigir" makes the client require TLS, and ca_archivo points to the server's own
    // certificate.
    test::WriteFile(e.app / "TORV.INI",
                    "[ftp]\nservidor = 127.0.0.1\npuerto = " + std::to_string(servidor.puerto()) +
                        "\nusuario = " + servidor.usuario() + "\nclave = " + servidor.clave() +
                        "\ntls = exigir\nca_archivo = " + servidor.autoridad().string() + "\n");

    std::vector<std::string> enviados;
    int recibos = 0;
    for (int i = 0; i < 10; ++i) {
        // The names P40101_AB00… to AB09… differ only in one digit, so sorting keeps them in send
        // order for the final comparison.
        const std::string nombre = "P40101_AB0" + std::to_string(i) + "_122026_ON.ZIP";
        const fs::path paquete = e.app / "ENVIOS" / nombre;
        // The 392 KB of the package that once stayed truncated on such a server.
        std::vector<std::string> miembros = {"DEMFINAL.DBF", "AFIFINAL.DBF", "REVFINAL.DBF",
                                             "SALFINAL.DBF"};
        // ArchivosDeclaracion adds the members that this package name calls for.
        for (const auto& m : ArchivosDeclaracion(nombre)) miembros.push_back(m);
        test::CrearPaquete(paquete, miembros, true, 392'000);
        test::RecordingInteraccion ui;
        const auto resultado = EnviarPorFtp(e.app.path(), paquete, "Municipalidad", e.Ajustes(),
                                            Regional::Argentina(), ui);
        EXPECT_EQ(resultado, ResultadoEnvio::Enviado) << nombre << ": " << ui.mensajes.back().texto;
        EXPECT_NE(std::find(ui.estados.begin(), ui.estados.end(), "Conexión cifrada con TLSv1.2"),
                  ui.estados.end());
        // No status line may contain the password.
        for (const auto& t : ui.estados) EXPECT_EQ(t.find(servidor.clave()), std::string::npos);
        // Dropping the last three characters "ZIP" and adding "REC" gives the receipt name, for
        // example P40101_AB00_122026_ON.REC. A send counts only if that file exists and exactly
        // one receipt was shown.
        if (fs::exists(e.app / "RECIBOS" / (nombre.substr(0, nombre.size() - 3) + "REC")) &&
            ui.recibos.size() == 1) {
            ++recibos;
        }
        enviados.push_back(nombre);
    }

    EXPECT_EQ(recibos, 10);
    std::vector<std::string> en_servidor;
    for (const auto& d : fs::directory_iterator(e.raiz / "TORVTRF")) {
        const std::string n = d.path().filename().string();
        if (n == "VERSION") continue;
        en_servidor.push_back(n);
        // Each file on the server must be byte for byte the local package of the same name.
        EXPECT_EQ(test::ReadFile(d.path()), test::ReadFile(e.app / "ENVIOS" / n)) << n;
    }
    std::sort(en_servidor.begin(), en_servidor.end());
    // The sorted list must equal the sent list, so no temporary or extra name is left in the
    // folder.
    EXPECT_EQ(en_servidor, enviados) << "ten packages, no temporary or stray file";
}

}  // namespace
}  // namespace torv
