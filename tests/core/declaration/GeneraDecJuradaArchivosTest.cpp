// The generation driver when folders cannot be written: a read-only error-report folder, a
// read-only workbook folder and a read-only input folder holding the clerk's own index file.

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <map>

#include "declaration/GeneraDecJurada.h"
#include "gen/Generador.h"
#include "shell/AppFolder.h"
#include "shell/Companion.h"
#include "support/Fakes.h"
#include "support/RelojFijo.h"

namespace torv {
namespace {

using test::FakeFormulario;
using test::ReadFile;
using test::RecordingInteraccion;
using test::TempDir;
using test::WriteFile;
namespace fs = std::filesystem;

// Makes a folder read-only for this process: mode 0555 and, for root (whom modes do not stop),
// the immutable attribute. Undone when dropped. Ok() is false when the folder stays writable.
class SoloLectura {
public:
    explicit SoloLectura(fs::path carpeta) : carpeta_(std::move(carpeta)) {
        fs::permissions(carpeta_, fs::perms::owner_read | fs::perms::owner_exec |
                                      fs::perms::group_read | fs::perms::group_exec |
                                      fs::perms::others_read | fs::perms::others_exec);
        if (::geteuid() == 0) Inmutable(true);
    }
    ~SoloLectura() {
        if (::geteuid() == 0) Inmutable(false);
        fs::permissions(carpeta_, fs::perms::owner_all, fs::perm_options::add);
    }
    bool Ok() const {
        const fs::path prueba = carpeta_ / "prueba_escritura";
        const int fd = ::open(prueba.c_str(), O_CREAT | O_WRONLY, 0644);
        if (fd < 0) return true;
        ::close(fd);
        std::error_code ec;
        fs::remove(prueba, ec);
        return false;
    }

private:
    void Inmutable(bool si) const {
        const int fd = ::open(carpeta_.c_str(), O_RDONLY | O_DIRECTORY);
        if (fd < 0) return;
        int flags = 0;
        if (::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
            flags = si ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
            ::ioctl(fd, FS_IOC_SETFLAGS, &flags);
        }
        ::close(fd);
    }

    fs::path carpeta_;
};

// Every file of a folder with its bytes.
std::map<std::string, std::string> Contenido(const fs::path& carpeta) {
    std::map<std::string, std::string> archivos;
    for (const auto& e : fs::directory_iterator(carpeta)) {
        archivos[e.path().filename().string()] = ReadFile(e.path());
    }
    return archivos;
}

class DriverArchivos : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(InstalarCompanion(app.path(), error)) << error;
        CrearCarpetasTrabajo(app.path());
        gen::LlenarFormulario(gen::Opciones{}, entrada.path(), form);
        form.iomasino = "S";
        form.dvdor = "183E";
    }
    void Carpeta(const fs::path& carpeta) { form.directorio = (carpeta / "").string(); }
    void Generar(const fs::path& carpeta, std::vector<gen::Falla> fallas = {}) {
        gen::Opciones o;
        o.fallas = std::move(fallas);
        gen::GenerarCarpeta(carpeta, o, gen::Formato::Dbf);
    }
    // One run; true when it reached the package.
    bool Correr(RecordingInteraccion& mensajes) {
        const test::RelojFijo reloj(FechaHora{2024, 4, 2, 9, 30, 0});
        GeneraDecJurada driver(app.path(), mensajes, Regional::Argentina());
        driver.FormularioControles(form);
        if (!driver.CodigoEmpOK()) return false;
        driver.Verif_y_GenDDJJ();
        producidos = driver.ArchivosProducidos();
        return driver.Ok();
    }
    bool HayMensaje(const RecordingInteraccion& m, std::string_view texto) const {
        for (const auto& x : m.mensajes) {
            if (x.texto.find(texto) != std::string::npos) return true;
        }
        return false;
    }

    TempDir app;
    TempDir entrada;
    FakeFormulario form;
    RecordingInteraccion ui;
    std::vector<fs::path> producidos;
};

