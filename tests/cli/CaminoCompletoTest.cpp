// The whole road from the command line on a generated folder: verificar to the package, the
// declaration report against its expected lines, the package read by 7-Zip and libzip, the
// declaration files added with the version mark, and the same declaration from text files.

#include <gtest/gtest.h>
#include <zip.h>

#include <regex>
#include <sstream>

#include "base/CodificacionLineas.h"
#include "base/Settings.h"
#include "declaration/Paquete.h"
#include "gen/Generador.h"
#include "shell/Empleador.h"
#include "support/Fakes.h"

namespace torv {
namespace {

using test::RunCommand;
using test::ShellQuote;

// Splits on `fin` and drops one trailing carriage return from each piece, so CRLF and LF output
// compare equal. Empty lines between separators are kept, but nothing is returned after the final
// separator.
std::vector<std::string> Lineas(const std::string& texto, char fin = '\n') {
    std::vector<std::string> out;
    std::istringstream in(texto);
    std::string linea;
    while (std::getline(in, linea, fin)) {
        if (!linea.empty() && linea.back() == '\r') linea.pop_back();
        out.push_back(linea);
    }
    return out;
}

// Fixture: installs the application in dir/APP, blanks fecha_url in TORV.INI, and writes an
// employer made from generator options. The options are 12 agents, 12 * 6 + 5 = 77 lines and seed
// 3, and the tests reuse them for their input folders.
class Camino : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(Cli("instalar").exit_code, 0);
        test::WriteFile(app() / "TORV.INI", "[internet]\nfecha_url =\n");
        opciones.agentes = 12;
        opciones.lineas = 12 * 6 + 5;
        opciones.semilla = 3;
        GrabarEmpleador(app(), gen::EmpleadorDe(opciones));
    }

    std::filesystem::path app() const { return dir / "APP"; }

    test::CommandResult Cli(const std::string& orden) {
        return RunCommand(ShellQuote(TORV_CLI_PATH) + " --app " + ShellQuote(app().string()) + " " +
                          orden + " 2>&1");
    }

    // Runs verificar on `carpeta`; returns the produced paths by extension.
    std::map<std::string, std::filesystem::path> Verificar(const std::filesystem::path& carpeta) {
        // The declaration numbers and server date are fixed on the command line, so the outputs of
        // every run can be compared with the stored files.
        const auto r = Cli("verificar --carpeta " + ShellQuote(carpeta.string()) +
                           " --ndj 1 --ndjm 1 --fecha-servidor 05/12/2026");
        EXPECT_EQ(r.exit_code, 0) << r.output;
        std::map<std::string, std::filesystem::path> producidos;
        for (const auto& linea : Lineas(r.output)) {
            // Only lines starting with '/' are taken as produced paths. Each is keyed by its
            // extension, so a later path with the same extension replaces an earlier one.
            if (linea.empty() || linea.front() != '/') continue;
            const std::filesystem::path p = linea;
            producidos[p.extension().string()] = p;
        }
        return producidos;
    }

    // The decoded report with the process date and the verifier of its title line blanked.
    static std::vector<std::string> Declaracion(const std::filesystem::path& dj) {
        std::vector<std::string> out;
        for (const auto& codificada : Lineas(test::ReadFile(dj))) {
            out.push_back(DecodificarTexto(codificada));
        }
        if (!out.empty()) {
            // The process date and time and the four-digit field of the title line are replaced so
            // the line can match the expected file. For example, ';05/12/2026 10:11:12;4821;'
            // becomes ';F;V;'.
            out[0] = std::regex_replace(
                out[0], std::regex(";[0-9]{2}/[0-9]{2}/[0-9]{4} [0-9:]{8};[0-9]{4};"), ";F;V;");
        }
        return out;
    }

    test::TempDir dir;
    gen::Opciones opciones;
};

