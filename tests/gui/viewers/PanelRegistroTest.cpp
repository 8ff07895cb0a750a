// The record panel of the report viewer over a real error report: a folder generated with one
// field fault in each input table, verified by torv-cli; a double click on each table's finding
// shows that record, field by field as python3-dbfread reads it.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <filesystem>
#include <map>
#include <sstream>

#include "Ventanas.h"
#include "gen/Generador.h"
#include "gui/viewers/LineaVisor.h"
#include "gui/viewers/PanelRegistro.h"
#include "gui/viewers/VISOR.h"
#include "shell/Empleador.h"
#include "support/Fakes.h"

namespace torv {
namespace {

namespace fs = std::filesystem;
using gui::LineaVisor;
using gui::PanelRegistro;
using gui::VISOR;

// Record `numero` (from 1, records marked deleted skipped) of `tabla` as dbfread reads it: one
// "NAME=value" line per field, the raw text decoded from Windows-1252, blanks at both ends removed.
std::map<std::string, std::string> RegistroDbfread(const fs::path& tabla, std::int64_t numero) {
    // Each record is read raw and decoded from cp1252, with blanks and NUL bytes stripped from
    // both ends. Values are written back as UTF-8 bytes, so non-ASCII text reaches the std::string
    // unchanged.
    const std::string programa =
        "import sys\n"
        "from dbfread import DBF\n"
        "t = DBF(sys.argv[1], raw=True, encoding='cp1252')\n"
        "r = list(t)[int(sys.argv[2]) - 1]\n"
        "for k, v in r.items():\n"
        "    v = v.decode('cp1252').strip(' \\x00')\n"
        "    sys.stdout.buffer.write((k + '=' + v + '\\n').encode())\n";
    // Both the program and the path are shell-quoted, because the program holds newlines and
    // quotes.
    const auto r =
        test::RunCommand(std::string(TORV_PYTHON) + " -c " + test::ShellQuote(programa) + " " +
                         test::ShellQuote(tabla.string()) + " " + std::to_string(numero));
    EXPECT_EQ(r.exit_code, 0) << r.output;
    std::map<std::string, std::string> campos;
    std::istringstream lineas(r.output);
    for (std::string linea; std::getline(lineas, linea);) {
        const auto igual = linea.find('=');
        // Each line is split at its first '=', so a value that itself holds '=' stays whole, and
        // lines without '=' are ignored.
        if (igual != std::string::npos) campos[linea.substr(0, igual)] = linea.substr(igual + 1);
    }
    return campos;
}

class PanelRegistroTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto cli = [&](const std::string& orden) {
            return test::RunCommand(test::ShellQuote(TORV_CLI_PATH) + " --app " +
                                    test::ShellQuote(app.string()) + " " + orden + " 2>&1");
        };
        // The CLI works on the application folder `app`; its installation must succeed before the
        // report can be produced.
        ASSERT_EQ(cli("instalar").exit_code, 0);
        test::WriteFile(app / "TORV.INI", "[internet]\r\nfecha_url=\r\n");
        gen::Opciones o;
        // One field fault per input table, so each of the four tables has a finding in the error
        // report.
        o.fallas = {gen::Falla::CampoDatosemp, gen::Falla::CampoAfiliado, gen::Falla::CampoRevista,
                    gen::Falla::CampoSalario};
        gen::GenerarCarpeta(entrada, o, gen::Formato::Dbf);
        GrabarEmpleador(app, gen::EmpleadorDe(o));
        // Exit code 1 is expected because of the planted faults. The server date is fixed so the
        // result does not depend on the day the test runs.
        const auto r = cli("verificar --carpeta " + test::ShellQuote(entrada.string()) +
                           " --ndj 1 --ndjm 1 --fecha-servidor 15/03/2024");
        ASSERT_EQ(r.exit_code, 1) << r.output;
        // The last entry listed in REPORTES_ERR is taken; the test expects that folder to hold
        // this run's report.
        for (const auto& e : fs::directory_iterator(app / "REPORTES_ERR")) err = e.path();
        ASSERT_FALSE(err.empty());
        Aviso aviso;
        auto reporte = ReporteFijo::Leer(err, kLongitudRegistroErr, aviso);
        ASSERT_TRUE(reporte) << aviso.texto;
        // MostrarRegistros links the viewer to the input folder, which a double click on a finding
        // needs in order to read the record.
        visor = std::make_unique<VISOR>(std::move(*reporte), "ERRORES", false, "X.ERR");
        visor->MostrarRegistros(entrada);
        visor->show();
    }

