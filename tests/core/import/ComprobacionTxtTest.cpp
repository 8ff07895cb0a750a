// The width check of the text import and its report.
#include <gtest/gtest.h>

#include "TextoPrueba.h"
#include "base/Text.h"
#include "import/Colec_VTXT.h"
#include "support/Fakes.h"
#include "support/RelojFijo.h"

namespace torv {
namespace {

namespace fs = std::filesystem;
using test::ArchivoTexto;
using test::LineaTexto;

// The 48-character rule printed under the report title and around each file's block.
const std::string kTildes(48, '~');

// One report line as written: 80 characters, the style code, CR LF.
std::string L(const std::string& texto) {
    // Every expected report below is built from L, so the comparisons are byte-exact against the
    // file the check writes.
    return PadRight(texto, 80) + "1000\r\n";
}

// For example, Cabecera("SALARIO.TXT", 106) gives the line "SALARIO.TXT (106 Posiciones)" followed
// by the tilde rule.
std::string Cabecera(const std::string& archivo, int longitud) {
    return L(archivo + " (" + std::to_string(longitud) + " Posiciones)") + L(kTildes);
}
// Closes each file's block, faulty or not, with the rule and a blank line.
std::string Cierre() {
    return L(kTildes) + L("");
}
// The two lines the report gives for a file with no content.
std::string SinRegistros() {
    return L("NO TIENE REGISTROS o NO SE HALLARON LOS CARATERES") +
           L("RETORNO DE CARRO(13) Y SALTO DE LINEA(10)");
}
// Wraps the per-file blocks between the title and the two advice lines, so Reporte("") is a report
// with no file blocks.
std::string Reporte(const std::string& cuerpo) {
    return L("            ERRORES EN ARCHIVOS TXT") + L(kTildes) + cuerpo +
           L("VERIFIQUE EL ANCHO DE LOS ARCHIVOS.") +
           L("PUEDEN HABER INSERTOS CARACTERES NULOS QUE ALTERAN EL ANCHO DEL MISMO");
}

// Each test starts from valid AFILIADO (2 lines), REVISTA (1) and SALARIO (4) built from their
// layouts, then alters just the file it is about.
class ComprobacionTxt : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(entrada);
        form.directorio = entrada.string() + "/";
        Escribir("AFILIADO.TXT", {Afiliado(), Afiliado()});
        Escribir("REVISTA.TXT", {Revista()});
        Escribir("SALARIO.TXT", {Salario(), Salario(), Salario(), Salario()});
    }

    // Lines are built from the layout with only the named fields given: CODEMP, plus CUIL for
    // AFILIADO.
    static std::string Afiliado() {
        return LineaTexto(LayoutAfiliado(), {{"CODEMP", "P40101"}, {"CUIL", "20123456786"}});
    }
    static std::string Revista() { return LineaTexto(LayoutRevista(), {{"CODEMP", "P40101"}}); }
    static std::string Salario() { return LineaTexto(LayoutSalario(), {{"CODEMP", "P40101"}}); }

    void Escribir(const std::string& nombre, const std::vector<std::string>& lineas) {
        test::WriteFile(entrada / nombre, ArchivoTexto(lineas));
    }

    // Runs the check on the selection; returns ComprobacionOk.
    bool Comprobar(const std::string& seleccion) {
        colec.Formulario(form);
        colec.Seleccionados(seleccion);
        // The fixed clock must be alive while ComprobarArchivosTXT runs. It fixes the report name
        // read by ReporteEscrito: two-digit year, month, day, hour and minute.
        const test::RelojFijo reloj(FechaHora{2024, 3, 15, 10, 45, 0});
        colec.ComprobarArchivosTXT();
        return colec.ComprobacionOk();
    }

    // Only meaningful after Comprobar, because the name comes from the fixed clock set there.
    std::string ReporteEscrito() const {
        return test::ReadFile(app.path() / "REPORTES_ERR" / "TXTERR_2403151045.ERR");
    }

    test::TempDir app;
    fs::path entrada = app.path() / "entrada";
    test::FakeFormulario form;
    test::RecordingInteraccion ui;
    // Declared after ui because it is built from ui, and members are initialised in declaration
    // order.
    Colec_VTXT colec{app.path(), ui};
};