TEST_F(Camino, DeLasTablasAlPaqueteConSuMarca) {
    const auto entrada = dir / "ENTRADA";
    gen::GenerarCarpeta(entrada, opciones, gen::Formato::Dbf);
    auto producidos = Verificar(entrada);
    // verificar must produce exactly three files, the .DJ report, the .ZIP package and the .XLS
    // workbook, and leave REPORTES_ERR empty.
    ASSERT_EQ(producidos.size(), 3u);
    const auto dj = producidos[".DJ"];
    const auto zip = producidos[".ZIP"];
    EXPECT_TRUE(std::filesystem::is_regular_file(producidos[".XLS"]));
    EXPECT_TRUE(std::filesystem::is_empty(app() / "REPORTES_ERR"));

    const auto esperado =
        Lineas(test::ReadFile(std::filesystem::path(TORV_SOURCE_DIR) / "tests/cli/data/camino.dj"));
    EXPECT_EQ(Declaracion(dj), esperado);

    // P40101_NV8135_0324_ON.DJ -> verifier 8135, package P40101_8135_032024_ON.ZIP.
    const std::string verificador = dj.filename().string().substr(9, 4);
    EXPECT_EQ(zip.filename().string(), "P40101_" + verificador + "_032024_ON.ZIP");
    // The archive key comes from the verifier and the installed settings. The same key must open
    // the package both before and after the version mark is added.
    const std::string clave = ClaveArchivo(verificador, Settings::Load(app()));

    auto lista = RunCommand("7z l -slt " + ShellQuote(zip.string()));
    ASSERT_EQ(lista.exit_code, 0) << lista.output;
    for (const char* m : {"DEMFINAL.DBF", "AFIFINAL.DBF", "REVFINAL.DBF", "SALFINAL.DBF"}) {
        EXPECT_NE(lista.output.find(std::string("Path = ") + m + "\n"), std::string::npos) << m;
    }
    // The listing must show AES-256 and a wrong password must fail 7-Zip's test, which shows the
    // members are encrypted.
    EXPECT_NE(lista.output.find("AES-256"), std::string::npos);
    EXPECT_EQ(RunCommand("7z t -p" + clave + " " + ShellQuote(zip.string())).exit_code, 0);
    EXPECT_NE(RunCommand("7z t -pWRONG123 " + ShellQuote(zip.string())).exit_code, 0);

    const auto adicion = Cli("adicionar-zip " + ShellQuote(dj.string()));
    ASSERT_EQ(adicion.exit_code, 0) << adicion.output;
    const std::string bytes = test::ReadFile(zip);
    // The version mark is the last 33 bytes of the file. 7-Zip must still accept the archive with
    // those bytes present.
    ASSERT_GT(bytes.size(), 33u);
    EXPECT_EQ(bytes.substr(bytes.size() - 33), MarcaVersion(Settings::Load(app())));
    EXPECT_EQ(RunCommand("7z t -p" + clave + " " + ShellQuote(zip.string())).exit_code, 0);

    int error = 0;
    // ZIP_CHECKCONS makes libzip run its consistency checks, so a second reader must also accept
    // the marked file. The 8 entries are the four tables plus the .DJ, .DJ1, .DJ2 and .XLS of the
    // declaration.
    zip_t* archivo = zip_open(zip.string().c_str(), ZIP_CHECKCONS | ZIP_RDONLY, &error);
    ASSERT_NE(archivo, nullptr) << "libzip error " << error;
    EXPECT_EQ(zip_get_num_entries(archivo, 0), 8);
    const std::string base = dj.stem().string();
    for (const std::string& m : {base + ".DJ", base + ".DJ1", base + ".DJ2", base + ".XLS"}) {
        EXPECT_GE(zip_name_locate(archivo, m.c_str(), 0), 0) << m;
    }
    // zip_discard closes the handle without writing, since the archive was only read.
    zip_discard(archivo);

    const auto mostrar = Cli("mostrar " + ShellQuote(zip.string()));
    EXPECT_NE(mostrar.output.find("MARCA DE VERSION: SI"), std::string::npos) << mostrar.output;
}

// The same generated data as DBF tables and as text files must give identical reports. The text
// files are first imported into TABLAS_TRANSFER, and the dates and verifiers are blanked before
// comparing.
TEST_F(Camino, LosArchivosDeTextoDanLaMismaDeclaracion) {
    const auto tablas = dir / "TABLAS";
    const auto textos = dir / "TEXTOS";
    gen::GenerarCarpeta(tablas, opciones, gen::Formato::Dbf);
    gen::GenerarCarpeta(textos, opciones, gen::Formato::Texto);
    const auto desde_tablas = Declaracion(Verificar(tablas)[".DJ"]);

    const auto importacion = Cli("importar-txt --carpeta " + ShellQuote(textos.string()) + " --si");
    ASSERT_EQ(importacion.exit_code, 0) << importacion.output;
    const auto desde_textos = Declaracion(Verificar(app() / "TABLAS_TRANSFER")[".DJ"]);
    ASSERT_FALSE(desde_textos.empty());
    EXPECT_EQ(desde_textos, desde_tablas);
}

TEST_F(Camino, FallasEnCadaTablaDanElReporteEsperado) {
    const auto entrada = dir / "ENTRADA";
    // A smaller folder of 4 agents and 24 lines with a field fault in each table plus a bad CUIL
    // check digit. verificar must then exit 1 and write an error report under REPORTES_ERR.
    opciones.agentes = 4;
    opciones.lineas = 24;
    opciones.semilla = 1;
    opciones.fallas = {gen::Falla::CampoDatosemp, gen::Falla::CampoAfiliado,
                       gen::Falla::CampoRevista, gen::Falla::CampoSalario, gen::Falla::DigitoCuil};
    gen::GenerarCarpeta(entrada, opciones, gen::Formato::Dbf);
    const auto r = Cli("verificar --carpeta " + ShellQuote(entrada.string()) +
                       " --ndj 1 --ndjm 1 --fecha-servidor 05/12/2026");
    EXPECT_EQ(r.exit_code, 1) << r.output;
    const auto reporte = app() / "REPORTES_ERR" / "P40101_000101_0324_ON.ERR";
    EXPECT_NE(r.output.find(reporte.string() + "\n"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("SE HAN HALLADO ERRORES.\nVER REPORTE CORRESPONDIENTE :\n"
                            "'P40101_000101_0324_ON.ERR'\nEN REPORTE DE ERRORES"),
              std::string::npos)
        << r.output;

    // Every record is 86 bytes; the sixth holds the process date and time.
    const std::string bytes = test::ReadFile(reporte);
    // The report is a run of fixed 86-byte records. The sixth record, at offset 5 * 86 = 430,
    // holds the date and is checked by pattern. It is then cut out so the rest can be compared
    // byte for byte with the stored file.
    ASSERT_EQ(bytes.size() % 86, 0u);
    const std::string fecha = bytes.substr(5 * 86, 86);
    EXPECT_TRUE(std::regex_match(
        fecha, std::regex("Fecha y Hora de Preceso :          [0-9]{2}/[0-9]{2}/[0-9]{4} "
                          "[0-9]{2}:[0-9]{2}:[0-9]{2} +1000\r\n")))
        << fecha;
    const std::string sin_fecha = bytes.substr(0, 5 * 86) + bytes.substr(6 * 86);
    EXPECT_EQ(sin_fecha, test::ReadFile(std::filesystem::path(TORV_SOURCE_DIR) /
                                        "tests/cli/data/fallas_sin_fecha.err"));
}

}  // namespace
}  // namespace torv
