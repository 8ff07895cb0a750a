// The frame's start-up order and exit procedure: a second instance on one application folder,
// missing companion files, a missing employer record; the exit question answered Cancel (the
// final tables are gone, the window stays) and OK (the program ends).

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>

#include "Programa.h"
#include "gui/Aplicacion.h"
#include "gui/shell/INICIAL.h"

namespace torv::test {
namespace {

// Esperar() must succeed and the responder must report no failures.
void SinFallas(Respondedor& r) {
    EXPECT_TRUE(r.Esperar());
    EXPECT_TRUE(r.Fallas().isEmpty()) << r.Fallas().join("\n").toStdString();
}

TEST(Inicio, UnaSegundaInstanciaSobreLaMismaCarpetaSeRechaza) {
    Programa p;
    Respondedor r;
    ASSERT_TRUE(p.Iniciar(r));
    SinFallas(r);

    // A second frame on the same application folder fails its start-up with an error, while the
    // first keeps running and still shows the employer code P40101.
    gui::principal segunda(p.app(), gui::RegionalDelSistema());
    r.Mensaje(" ERROR", "EL PROGRAMA YA SE ESTA EJECUTANDO");
    EXPECT_FALSE(segunda.Iniciar());
    SinFallas(r);
    // The first one goes on untouched.
    EXPECT_TRUE(p.ventana().isVisible());
    EXPECT_EQ(p.Control<QLabel>("CODEMP")->text(), "P40101");
}

// Companion files to delete, and the exact list the error message must show, one name per line.
struct CasoFaltantes {
    std::vector<std::string> borrar;
    std::string lista;
};

class Faltantes : public ::testing::TestWithParam<CasoFaltantes> {};

TEST_P(Faltantes, UnSoloMensajeConCadaArchivoYNingunaCarpeta) {
    Programa p;
    // The working folders are removed too, so the final check shows that a failed start-up creates
    // none of them.
    for (const auto& nombre : GetParam().borrar) std::filesystem::remove(p.app() / nombre);
    for (const char* carpeta : {"REPORTES_OK", "ENVIOS", "REPORTES_ERR", "TABLAS_TRANSFER",
                                "RECIBOS", "REPORTES_REMUN", "PARA_ECOMONIA", "PARA_SAP"}) {
        std::filesystem::remove_all(p.app() / carpeta);
    }
    Respondedor r;
    r.Mensaje(" ERROR", QString::fromStdString("No se encuentran los sig. Archivos : \n\n" +
                                               GetParam().lista));
    gui::principal ventana(p.app(), gui::RegionalDelSistema());
    EXPECT_FALSE(ventana.Iniciar());
    SinFallas(r);
    EXPECT_FALSE(std::filesystem::exists(p.app() / "REPORTES_OK"));
}

// The list follows the program's own order, not the deletion order: deleting MODELOA1.XLS and then
// MODELODA.DBF lists MODELODA.DBF first.
INSTANTIATE_TEST_SUITE_P(Inicio, Faltantes,
                         ::testing::Values(CasoFaltantes{{"MODELOA1.XLS"}, "MODELOA1.XLS\n"},
                                           CasoFaltantes{{"MODELOA1.XLS", "MODELODA.DBF"},
                                                         "MODELODA.DBF\nMODELOA1.XLS\n"},
                                           CasoFaltantes{
                                               {"SALFINAL.DBF", "AFIFINAL.DBF", "MODELORE.DBF"},
                                               "MODELORE.DBF\nAFIFINAL.DBF\nSALFINAL.DBF\n"}));

// Without the employer record start-up warns and still succeeds: CODEMP stays empty, FECSERV shows
// the date accepted in the date dialog, and the working folders exist.
TEST(Inicio, SinRegistroDelEmpleadorAvisaYSigue) {
    Programa p(false);
    Respondedor r;
    r.Mensaje(" INGRESAR",
              "NO HAY DATOS DEL EMPLEADOR.\nDEBE IR A LA OPCION 'EMPLEADOR' Y CARGAR LOS DATOS");
    ASSERT_TRUE(p.Iniciar(r, "02/01/2025"));
    SinFallas(r);
    EXPECT_EQ(p.Control<QLabel>("CODEMP")->text(), "");
    EXPECT_EQ(p.Control<QLabel>("FECSERV")->text(), "02/01/2025");
    // The working folders were created.
    EXPECT_TRUE(std::filesystem::is_directory(p.app() / "PARA_ECOMONIA"));
}

class Salida : public ::testing::Test {
protected:
    // Copies of the four final tables and a package are placed in ENVIOS, so exit can be seen
    // deleting the tables and keeping the ZIP.
    void SetUp() override {
        ASSERT_TRUE(p.Iniciar(r));
        SinFallas(r);
        for (const char* tabla : {"DEMFINAL.DBF", "AFIFINAL.DBF", "REVFINAL.DBF", "SALFINAL.DBF"}) {
            std::filesystem::copy_file(p.app() / tabla, p.app() / "ENVIOS" / tabla);
        }
        WriteFile(p.app() / "ENVIOS" / "P40101_1234_032024_ON.ZIP", "paquete");
    }

    // True only when none of the four final tables is left in ENVIOS.
    bool FinalesBorradas() const {
        for (const char* tabla : {"DEMFINAL.DBF", "AFIFINAL.DBF", "REVFINAL.DBF", "SALFINAL.DBF"}) {
            if (std::filesystem::exists(p.app() / "ENVIOS" / tabla)) return false;
        }
        return true;
    }

    Programa p;
    Respondedor r;
};

// Cancelar makes close() return false and keeps the window and the ZIP, yet the final tables are
// deleted and Terminado is not emitted.
TEST_F(Salida, ConCancelarLasTablasFinalesSeBorranYLaVentanaQueda) {
    QSignalSpy terminado(&p.ventana(), &gui::principal::Terminado);
    r.Mensaje(" SALIDA", "DESEA ABANDONAR EL SISTEMA", "Cancelar");
    EXPECT_FALSE(p.ventana().close());
    SinFallas(r);
    EXPECT_TRUE(FinalesBorradas());
    EXPECT_TRUE(std::filesystem::exists(p.app() / "ENVIOS" / "P40101_1234_032024_ON.ZIP"));
    EXPECT_TRUE(p.ventana().isVisible());
    EXPECT_EQ(terminado.count(), 0);
}

// Aceptar after SALIR hides the window, emits Terminado exactly once and leaves FRAMESALIDA shown
// inside the form.
TEST_F(Salida, ConAceptarElProgramaTermina) {
    QSignalSpy terminado(&p.ventana(), &gui::principal::Terminado);
    r.Mensaje(" SALIDA", "DESEA ABANDONAR EL SISTEMA", "Aceptar");
    p.Control<QPushButton>("SALIR")->click();
    SinFallas(r);
    EXPECT_TRUE(FinalesBorradas());
    EXPECT_FALSE(p.ventana().isVisible());
    EXPECT_EQ(terminado.count(), 1);
    EXPECT_TRUE(p.Control<QWidget>("FRAMESALIDA")->isVisibleTo(&p.ventana().Formulario()));
}

}  // namespace
}  // namespace torv::test