// The three files the check requires, separated by CR with no trailing CR.
const char* const kTres = "AFILIADO.TXT\rREVISTA.TXT\rSALARIO.TXT";

// Converters follow the selection order DATOSEMP, AFILIADO, REVISTA, SALARIO, hence the line
// counts 1, 2, 2, 4. A clean run writes no report and creates no REPORTES_ERR folder.
TEST_F(ComprobacionTxt, ArchivosSanosPasanSinReporte) {
    Escribir("DATOSEMP.TXT", {LineaTexto(LayoutDatosemp(), {{"CODEMP", "P40101"}})});
    // The last line may lack its line end.
    test::WriteFile(entrada / "REVISTA.TXT", Revista() + "\r\n" + Revista());
    EXPECT_TRUE(Comprobar(std::string("DATOSEMP.TXT\r") + kTres));
    EXPECT_TRUE(ui.mensajes.empty());
    EXPECT_TRUE(colec.Reporte().empty());
    ASSERT_EQ(colec.Convertidores().size(), 4u);
    const std::int64_t esperadas[] = {1, 2, 2, 4};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(colec.Convertidores()[i]->CantidadLineas, esperadas[i]);
    }
    EXPECT_EQ(form.leyendas.back(), "VERIFICANDO SALARIO.TXT. ESPERE ...");
    EXPECT_EQ(form.cuentarg, "4");
    EXPECT_FALSE(fs::exists(app.path() / "REPORTES_ERR"));
}

// SALARIO's third line is cut to 105 characters against a width of 106. The report still lists a
// block for every selected file, the user is shown that report once, and no TABLAS_TRANSFER is
// created.
TEST_F(ComprobacionTxt, TerceraLineaCortaSeInformaYNadaSeConvierte) {
    Escribir("SALARIO.TXT", {Salario(), Salario(), Salario().substr(0, 105), Salario()});
    EXPECT_FALSE(Comprobar(kTres));
    ASSERT_EQ(ui.mensajes.size(), 1u);
    EXPECT_EQ(ui.mensajes[0].texto,
              "SE HAN HALLADO ERRORES DE ANCHO DE LINEA EN ALGUNOS ARCHIVOS\rDETALLADOS EN "
              "TXTERR_2403151045.ERR EN 'REPORTES DE ERRORES'");
    EXPECT_EQ(ui.mensajes[0].titulo, " ERROR");
    EXPECT_EQ(ui.mensajes[0].icono, Icono::Critico);
    EXPECT_EQ(
        ReporteEscrito(),
        Reporte(Cabecera("AFILIADO.TXT", 158) + Cierre() + Cabecera("REVISTA.TXT", 175) + Cierre() +
                Cabecera("SALARIO.TXT", 106) + L("LA LINEA 3 TIENE LONGITUD 105") + Cierre()));
    ASSERT_EQ(ui.archivos_vistos.size(), 1u);
    EXPECT_EQ(ui.archivos_vistos[0], app.path() / "REPORTES_ERR" / "TXTERR_2403151045.ERR");
    // Index 2 is SALARIO in kTres order; its count is reset to 0 because the file failed.
    EXPECT_EQ(colec.Convertidores()[2]->CantidadLineas, 0);
    EXPECT_FALSE(fs::exists(app.path() / "TABLAS_TRANSFER"));
}