// Data with errors, and an error-report folder that cannot be written holding an older report
// of the same name: the user is told which file could not be written and why; the older report
// is neither shown nor named as this run's.
TEST_F(DriverArchivos, ReporteDeErroresQueNoSePuedeGrabar) {
    Generar(entrada.path(), {gen::Falla::CampoSalario});
    const fs::path viejo = app / "REPORTES_ERR" / "P40101_000101_0324_ON.ERR";
    WriteFile(viejo, "un reporte de otra corrida");
    SoloLectura bloqueo(app / "REPORTES_ERR");
    if (!bloqueo.Ok()) GTEST_SKIP() << "the folder cannot be made read-only here";
    EXPECT_FALSE(Correr(ui));
    ASSERT_EQ(ui.mensajes.size(), 1u);
    EXPECT_EQ(ui.mensajes[0].titulo, " ERROR");
    EXPECT_EQ(ui.mensajes[0].texto.rfind(
                  "NO SE PUDO GRABAR EL REPORTE DE ERRORES '" + viejo.string() + "':\r", 0),
              0u)
        << ui.mensajes[0].texto;
    EXPECT_GT(ui.mensajes[0].texto.size(), viejo.string().size() + 45);  // the reason follows
    EXPECT_FALSE(HayMensaje(ui, "SE HAN HALLADO ERRORES"));
    EXPECT_TRUE(ui.archivos_vistos.empty());
    EXPECT_TRUE(producidos.empty());
    EXPECT_EQ(ReadFile(viejo), "un reporte de otra corrida");
}

// A clean run whose workbook folder cannot be written: the message names the workbook and the
// reason, not a data error; the run stops before the package and keeps no declaration report.
TEST_F(DriverArchivos, PlanillaQueNoSePuedeGrabar) {
    Generar(entrada.path());
    SoloLectura bloqueo(app / "REPORTES_REMUN");
    if (!bloqueo.Ok()) GTEST_SKIP() << "the folder cannot be made read-only here";
    EXPECT_FALSE(Correr(ui));
    const fs::path planilla = app / "REPORTES_REMUN" / "P40101_NV183E_0324_ON.XLS";
    ASSERT_EQ(ui.mensajes.size(), 1u);
    EXPECT_EQ(ui.mensajes[0].titulo, " ERROR");
    EXPECT_EQ(ui.mensajes[0].texto.rfind("NO SE PUDO GRABAR LA PLANILLA DE CONCEPTOS:\r"
                                         "no se pudo escribir '" +
                                             planilla.string() + "': ",
                                         0),
              0u)
        << ui.mensajes[0].texto;
    EXPECT_FALSE(HayMensaje(ui, "SE HAN HALLADO ERRORES"));
    EXPECT_TRUE(ui.archivos_vistos.empty());
    EXPECT_TRUE(ui.reportes_mostrados.empty());
    EXPECT_TRUE(fs::is_empty(app / "REPORTES_OK"));
    EXPECT_TRUE(fs::is_empty(app / "REPORTES_ERR"));
    EXPECT_TRUE(fs::is_empty(app / "REPORTES_REMUN"));
    EXPECT_FALSE(fs::exists(app / "ENVIOS" / "P40101_183E_032024_ON.ZIP"));
}

// The same tables in a writable folder and in a read-only one that also holds the clerk's own
// index file: the same declaration, and the read-only folder is left exactly as it was.
TEST_F(DriverArchivos, CarpetaDeEntradaDeSoloLectura) {
    Generar(entrada.path());
    ASSERT_TRUE(Correr(ui)) << (ui.mensajes.empty() ? "" : ui.mensajes.back().texto);
    const fs::path dj = app / "REPORTES_OK" / "P40101_NV183E_0324_ON.DJ";
    const std::string escribible = ReadFile(dj);
    fs::remove(dj);

    TempDir otra;
    Generar(otra.path());
    WriteFile(otra / "SALARIO.MDX", std::string("\x02\x00\x01 indice del empleado\x00", 25));
    WriteFile(otra / "AFILIADO.MDX", "otro indice");
    const auto antes = Contenido(otra.path());
    Carpeta(otra.path());
    RecordingInteraccion mensajes;
    {
        SoloLectura bloqueo(otra.path());
        if (!bloqueo.Ok()) GTEST_SKIP() << "the folder cannot be made read-only here";
        ASSERT_TRUE(Correr(mensajes))
            << (mensajes.mensajes.empty() ? "" : mensajes.mensajes.back().texto);
    }
    EXPECT_EQ(ReadFile(dj), escribible);
    EXPECT_EQ(Contenido(otra.path()), antes);
}

}  // namespace
}  // namespace torv
