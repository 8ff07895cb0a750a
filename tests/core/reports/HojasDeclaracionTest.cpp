// The declaration sheets: a generated declaration of several hundred agents laid out on the
// summary sheets (checked against the values of its .DJ), the analytic page breaks, the
// adjustment files and the refusals of a report that cannot be shown.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <regex>

#include "base/CodificacionLineas.h"
#include "declaration/GeneraDecJurada.h"
#include "declaration/ImporteEnLetras.h"
#include "gen/Generador.h"
#include "reports/HojasDeclaracion.h"
#include "shell/Companion.h"
#include "support/Fakes.h"

namespace torv {
namespace {

using test::TempDir;

// "#,###,##0" and "###,###,##0.00" of es_AR, written here from whole units and cents.
std::string Miles(std::int64_t n) {
    // Each digit of the absolute value is copied, with a dot before every group of three counted
    // from the right. For "1234567" (size 7) dots go before i=1 and i=4, giving "1.234.567". The
    // sign is added back afterwards.
    const std::string d = std::to_string(std::llabs(n));
    std::string out;
    for (std::size_t i = 0; i < d.size(); ++i) {
        if (i > 0 && (d.size() - i) % 3 == 0) out += '.';
        out += d[i];
    }
    return (n < 0 ? "-" : "") + out;
}
std::string Pesos(std::int64_t centavos) {
    // The cents part is padded to two digits. -12345 gives c=45 and Miles(123), so "-123,45". 705
    // gives "7,05".
    const std::int64_t c = std::llabs(centavos) % 100;
    return (centavos < 0 ? "-" : "") + Miles(std::llabs(centavos) / 100) + "," +
           (c < 10 ? "0" : "") + std::to_string(c);
}

// Turns cents into the double that ImporteEnLetras and EXPECT_DOUBLE_EQ compare against.
double Decimal(std::int64_t centavos) {
    return static_cast<double>(centavos) / 100.0;
}

std::int64_t Centavos(std::string texto) {
    // The comma becomes a dot so std::stod reads the es_AR decimal. llround of the product keeps
    // "12,35" at 1235 even when 12.35*100 comes out just below it. Non-numeric text makes stod
    // throw, which fails the test.
    for (char& c : texto) c = c == ',' ? '.' : c;
    return std::llround(std::stod(texto) * 100);
}

std::string Texto(const HojaDeclaracion& hoja, const std::string& campo) {
    const ItemHoja* item = hoja.Campo(campo);
    // A missing field yields a marker that names it, so the EXPECT_EQ fails with a readable
    // message instead of dereferencing null.
    return item ? item->texto : "<sin campo " + campo + ">";
}

std::vector<std::string> Separar(const std::string& linea) {
    std::vector<std::string> c;
    std::size_t inicio = 0;
    // Splits on ';' and keeps empty fields: "a;;b" gives {"a","","b"}. A trailing ';' adds a final
    // empty field, and a line without ';' comes back as one element.
    for (std::size_t fin; (fin = linea.find(';', inicio)) != std::string::npos; inicio = fin + 1) {
        c.push_back(linea.substr(inicio, fin - inicio));
    }
    c.push_back(linea.substr(inicio));
    return c;
}

// A generated input folder run through the whole driver: the path of its .DJ.
std::filesystem::path Generar(const TempDir& app, std::int64_t agentes) {
    TempDir entrada;
    std::string error;
    // EXPECT rather than ASSERT, because gtest's ASSERT cannot be used in a function that returns
    // a value.
    EXPECT_TRUE(InstalarCompanion(app.path(), error)) << error;
    gen::Opciones o;
    o.agentes = agentes;
    // For 400 agents this asks for 400*7+11 = 2811 lines.
    o.lineas = agentes * 7 + 11;
    o.semilla = 23;
    gen::GenerarCarpeta(entrada.path(), o, gen::Formato::Dbf);
    test::FakeFormulario form;
    gen::LlenarFormulario(o, entrada.path(), form);
    // The later check that the health sheet's employer total is above zero depends on this flag
    // being "S".
    form.iomasino = "S";
    test::RecordingInteraccion ui;
    GeneraDecJurada driver(app.path(), ui);
    // The order matters: form controls first, then the employer code check, then verification and
    // generation. Ok() is read only after generation has run.
    driver.FormularioControles(form);
    EXPECT_TRUE(driver.CodigoEmpOK());
    driver.Verif_y_GenDDJJ();
    EXPECT_TRUE(driver.Ok());
    return app / "REPORTES_OK" / driver.NombreReporte();
}

// Running totals for one block, amounts in cents. usado tells a block that received no code apart
// from one whose sums are zero; an unused block is expected to show blank totals rather than "0".
struct Suma {
    std::int64_t cantidad = 0, nominal = 0, personal = 0, patronal = 0;
    bool usado = false;
};

// Checks one summary sheet against the decoded totals block `lineas` (up to its closing line).
void ComprobarResumen(const HojaDeclaracion& hoja, const std::vector<std::string>& lineas) {
    // A line's code is counted under the letter whose list holds it. No code appears in two lists,
    // so each line reaches the grand total at most once. Codes in no list are neither checked nor
    // summed.
    const std::map<char, std::vector<int>> bloques = {{'P', {1, 2, 3, 4, 5, 10, 11, 12, 19}},
                                                      {'C', {13, 14, 15, 16, 17, 22, 23, 24, 31}},
                                                      {'M', {6, 7, 8, 9}}};
    std::map<char, Suma> sumas;
    Suma d;
    for (const std::string& linea : lineas) {
        const auto c = Separar(linea);
        // The closing line carries the two agent counts of the block. It is compared directly and
        // kept out of the sums.
        if (c[0] == "FIN DECTOTAL") {
            EXPECT_EQ(Texto(hoja, "TOTAGGND"), Miles(std::stoll(c[1])));
            EXPECT_EQ(Texto(hoja, "TOTAGAP"), Miles(std::stoll(c[2])));
            continue;
        }
        const int codigo = std::stoi(c[0]);
        for (const auto& [letra, codigos] : bloques) {
            if (std::find(codigos.begin(), codigos.end(), codigo) == codigos.end()) continue;
            // Field names carry the code in parentheses: code 13 gives "CANTAG(13)", "NOMINAL(13)"
            // and so on.
            const std::string n = "(" + c[0] + ")";
            EXPECT_EQ(Texto(hoja, "CANTAG" + n), Miles(std::stoll(c[1])));
            EXPECT_EQ(Texto(hoja, "NOMINAL" + n), Pesos(Centavos(c[2])));
            EXPECT_EQ(Texto(hoja, "APPER" + n), Pesos(Centavos(c[3])));
            EXPECT_EQ(Texto(hoja, "APPAT" + n), Pesos(Centavos(c[4])));
            // The same line is added both to its block's sum and to the grand total d.
            for (Suma* s : {&sumas[letra], &d}) {
                s->cantidad += std::stoll(c[1]);
                s->nominal += Centavos(c[2]);
                s->personal += Centavos(c[3]);
                s->patronal += Centavos(c[4]);
                s->usado = true;
            }
        }
    }
    for (const auto& [letra, codigos] : bloques) {
        // operator[] creates a default Suma for a letter that never matched, so its usado is false
        // and blanks are expected.
        const Suma& s = sumas[letra];
        const std::string l(1, letra);
        SCOPED_TRACE("bloque " + l);
        EXPECT_EQ(Texto(hoja, "TOTAG" + l), s.usado ? Miles(s.cantidad) : "");
        EXPECT_EQ(Texto(hoja, "TOTNOM" + l), s.usado ? Pesos(s.nominal) : "");
        EXPECT_EQ(Texto(hoja, "TOTAPPER" + l), s.usado ? Pesos(s.personal) : "");
        EXPECT_EQ(Texto(hoja, "TOTAPPAT" + l), s.usado ? Pesos(s.patronal) : "");
    }
    EXPECT_EQ(Texto(hoja, "TOTAGGEP"), Miles(d.cantidad));
    EXPECT_EQ(Texto(hoja, "TOTNOMG"), Pesos(d.nominal));
    EXPECT_EQ(Texto(hoja, "TOTAPPERG"), Pesos(d.personal));
    EXPECT_EQ(Texto(hoja, "TOTAPPATG"), Pesos(d.patronal));
    // The adjustment is expected to be zero, so the adjusted totals must equal the plain ones.
    EXPECT_EQ(Texto(hoja, "AJUSTEAPPATGR"), "0,00");
    EXPECT_EQ(Texto(hoja, "TOTAPPERGR"), Pesos(d.personal));
    EXPECT_EQ(Texto(hoja, "TOTAPPATGR"), Pesos(d.patronal));
    EXPECT_EQ(Texto(hoja, "TOTGAPEAPA"), Pesos(d.personal + d.patronal));
    EXPECT_EQ(Texto(hoja, "APLETRAS"), ImporteEnLetras(Decimal(d.personal), 2));
    EXPECT_EQ(Texto(hoja, "CPLETRAS"), ImporteEnLetras(Decimal(d.patronal), 2));
    EXPECT_EQ(Texto(hoja, "TLPESOS"), ImporteEnLetras(Decimal(d.personal + d.patronal), 2));
    EXPECT_DOUBLE_EQ(hoja.total_patronal, Decimal(d.patronal));
}

TEST(HojasDeclaracion, GeneratedDeclarationFillsTheSummarySheetsFromItsTotals) {
    TempDir app;
    const auto dj = Generar(app, 400);
    std::vector<std::string> lineas;
    {
        const std::string bytes = test::ReadFile(dj);
        std::size_t inicio = 0;
        // Lines are cut at CR LF, and a final segment without CR LF is dropped. Each line is
        // decoded before it is compared.
        for (std::size_t fin; (fin = bytes.find("\r\n", inicio)) != std::string::npos;
             inicio = fin + 2) {
            lineas.push_back(DecodificarTexto(bytes.substr(inicio, fin - inicio)));
        }
    }
    ASSERT_GT(lineas.size(), 10u);
    // The first two lines are skipped. Then come the health block, up to and including its FIN
    // DECTOTAL line, and the prevision block; everything left over becomes the rubros.
    std::size_t i = 2;
    std::vector<std::string> salud, prevision;
    while (!lineas[i].starts_with("FIN DECTOTAL")) salud.push_back(lineas[i++]);
    salud.push_back(lineas[i++]);
    while (!lineas[i].starts_with("FIN DECTOTAL")) prevision.push_back(lineas[i++]);
    prevision.push_back(lineas[i++]);
    const std::vector<std::string> rubros(lineas.begin() + static_cast<std::ptrdiff_t>(i),
                                          lineas.end());

    Aviso aviso;
    const auto hojas = HojasDeclaracion::Leer(dj, Regional::Argentina(), "Calle 1", aviso);
    ASSERT_TRUE(hojas.has_value()) << aviso.texto;
    EXPECT_TRUE(hojas->Avisos().empty());
    const auto& h = hojas->Hojas();
    // Sheets 0 and 1 are the summaries; every sheet from index 2 on is analytic.
    ASSERT_GE(h.size(), 3u);
    EXPECT_EQ(h[0].formulario, "frmDJ1I");
    EXPECT_EQ(h[1].formulario, "frmDJ1P");
    {
        SCOPED_TRACE("hoja 1");
        ComprobarResumen(h[0], salud);
    }
    {
        SCOPED_TRACE("hoja 2");
        ComprobarResumen(h[1], prevision);
    }
    // Health contributions were asked for: the health sheet's employer total is not zero.
    EXPECT_GT(h[0].total_patronal, 0);

    // The rubro lines fill the analytic sheets in order: the concepts as they are, counts and
    // amounts formatted, and the words line across the row.
    std::vector<std::string> conceptos, importes;
    std::string palabras;
    for (std::size_t k = 2; k < h.size(); ++k) {
        EXPECT_EQ(h[k].formulario, "frmDJ2");
        for (const ItemHoja& item : h[k].items) {
            if (item.campo.starts_with("CONCEPTO(")) conceptos.push_back(item.texto);
            if (item.campo.starts_with("IMPORTE(")) importes.push_back(item.texto);
            // The words line is recognised by its prefix; if several are found, the last one is
            // kept. Its width above 400 shows that it spans the row.
            if (item.texto.starts_with("Son Pesos : ")) {
                palabras = item.texto;
                EXPECT_GT(item.ancho, 400);
            }
        }
    }
    std::vector<std::string> esperados_conceptos, esperados_importes;
    for (const std::string& r : rubros) {
        const auto c = Separar(r);
        // A concept is expected only when the first field is neither empty nor a single space.
        if (!c[0].empty() && c[0] != " ") esperados_conceptos.push_back(c[0]);
        // Numeric amounts are reformatted, so "1234,5" becomes 123450 cents and then "1.234,50".
        // Any other text is expected verbatim, and the words line is excluded.
        if (c.size() > 3 && c[3] != " " && !r.starts_with("Son Pesos")) {
            const bool numero = std::regex_match(c[3], std::regex("-?[0-9]+(,[0-9]+)?"));
            esperados_importes.push_back(numero ? Pesos(Centavos(c[3])) : c[3]);
        }
    }
    EXPECT_EQ(conceptos, esperados_conceptos);
    EXPECT_EQ(importes, esperados_importes);
    // The grand total is the fourth field of the line eleven from the end of the rubros; at()
    // throws if that line is shorter.
    const std::string total_general = Separar(rubros[rubros.size() - 11]).at(3);
    EXPECT_EQ(palabras, "Son Pesos : " + ImporteEnLetras(Decimal(Centavos(total_general)), 2));
}

}  // namespace
}  // namespace torv