// Faults of one file (REVISTA.TXT) and the report lines they give.
TEST_F(ComprobacionTxt, FallasDeAnchoDeUnArchivo) {
    const std::string r = Revista();
    std::string con_nulo = r;
    // Index 40 is reported as position 41, since report positions are 1-based.
    con_nulo[40] = '\0';
    const struct {
        const char* caso;
        std::string contenido;
        // Worked numbers: a NUL appended after the 175 characters is at position 176. In the last
        // case, 1048581 'x' plus the LF make the reported length 1048582. 3<<20 is reported in
        // full as 3145728.
        std::string lineas;
    } casos[] = {
        {"vacio", "", SinRegistros()},
        // Each line fault is reported for what it is, never as a length that may equal the
        // file's width.
        {"solo LF", r + "\n" + r + "\n",
         L("LA LINEA 1 TERMINA EN SALTO DE LINEA(10) SIN RETORNO DE CARRO(13)")},
        {"solo LF con el ancho justo", r + "\r\n" + r.substr(1) + "\n",
         L("LA LINEA 2 TERMINA EN SALTO DE LINEA(10) SIN RETORNO DE CARRO(13)")},
        {"nulo", r + "\r\n" + con_nulo + "\r\n",
         L("LA LINEA 2 TIENE UN CARACTER NULO EN LA POSICION 41")},
        {"nulo de mas", r + "\r\n" + r + '\0' + "\r\n",
         L("LA LINEA 2 TIENE UN CARACTER NULO EN LA POSICION 176")},
        {"CR suelto", r.substr(0, 100) + "\r" + r.substr(101) + "\r\n",
         L("LA LINEA 1 TIENE UN RETORNO DE CARRO(13) SUELTO EN LA POSICION 101")},
        {"CR suelto al final", r + "\r",
         L("LA LINEA 1 TIENE UN RETORNO DE CARRO(13) SUELTO EN LA POSICION 176")},
        {"linea vacia", r + "\r\n\r\n" + r + "\r\n", L("LA LINEA 2 TIENE LONGITUD 0")},
        {"larga", r + "x\r\n", L("LA LINEA 1 TIENE LONGITUD 176")},
        {"enorme sin fin de linea", std::string(3 << 20, 'x') + "\r\n",
         L("LA LINEA 1 TIENE LONGITUD 3145728")},
        {"enorme solo LF", r + "\r\n" + std::string((1 << 20) + 5, 'x') + "\n",
         L("LA LINEA 2 TIENE LONGITUD 1048582")},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        test::TempDir otra;
        // Shares the fixture's ui, so messages accumulate across cases; only the report content is
        // compared.
        Colec_VTXT colec_caso(otra.path(), ui);
        test::WriteFile(entrada / "REVISTA.TXT", c.contenido);
        colec_caso.Formulario(form);
        colec_caso.Seleccionados(kTres);
        colec_caso.ComprobarArchivosTXT();
        EXPECT_FALSE(colec_caso.ComprobacionOk());
        const std::string reporte = test::ReadFile(colec_caso.Reporte());
        EXPECT_EQ(reporte,
                  Reporte(Cabecera("AFILIADO.TXT", 158) + Cierre() + Cabecera("REVISTA.TXT", 175) +
                          c.lineas + Cierre() + Cabecera("SALARIO.TXT", 106) + Cierre()));
        EXPECT_EQ(colec_caso.Convertidores()[1]->CantidadLineas, 0);
        EXPECT_EQ(colec_caso.Convertidores()[2]->CantidadLineas, 4);
    }
}

// A missing file is told as missing, not as a file without lines.
TEST_F(ComprobacionTxt, ArchivoFaltanteSeInformaComoFaltante) {
    fs::remove(entrada / "AFILIADO.TXT");
    EXPECT_FALSE(Comprobar(kTres));
    EXPECT_EQ(ReporteEscrito(),
              Reporte(Cabecera("AFILIADO.TXT", 158) + L("NO SE PUDO LEER EL ARCHIVO: no existe") +
                      Cierre() + Cabecera("REVISTA.TXT", 175) + Cierre() +
                      Cabecera("SALARIO.TXT", 106) + Cierre()));
}

// REVISTA is not selected, so the check stops before reading: no progress text is shown, yet a
// report with no file blocks is still written.
TEST_F(ComprobacionTxt, SeleccionIncompletaSeRechazaSinLeer) {
    EXPECT_FALSE(Comprobar("AFILIADO.TXT\rSALARIO.TXT\rOTRO.TXT"));
    ASSERT_EQ(ui.mensajes.size(), 2u);
    EXPECT_EQ(ui.mensajes[0].texto, "SE DEBERAN SELECCIONAR AL MENOS AFILIADO, REVISTA y SALARIO");
    EXPECT_EQ(ui.mensajes[0].titulo, " ERROR");
    EXPECT_EQ(ui.mensajes[0].icono, Icono::Critico);
    EXPECT_TRUE(form.leyendas.empty());
    // The report holds only its heading and closing lines.
    EXPECT_EQ(ReporteEscrito(), Reporte(""));
}

}  // namespace
}  // namespace torv
