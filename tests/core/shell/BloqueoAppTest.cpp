/*
 * Covers the per-folder run lock. BloqueoApp::Tomar returns a TomaBloqueo that either holds the
 * lock or says why it could not, with `ocupada` set when another process holds it. Children made
 * with fork take the lock so that the parent can see a refusal, and then a release when the holder
 * is killed or the lock object is destroyed. Taking the lock also removes temporary files and
 * folders left by processes that have ended, and leaves other files alone.
 */
#include "shell/BloqueoApp.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "shell/AppFolder.h"
#include "support/Fakes.h"

namespace torv {
namespace {

namespace fs = std::filesystem;
using test::TempDir;
using test::WriteFile;

// A child process that takes the lock of `app`, tells the parent, and waits to be killed.
pid_t Poseedor(const fs::path& app) {
    // The pipe lets the child report only after Tomar has returned. The parent therefore returns
    // the pid only once the lock is really held.
    int tubo[2];
    if (::pipe(tubo) != 0) return -1;
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(tubo[0]);
        TomaBloqueo toma = BloqueoApp::Tomar(app);
        const char listo = toma.bloqueo ? 'S' : 'N';
        // The child exits with 1 if it has no lock or cannot report. Otherwise it keeps the lock
        // and waits in pause until it is killed.
        if (::write(tubo[1], &listo, 1) != 1 || !toma.bloqueo) ::_exit(1);
        for (;;) ::pause();
    }
    ::close(tubo[1]);
    char listo = 0;
    // If the child exits without writing, read sees end-of-file. `leido` is then false, and the
    // child is reaped before -1 is returned.
    const bool leido = ::read(tubo[0], &listo, 1) == 1;
    ::close(tubo[0]);
    if (leido && listo == 'S') return pid;
    ::waitpid(pid, nullptr, 0);
    return -1;
}

void Matar(pid_t pid) {
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
}

// The id of a process that has ended.
long ProcesoMuerto() {
    const pid_t pid = ::fork();
    // The child exits at once, and after waitpid its id names a process that has ended.
    if (pid == 0) ::_exit(0);
    ::waitpid(pid, nullptr, 0);
    return pid;
}

TEST(BloqueoApp, UnaSolaCorridaPorCarpetaHastaQueElPoseedorTermine) {
    TempDir app;
    const pid_t otro = Poseedor(app.path());
    ASSERT_GT(otro, 0);
    TomaBloqueo segunda = BloqueoApp::Tomar(app.path());
    EXPECT_FALSE(segunda.bloqueo.has_value());
    EXPECT_TRUE(segunda.ocupada);
    EXPECT_EQ(segunda.mensaje, "OTRA ORDEN ESTA TRABAJANDO EN LA CARPETA '" + app.path().string() +
                                   "'.\rESPERE A QUE TERMINE Y VUELVA A INTENTAR.");

    Matar(otro);  // killed, not closed: the kernel lets go of the lock
    TomaBloqueo tercera = BloqueoApp::Tomar(app.path());
    ASSERT_TRUE(tercera.bloqueo.has_value()) << tercera.mensaje;
    EXPECT_FALSE(tercera.ocupada);

    // Held here: another process is refused; released when the object goes.
    const pid_t mientras = Poseedor(app.path());
    // This process holds the lock now, so the child's Tomar fails and Poseedor returns -1.
    EXPECT_EQ(mientras, -1);
    if (mientras > 0) Matar(mientras);
    // Resetting the optional destroys the lock object, which releases the lock so that a new child
    // can take it.
    tercera.bloqueo.reset();
    const pid_t despues = Poseedor(app.path());
    EXPECT_GT(despues, 0);
    if (despues > 0) Matar(despues);
}

TEST(BloqueoApp, CarpetaInaccesibleDiceRutaYRazon) {
    TempDir dir;
    // The lock file is TORV.LCK inside the folder. A missing folder is not reported as busy, and
    // the message gives the path and the reason.
    TomaBloqueo toma = BloqueoApp::Tomar(dir / "no-existe");
    EXPECT_FALSE(toma.bloqueo.has_value());
    EXPECT_FALSE(toma.ocupada);
    EXPECT_EQ(toma.mensaje, "NO SE PUDO ABRIR EL ARCHIVO DE BLOQUEO '" +
                                (dir / "no-existe" / "TORV.LCK").string() + "':\rno existe");
}

TEST(BloqueoApp, BorraLosTemporalesDeProcesosMuertos) {
    TempDir app;
    for (const auto& c : kCarpetasTrabajo) fs::create_directories(app / c);
    const std::string muerto = std::to_string(ProcesoMuerto());
    // The test's parent process is alive, so temporaries carrying its id must survive.
    const std::string vivo = std::to_string(::getppid());
    // Removals are expected for the dead id before ".tmp", with a random suffix after ".tmp", and
    // after ".tmp", and also for a bare ".tmp" with no id.
    const std::vector<fs::path> viejos = {
        app / ("SALTRANS.DBF." + muerto + ".tmp"),
        app / "ENVIOS" / (".P40101_8135_032024_ON.ZIP.1." + muerto + ".tmp"),
        app / "ENVIOS" / (".P40101_8135_032024_ON.ZIP.1." + muerto + ".tmp.aB3dE9"),
        app / "REPORTES_ERR" / ("P40101_000101_0324_ON.ERR." + muerto + ".tmp"),
        app / "ENVIOS" / ("SALFINAL.DBF.tmp" + muerto),
        app / "PARA_SAP" / "SALARIO.TXT.tmp",
    };
    const std::vector<fs::path> quedan = {
        app / "REPORTES_OK" / ("A.DJ." + vivo + ".tmp"),
        app / "REPORTES_OK" / "P40101_NV8135_0324_ON.DJ",
        app / "ENVIOS" / "P40101_8135_032024_ON.ZIP",
        app / "EMPLEADOR.TXT",
    };
    for (const auto& p : viejos) WriteFile(p, "x");
    for (const auto& p : quedan) WriteFile(p, "x");
    // A temporary directory with nested content must go as a whole.
    fs::create_directories(app / ("TABLAS_TRANSFER." + muerto + ".tmp") / "dentro");
    WriteFile(app / ("TABLAS_TRANSFER." + muerto + ".tmp") / "dentro" / "A.DBF", "x");

    TomaBloqueo toma = BloqueoApp::Tomar(app.path());
    ASSERT_TRUE(toma.bloqueo.has_value()) << toma.mensaje;
    for (const auto& p : viejos) EXPECT_FALSE(fs::exists(p)) << p;
    for (const auto& p : quedan) EXPECT_TRUE(fs::exists(p)) << p;
    EXPECT_FALSE(fs::exists(app / ("TABLAS_TRANSFER." + muerto + ".tmp")));
}

}  // namespace
}  // namespace torv
