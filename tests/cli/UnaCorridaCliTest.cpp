// torv-cli on one application folder: one order at a time, TORV.INI and file-system failures
// told in Spanish with the path, outside values kept out of paths, lower-case input names.

#include <sys/stat.h>

#include <cctype>

#include <gtest/gtest.h>

#include "gen/Generador.h"
#include "support/Fakes.h"

namespace torv {
namespace {

namespace fs = std::filesystem;
using test::RunCommand;
using test::ShellQuote;
using test::WriteFile;

// Each byte goes through unsigned char, so bytes above 127 never reach std::tolower as negative
// values.
std::string ToLower(std::string texto) {
    for (char& c : texto) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return texto;
}

// The fixture keeps an application folder at dir/app and an input folder at dir/entrada. Both
// disappear with dir at the end of each test.
class UnaCorridaCli : public ::testing::Test {
public:
    // Each test starts from an installed folder whose TORV.INI has a blank date address and mode
    // 0600, so no readability warning appears in the output being checked.
    void SetUp() override {
        ASSERT_EQ(Cli("instalar").exit_code, 0);
        WriteFile(app / "TORV.INI", "[internet]\r\nfecha_url=\r\n");
        fs::permissions(app / "TORV.INI", fs::perms::owner_read | fs::perms::owner_write,
                        fs::perm_options::replace);
    }
    // antes is shell text placed before the binary, used to run the order under another command or
    // after a background one.
    test::CommandResult Cli(const std::string& orden, const std::string& antes = "") {
        return RunCommand(antes + ShellQuote(TORV_CLI_PATH) + " --app " + ShellQuote(app.string()) +
                          " " + orden + " 2>&1");
    }
    // Writes generated DBF input into entrada and the matching employer into app, so orders that
    // need both get past those checks.
    void Generar() {
        gen::Opciones o;
        gen::GenerarCarpeta(entrada, o, gen::Formato::Dbf);
        torv::GrabarEmpleador(app, gen::EmpleadorDe(o));
    }
    test::TempDir dir;
    fs::path app = dir / "app";
    fs::path entrada = dir / "entrada";
};

TEST_F(UnaCorridaCli, ConLaCarpetaTomadaCadaOrdenQueEscribeSeRechazaAlInstante) {
    Generar();
    // flock on TORV.LCK takes the folder lock from outside. Every order that writes must then exit
    // 2 with the busy message rather than wait.
    const std::string tomada = "flock " + ShellQuote((app / "TORV.LCK").string()) + " ";
    const std::string rechazo = "OTRA ORDEN ESTA TRABAJANDO EN LA CARPETA '" + app.string() + "'.";
    const std::string ordenes[] = {
        "verificar --carpeta " + ShellQuote(entrada.string()) +
            " --ndj 1 --ndjm 1 --fecha-servidor 15/03/2024",
        "importar-txt --carpeta " + ShellQuote(entrada.string()),
        "exportar-salario --carpeta " + ShellQuote(entrada.string()),
        "adicionar-zip P40101_NV8135_0324_ON.DJ",
        "enviar P40101_8135_032024_ON.ZIP --si",
        "copiar P40101_8135_032024_ON.ZIP --destino " + ShellQuote(dir.path().string()),
        "instalar",
        "empleador --codigo P40101 --nombre N --domicilio D --localidad L --cp 1900 --cuit "
        "30123456781",
    };
    for (const auto& orden : ordenes) {
        SCOPED_TRACE(orden);
        // flock holds the lock in its own process while the order runs beside it.
        const auto r = RunCommand(tomada + ShellQuote(TORV_CLI_PATH) + " --app " +
                                  ShellQuote(app.string()) + " " + orden + " 2>&1");
        EXPECT_EQ(r.exit_code, 2) << r.output;
        EXPECT_NE(r.output.find(rechazo), std::string::npos) << r.output;
    }
    // None of the refused orders may leave anything in the working folders.
    for (const char* c : {"REPORTES_OK", "REPORTES_ERR", "ENVIOS", "PARA_SAP"}) {
        EXPECT_TRUE(fs::is_empty(app / c)) << c;
    }
    // Reading orders do not take the lock.
    const auto lee =
        Cli("mostrar " + ShellQuote((app / "AYUDA1522.HLP").string()),
            "flock -n " + ShellQuote((app / "TORV.LCK").string()) + " sleep 3 & sleep 0.5; ");
    EXPECT_EQ(lee.exit_code, 0) << lee.output;
}

TEST_F(UnaCorridaCli, TorvIniPrivadoLegibleAvisaCarpetaRechaza) {
    test::TempDir otro;
    // instalar into a folder that does not exist yet must create TORV.INI with mode 0600.
    const auto r = RunCommand(ShellQuote(TORV_CLI_PATH) + " --app " +
                              ShellQuote((otro / "nueva").string()) + " instalar 2>&1");
    ASSERT_EQ(r.exit_code, 0) << r.output;
    struct stat st {};
    ASSERT_EQ(::stat((otro / "nueva" / "TORV.INI").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    // Read access for others only produces a warning: the reading order still exits 0, and the
    // message names the file.
    fs::permissions(app / "TORV.INI", fs::perms::others_read, fs::perm_options::add);
    auto a = Cli("mostrar " + ShellQuote((app / "AYUDA1522.HLP").string()));
    EXPECT_EQ(a.exit_code, 0);
    EXPECT_NE(a.output.find("OTROS USUARIOS PUEDEN LEER '" + (app / "TORV.INI").string()),
              std::string::npos)
        << a.output;

    // A directory in place of TORV.INI refuses an order that uses the settings. In the CLI output,
    // the path and the reason are separated by a newline.
    fs::remove(app / "TORV.INI");
    fs::create_directory(app / "TORV.INI");
    a = Cli("enviar X.ZIP");
    EXPECT_EQ(a.exit_code, 2);
    EXPECT_NE(a.output.find("NO SE PUDO LEER '" + (app / "TORV.INI").string() +
                            "':\nno es un archivo común"),
              std::string::npos)
        << a.output;

    fs::remove(app / "TORV.INI");
    // A bare CR inside the usuario value is refused with a control-character message before enviar
    // does anything else.
    WriteFile(app / "TORV.INI", "[ftp]\nusuario = kor\rDELE X.ZIP\n");
    fs::permissions(app / "TORV.INI", fs::perms::owner_read | fs::perms::owner_write,
                    fs::perm_options::replace);
    a = Cli("enviar X.ZIP");
    EXPECT_EQ(a.exit_code, 2);
    EXPECT_NE(a.output.find("CARACTER DE CONTROL"), std::string::npos) << a.output;
}

TEST_F(UnaCorridaCli, FallasDeArchivoEnCastellanoSinAbortar) {
    Generar();
    // A working folder that is a file.
    fs::remove_all(app / "REPORTES_ERR");
    WriteFile(app / "REPORTES_ERR", "no soy una carpeta");
    auto r = Cli("verificar --carpeta " + ShellQuote(entrada.string()) +
                 " --ndj 1 --ndjm 1 --fecha-servidor 15/03/2024");
    EXPECT_TRUE(r.exit_code == 1 || r.exit_code == 2) << r.exit_code << r.output;
    EXPECT_NE(r.output.find("REPORTES_ERR"), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("terminate"), std::string::npos) << r.output;

    // An over-long input folder.
    r = Cli("exportar-salario --carpeta " + std::string(5000, 'x'));
    EXPECT_EQ(r.exit_code, 2) << r.output;
    EXPECT_NE(r.output.find("el nombre es demasiado largo"), std::string::npos) << r.output;
}

TEST_F(UnaCorridaCli, ValoresDeAfueraNoEntranEnRutas) {
    Generar();
    // --dvdor must be four digits, so ../x is refused before it can become part of any file name.
    auto r = Cli("verificar --carpeta " + ShellQuote(entrada.string()) +
                 " --ndj 1 --ndjm 1 --dvdor ../x --fecha-servidor 15/03/2024");
    EXPECT_EQ(r.exit_code, 2) << r.output;
    EXPECT_NE(r.output.find("--dvdor: EL Nº VERIFICADOR SON 4 DIGITOS"), std::string::npos);

    // An employer code holding ../ breaks the six-character limit. enviar refuses with the path of
    // EMPLEADOR.TXT in the message.
    WriteFile(app / "EMPLEADOR.TXT", "../../x;N;D;L;1900;30123456781\r\n");
    WriteFile(app / "ENVIOS" / "P40101_8135_032024_ON.ZIP", "PK");
    r = Cli("enviar P40101_8135_032024_ON.ZIP");
    EXPECT_EQ(r.exit_code, 2) << r.output;
    EXPECT_NE(r.output.find("LOS DATOS DEL EMPLEADOR EN '" + (app / "EMPLEADOR.TXT").string() +
                            "' NO SON VALIDOS:\nCODIGO DE EMPLEADOR : NO PUEDE TENER MAS DE 6 "
                            "CARACTERES"),
              std::string::npos)
        << r.output;
}

TEST_F(UnaCorridaCli, AdicionarZipSinPaqueteNoEscribeAjustes) {
    // Only the report exists, not the ZIP named after its code, number and period
    // (P40101_NV8135_0324_ON.DJ gives P40101_8135_032024_ON.ZIP). adicionar-zip must refuse before
    // writing any .DJ1 or .DJ2.
    WriteFile(app / "REPORTES_OK" / "P40101_NV8135_0324_ON.DJ", "085080083086");
    const auto r = Cli("adicionar-zip P40101_NV8135_0324_ON.DJ");
    EXPECT_EQ(r.exit_code, 2);
    EXPECT_NE(r.output.find("NO SE HA ENCONTRADO P40101_8135_032024_ON.ZIP"), std::string::npos);
    EXPECT_FALSE(fs::exists(app / "REPORTES_OK" / "P40101_NV8135_0324_ON.DJ1"));
    EXPECT_FALSE(fs::exists(app / "REPORTES_OK" / "P40101_NV8135_0324_ON.DJ2"));
}

TEST_F(UnaCorridaCli, NombresEnMinusculas) {
    Generar();
    // With the input renamed to lower case, the table must still be found and the export must
    // succeed.
    fs::rename(entrada / "SALARIO.DBF", entrada / "salario.dbf");
    auto r = Cli("exportar-salario --carpeta " + ShellQuote(entrada.string()));
    EXPECT_EQ(r.output.find("NO SE ENCONTRO SALARIO.DBF"), std::string::npos) << r.output;
    EXPECT_EQ(r.exit_code, 0) << r.output;
}

TEST_F(UnaCorridaCli, ImportacionDeTextosEnMinusculasYUnoQueFalta) {
    gen::Opciones o;
    gen::GenerarCarpeta(entrada, o, gen::Formato::Texto);
    // All four text inputs are renamed to lower case, and the import must still find them and
    // write SALARIO.DBF.
    for (const char* t : {"DATOSEMP", "AFILIADO", "REVISTA", "SALARIO"}) {
        fs::rename(entrada / (std::string(t) + ".TXT"), entrada / (ToLower(t) + ".txt"));
    }
    auto r = Cli("importar-txt --carpeta " + ShellQuote(entrada.string()) + " --si");
    EXPECT_EQ(r.exit_code, 0) << r.output;
    EXPECT_TRUE(fs::exists(app / "TABLAS_TRANSFER" / "SALARIO.DBF")) << r.output;

    fs::remove(entrada / "salario.txt");
    // SALARIO.TXT is listed in --archivos but no longer exists, so the import ends with exit 1 and
    // prints the path of its report.
    r = Cli("importar-txt --carpeta " + ShellQuote(entrada.string()) +
            " --archivos DATOSEMP.TXT,AFILIADO.TXT,REVISTA.TXT,SALARIO.TXT --si");
    EXPECT_EQ(r.exit_code, 1) << r.output;
    // The report path is the last output line. rfind starting at size()-2 skips the final newline
    // to find the start of that line, and the newline is cut off before the file is read.
    const std::string reporte = r.output.substr(r.output.rfind('\n', r.output.size() - 2) + 1);
    const std::string texto = test::ReadFile(reporte.substr(0, reporte.size() - 1));
    EXPECT_NE(texto.find("NO SE PUDO LEER EL ARCHIVO: no existe"), std::string::npos) << texto;
    // The absent file must be reported as unreadable, not as a table with no records.
    EXPECT_EQ(texto.find("NO TIENE REGISTROS"), std::string::npos) << texto;
}

}  // namespace
}  // namespace torv