    // The index of the first finding line (record number, blanks, legend) after "Resumen de : "
    // + `tabla`.
    std::int64_t Hallazgo(const std::string& tabla) const {
        const ReporteFijo& r = visor->Reporte();
        // The rfind at position 0 is a prefix test. The scan first finds the table's summary line,
        // then the first later line longer than 17 characters with a digit among its first 6 and
        // ten blanks after them. It returns -1 when either one is missing.
        std::int64_t i = 0;
        while (i < r.TotalLineas() && r.Linea(i).texto.rfind("Resumen de : " + tabla, 0) != 0) ++i;
        for (++i; i < r.TotalLineas(); ++i) {
            const std::string& t = r.Linea(i).texto;
            if (t.size() > 17 && t.substr(0, 6).find_first_of("0123456789") != std::string::npos &&
                t.substr(6, 10) == std::string(10, ' ')) {
                return i;
            }
        }
        return -1;
    }

    // Brings line `linea` into view with the viewer's own buttons and double-clicks it.
    void DobleClick(std::int64_t linea) {
        QTest::mouseClick(visor->findChild<QPushButton*>("PINIC"), Qt::LeftButton);
        auto* avanzar = visor->findChild<QPushButton*>("AVLINEA");
        while (linea >= visor->Vista().PrimeraVisible() + visor->Vista().LineasPagina() &&
               avanzar->isEnabled()) {
            QTest::mouseClick(avanzar, Qt::LeftButton);
        }
        const auto indice = linea - visor->Vista().PrimeraVisible();
        auto* etiqueta = visor->findChild<LineaVisor*>(QString("LINEA_%1").arg(indice));
        ASSERT_NE(etiqueta, nullptr);
        // Comparing the label's text with the report line makes sure the double click lands on the
        // intended line.
        ASSERT_EQ(etiqueta->Linea().texto, visor->Reporte().Linea(linea).texto);
        QTest::mouseDClick(etiqueta, Qt::LeftButton);
    }

    test::TempDir dir;
    fs::path app = dir / "app";
    fs::path entrada = dir / "entrada";
    fs::path err;
    std::unique_ptr<VISOR> visor;
};

struct CasoTabla {
    const char* tabla;
    std::int64_t registro;
    const char* planteado;  // the faulty value the generator planted in that record
};

TEST_F(PanelRegistroTest, CadaTablaMuestraSuRegistro) {
    // DATOSEMP's planted value is empty and the other tables' is "Z"; SALARIO's finding points to
    // record 60, the others to record 1.
    for (const CasoTabla& caso : {CasoTabla{"DATOSEMP", 1, ""}, CasoTabla{"AFILIADO", 1, "Z"},
                                  CasoTabla{"REVISTA", 1, "Z"}, CasoTabla{"SALARIO", 60, "Z"}}) {
        SCOPED_TRACE(caso.tabla);
        const std::int64_t linea = Hallazgo(caso.tabla);
        ASSERT_GE(linea, 0);
        DobleClick(linea);
        auto* panel = visor->findChild<PanelRegistro*>();
        ASSERT_NE(panel, nullptr);
        // After each table's double click exactly one panel exists, so a new finding never adds a
        // second panel.
        ASSERT_EQ(visor->findChildren<PanelRegistro*>().size(), 1);
        EXPECT_TRUE(panel->isVisible());
        EXPECT_EQ(panel->windowTitle(),
                  QString("%1 - Registro Nº %2").arg(caso.tabla).arg(caso.registro));
        EXPECT_EQ(panel->findChild<QLabel*>("HALLAZGO")->text(),
                  QString::fromStdString(visor->Reporte().Linea(linea).texto).trimmed());
        const auto esperado =
            RegistroDbfread(entrada / (std::string(caso.tabla) + ".DBF"), caso.registro);
        auto* campos = panel->findChild<QTableWidget*>("CAMPOS");
        // The table must have one row per field dbfread returns, each name found once, each value
        // equal to dbfread's, and no value cell editable.
        ASSERT_EQ(campos->rowCount(), static_cast<int>(esperado.size()));
        bool planteado = false;
        for (int fila = 0; fila < campos->rowCount(); ++fila) {
            const std::string nombre = campos->item(fila, 0)->text().toStdString();
            const std::string valor = campos->item(fila, 1)->text().toStdString();
            ASSERT_EQ(esperado.count(nombre), 1u) << nombre;
            EXPECT_EQ(valor, esperado.at(nombre)) << nombre;
            EXPECT_FALSE(campos->item(fila, 1)->flags() & Qt::ItemIsEditable);
            planteado = planteado || valor == caso.planteado;
        }
        // At least one row must show the planted value, which shows the right record was opened.
        EXPECT_TRUE(planteado);
    }
}

