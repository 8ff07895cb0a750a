// The declaration viewer on hand-made reports: how many sheets the rubro lines make, which
// sheets offer the adjustment and the package, the summary blocks a code fills, the printing of
// one sheet or all on A4 or Legal into a PDF, and the reports it refuses without a viewer.

#include <gtest/gtest.h>

#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include "Reportes.h"
#include "Respondedor.h"
#include "base/CodificacionLineas.h"
#include "gui/viewers/VERDECJURADA.h"
#include "render/Impresoras.h"
#include "support/Fakes.h"

namespace torv::test {
namespace {

using gui::VERDECJURADA;

// Missing adjustment files are created before reading. A read failure becomes a test failure
// carrying the warning text and returns null, so callers must ASSERT_TRUE on the result.
std::unique_ptr<VERDECJURADA> Visor(const std::filesystem::path& app,
                                    const std::filesystem::path& dj) {
    CrearAjustesFaltantes(dj);
    Aviso aviso;
    auto hojas = HojasDeclaracion::Leer(dj, Regional::Argentina(), "Calle 47 Nº 535", aviso);
    if (!hojas) {
        ADD_FAILURE() << aviso.texto;
        return nullptr;
    }
    auto visor = std::make_unique<VERDECJURADA>(std::move(*hojas), app, Regional::Argentina());
    visor->show();
    return visor;
}

// The viewer's boxes must all be answered within 20 s with no recorded failure.
void EsperarLimpio(Respondedor& r) {
    EXPECT_TRUE(r.Esperar(20000));
    EXPECT_TRUE(r.Fallas().isEmpty()) << r.Fallas().join("\n").toStdString();
}

struct CasoHojas {
    const char* nombre;
    std::vector<std::string> rubros;
    // The total number of entries expected in the sheet list, the two summary sheets included.
    int planillas;
};

TEST(VerDecJurada, SheetsCountedListedAndOnlyTheSummariesAdjustAndAddToThePackage) {
    // The cases sit on the 61-row sheet limit and on the summary start limit: one line more on
    // either side adds a sheet.
    const CasoHojas casos[] = {
        {"61 lineas de rubros", Rubros(61, false), 3},
        {"62 lineas de rubros", Rubros(62, false), 4},
        {"resumen desde la fila 54", Rubros(54, true), 3},
        {"resumen que empezaria en la fila 55", Rubros(55, true), 4},
        {"pocas lineas", Rubros(3, true), 3},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        TempDir app;
        const auto dj = app / kNombreReporte;
        EscribirReporte(dj, Reporte(caso.rubros));
        auto visor = Visor(app.path(), dj);
        ASSERT_TRUE(visor);
        EXPECT_EQ(visor->findChild<QLabel*>("CANTPLANILLAS")->text(),
                  QString::number(caso.planillas));
        auto* hojas = visor->findChild<QListWidget*>("HOJAS");
        ASSERT_EQ(hojas->count(), caso.planillas);
        auto* difaportes = visor->findChild<QPushButton*>("DIFAPORTES");
        auto* addzip = visor->findChild<QPushButton*>("ADDZIP");
        for (int i = 0; i < hojas->count(); ++i) {
            // List entries are 1-based sheet numbers right-justified to width 2, such as " 1".
            EXPECT_EQ(hojas->item(i)->text(), QString::number(i + 1).rightJustified(2));
            hojas->setCurrentRow(i);
            EXPECT_EQ(visor->HojaVisible(), i + 1);
            // Only sheets 1 and 2, the summaries, enable the adjustment and the package button.
            // Sheet 1's label names IOMA and sheet 2's names KOR.
            const bool resumen = i < 2;
            EXPECT_EQ(difaportes->isEnabled(), resumen) << "hoja " << i + 1;
            EXPECT_EQ(addzip->isEnabled(), resumen) << "hoja " << i + 1;
            if (resumen) {
                EXPECT_EQ(difaportes->text(),
                          QString("Ajustar Contrib. Patronales ") + (i == 0 ? "IOMA" : "KOR"));
            }
        }
        // Going back to sheet 1 re-enables the buttons, so their state follows the current
        // selection.
        hojas->setCurrentRow(0);
        EXPECT_TRUE(difaportes->isEnabled());
    }
}

TEST(VerDecJurada, OnlyCode13SalariesFillBlockBAlone) {
    TempDir app;
    const auto dj = app / kNombreReporte;
    // Only a code 13 line is present. 7000,5 shows as "7.000,50" with Argentine grouping, and the
    // last value 336 shows as "336,00" in the employer block C. The general salary total matches
    // block C while blocks P and M stay blank on both summary sheets.
    EscribirReporte(dj, Reporte(Rubros(4, true), {"13;7;7000,5;280,02;336"}));
    auto visor = Visor(app.path(), dj);
    ASSERT_TRUE(visor);
    for (const HojaDeclaracion& hoja :
         {visor->Hojas().Hojas().at(0), visor->Hojas().Hojas().at(1)}) {
        EXPECT_EQ(hoja.Campo("TOTAGC")->texto, "7");
        EXPECT_EQ(hoja.Campo("TOTNOMC")->texto, "7.000,50");
        EXPECT_EQ(hoja.Campo("TOTAPPATC")->texto, "336,00");
        EXPECT_EQ(hoja.Campo("TOTNOMG")->texto, "7.000,50");
        for (const char* vacio : {"TOTAGP", "TOTNOMP", "TOTAPPERP", "TOTAPPATP", "TOTAGM",
                                  "TOTNOMM", "TOTAPPERM", "TOTAPPATM"}) {
            EXPECT_EQ(hoja.Campo(vacio)->texto, "") << vacio;
        }
    }
}

TEST(VerDecJurada, PrintsTheVisibleSheetOrTheWholeReportOnTheChosenPaper) {
    ASSERT_TRUE(render::Impresoras::Establecer(render::kArchivoPdf));
    TempDir app;
    const auto dj = app / kNombreReporte;
    EscribirReporte(dj, Reporte(Rubros(70, true)));
    auto visor = Visor(app.path(), dj);
    ASSERT_TRUE(visor);
    // Builds a handler for the PDF file dialog that points it at the target folder, fills the file
    // name and accepts.
    const auto responderPdf = [](const std::filesystem::path& pdf) {
        return [pdf](QWidget* w) {
            auto* dialogo = qobject_cast<QFileDialog*>(w);
            ASSERT_NE(dialogo, nullptr);
            dialogo->setDirectory(QString::fromStdString(pdf.parent_path().string()));
            dialogo->findChild<QLineEdit*>("fileNameEdit")
                ->setText(QString::fromStdString(pdf.string()));
            QMetaObject::invokeMethod(dialogo, "accept");
        };
    };

    Respondedor r;
    visor->findChild<QListWidget*>("HOJAS")->setCurrentRow(1);
    const auto una = app / "hoja2.pdf";
    r.Mensaje(" IMPRIMIR", "DESEA IMPRIMIR LA HOJA 2 EN HOJA A4");
    r.Ventana("ARCHIVO_PDF", responderPdf(una));
    r.Mensaje(" OK", "IMPRESION DE 'LA HOJA 2' ENVIADA A ARCHIVO PDF");
    // Prints only the visible sheet 2 on the default A4. One page holding the text KOR confirms
    // which sheet came out.
    visor->findChild<QPushButton*>("IMPRESIONES_0")->click();
    EsperarLimpio(r);
    auto info = RunCommand("pdfinfo " + ShellQuote(una.string()));
    // Compacting turns pdfinfo's padded "Pages:" line into "Pages: 1 "; the trailing space rules
    // out 10 and above.
    EXPECT_NE(Compactar(info.output).find("Pages: 1 "), std::string::npos) << info.output;
    EXPECT_NE(info.output.find("(A4)"), std::string::npos) << info.output;
    EXPECT_NE(RunCommand("pdftotext " + ShellQuote(una.string()) + " -").output.find("KOR"),
              std::string::npos);

    // Radio button 5 selects paper 5; its printout must measure 612 x 1008 points, the US Legal
    // size.
    visor->findChild<QRadioButton*>("SELEC_HOJA_5")->click();
    EXPECT_EQ(visor->Papel(), 5);
    const auto todas = app / "todas.pdf";
    r.Mensaje(" IMPRIMIR", "DESEA IMPRIMIR REPORTE COMPLETO EN HOJA Legal");
    r.Ventana("ARCHIVO_PDF", responderPdf(todas));
    r.Mensaje(" OK", "IMPRESION DE 'REPORTE COMPLETO' ENVIADA A ARCHIVO PDF");
    visor->findChild<QPushButton*>("IMPRESIONES_1")->click();
    EsperarLimpio(r);
    info = RunCommand("pdfinfo " + ShellQuote(todas.string()));
    // The whole 70-line report prints as 4 pages.
    EXPECT_NE(Compactar(info.output).find("Pages: 4 "), std::string::npos) << info.output;
    EXPECT_NE(info.output.find("612 x 1008 pts"), std::string::npos) << info.output;

    // Cancel on the question prints nothing.
    std::filesystem::remove(una);
    // The question now says Legal because the paper choice persists between prints.
    r.Mensaje(" IMPRIMIR", "DESEA IMPRIMIR LA HOJA 2 EN HOJA Legal", "Cancelar");
    visor->findChild<QPushButton*>("IMPRESIONES_0")->click();
    EsperarLimpio(r);
    EXPECT_FALSE(std::filesystem::exists(una));
}

struct CasoRechazo {
    const char* nombre;
    std::string contenido;
    const char* mensaje;
};

TEST(VerDecJurada, ReportsThatCannotBeShownAreRefusedWithoutAViewer) {
    // Cuts the report right after the first line starting with "13;", inside the first totals
    // block.
    std::string cortado;
    for (const auto& l : Reporte(Rubros(3, false))) {
        cortado += CodificarTexto(l) + "\r\n";
        if (l.starts_with("13;")) break;  // inside the first totals block
    }
    std::string sin_titulos;
    for (const auto& l : Reporte(Rubros(3, false))) {
        // Replaces the title line with one holding fewer values.
        sin_titulos += CodificarTexto(l.starts_with("P40101;") ? "P40101;PEÑA;1;1" : l) + "\r\n";
    }
    // A valid title line followed by a line that does not decode.
    std::string grupo_danado = CodificarTexto(Reporte({})[0]) + "\r\n09x1\r\n";
    std::string otra_version;
    // A well-formed report carrying a different version string.
    for (const auto& l : Reporte(Rubros(3, false), {"1;3;10;1;1"}, "TORV DDJJ v 140")) {
        otra_version += CodificarTexto(l) + "\r\n";
    }
    const CasoRechazo casos[] = {
        {"otra version", otra_version, "LA VERSION DEL APLICATIVO ES INCORRECTA"},
        {"cortado", cortado, "ESTA DAÑADO"},
        {"pocos valores de titulo", sin_titulos, "ESTA DAÑADO"},
        {"grupo que no se decodifica", grupo_danado, "ESTA DAÑADO"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        TempDir app;
        std::filesystem::create_directories(app / "REPORTES_OK");
        const auto dj = app / "REPORTES_OK" / kNombreReporte;
        WriteFile(dj, caso.contenido);
        Respondedor r;
        r.Mensaje(" ERROR", caso.mensaje);
        // With a null parent, each bad report must raise exactly one ERROR box and open no viewer
        // window.
        VERDECJURADA::MostrarReporte(nullptr, app.path(), dj, Regional::Argentina());
        EsperarLimpio(r);
        EXPECT_EQ(r.Vistos().size(), 1) << r.Vistos().join("\n").toStdString();
    }
}

TEST(VerDecJurada, AnAdjustmentFileThatDoesNotDecodeCountsZeroAndTheUserIsTold) {
    TempDir app;
    std::filesystem::create_directories(app / "REPORTES_OK");
    const auto dj = app / "REPORTES_OK" / kNombreReporte;
    EscribirReporte(dj, Reporte(Rubros(3, true)));
    // The adjustment file for sheet 2 is the report path plus "2". Content that does not decode
    // leaves the adjustment at 0, so the pension total keeps its computed 144,02, and an ATENCION
    // box names the file.
    WriteFile(dj.string() + "2", "04x05\r\n");
    Respondedor r;
    r.Mensaje(" ATENCION", QString::fromStdString(std::string(kNombreReporte) + "2"));
    r.Ventana("VERDECJURADA", [](QWidget* w) {
        auto* visor = qobject_cast<VERDECJURADA*>(w);
        const HojaDeclaracion& pension = visor->Hojas().Hojas().at(1);
        EXPECT_EQ(pension.ajuste, 0);
        EXPECT_EQ(pension.Campo("AJUSTEAPPATGR")->texto, "0,00");
        EXPECT_EQ(pension.Campo("TOTAPPATGR")->texto, "144,02");
        Pulsar(w, "Salir");
    });
    VERDECJURADA::MostrarReporte(nullptr, app.path(), dj, Regional::Argentina());
    EsperarLimpio(r);
    // The missing adjustment file of sheet 1 was created holding 0.
    EXPECT_EQ(LeerReporte(dj.string() + "1"), std::vector<std::string>{"0"});
}

}  // namespace
}  // namespace torv::test