TEST_F(PanelRegistroTest, LineaSinRegistroNoAbreNada) {
    const ReporteFijo& r = visor->Reporte();
    std::int64_t resumen = 0;
    while (r.Linea(resumen).texto.rfind("Resumen de : ", 0) != 0) ++resumen;
    DobleClick(0);
    DobleClick(resumen);
    EXPECT_EQ(visor->findChild<PanelRegistro*>(), nullptr);
}

TEST_F(PanelRegistroTest, TablaQueFaltaDaElMotivo) {
    // The table is removed after the report exists. The double click must then give one error box
    // naming AFILIADO.DBF and open no panel.
    fs::remove(entrada / "AFILIADO.DBF");
    std::vector<test::Modal> vistos =
        test::ResponderModales([&] { DobleClick(Hallazgo("AFILIADO")); });
    ASSERT_EQ(vistos.size(), 1u);
    EXPECT_EQ(vistos[0].titulo, " ERROR");
    EXPECT_TRUE(vistos[0].texto.startsWith("NO SE PUEDE LEER AFILIADO.DBF"))
        << vistos[0].texto.toStdString();
    EXPECT_EQ(visor->findChild<PanelRegistro*>(), nullptr);
}

// The field the finding names is the one row highlighted, in bold on a coloured background.
TEST(PanelRegistro, ResaltaElCampoNombrado) {
    const ReferenciaRegistro referencia{"AFILIADO", 3, "SEXO"};
    // SEXO is the second field, so the highlighted row is index 1.
    const std::vector<CampoRegistro> campos{
        {"CUIL", "20123456786"}, {"SEXO", "Z"}, {"NOMBRE", "A"}};
    PanelRegistro panel(referencia, campos, "Sexo no informado o mal informado", "/x/AFILIADO.DBF");
    panel.show();
    ASSERT_EQ(panel.FilaResaltada(), 1);
    auto* tabla = panel.findChild<QTableWidget*>("CAMPOS");
    for (int fila = 0; fila < 3; ++fila) {
        // Only row 1's value cell is bold and has a background brush.
        EXPECT_EQ(tabla->item(fila, 1)->font().bold(), fila == 1);
        EXPECT_EQ(tabla->item(fila, 1)->background().style() != Qt::NoBrush, fila == 1);
    }
    const QImage imagen = panel.grab().toImage();
    imagen.save(QString::fromStdString(std::string(TORV_BINARY_DIR) + "/panel-registro.png"));
    const QRect celda = tabla->visualItemRect(tabla->item(1, 1));
    // The sample point is 40 px right of and 3 px below the cell's top-left corner, mapped from
    // viewport to panel coordinates, where only the highlight colour is expected.
    const QPoint centro = tabla->viewport()->mapTo(&panel, celda.topLeft() + QPoint(40, 3));
    EXPECT_EQ(QColor(imagen.pixel(centro)), QColor(255, 236, 140));
    EXPECT_GT(imagen.width(), 300);
    EXPECT_GT(imagen.height(), 150);
}

}  // namespace
}  // namespace torv
