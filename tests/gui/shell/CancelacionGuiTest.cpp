// "Cancelar" pressed during a verification run of 200,000 salary lines, at three moments: while
// the salary table is read record by record, inside the engine statement that builds the
// transitory salary table, and while the final tables are written after the declaration report.
// The run stops, the user is told, nothing is produced, the inputs keep every byte and the form
// is unlocked.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <map>
#include <memory>
#include <set>

#include "Programa.h"

namespace torv::test {
namespace {

namespace fs = std::filesystem;

// Every regular file under `carpeta`, relative to it (the lock file of the running program
// aside).
std::set<std::string> Archivos(const fs::path& carpeta) {
    std::set<std::string> nombres;
    for (const auto& e : fs::recursive_directory_iterator(carpeta)) {
        if (e.is_regular_file()) nombres.insert(fs::relative(e.path(), carpeta).string());
    }
    return nombres;
}

class CancelacionGui : public ::testing::TestWithParam<const char*> {
protected:
    static void SetUpTestSuite() {
        entradas_ = new TempDir;
        gen::Opciones opciones;
        opciones.agentes = 50000;
        opciones.lineas = 200000;
        opciones.semilla = 7;
        gen::GenerarCarpeta(Entrada(), opciones, gen::Formato::Dbf);
        originales_ = new std::map<std::string, std::string>(test::FolderContents(Entrada()));
    }
    static void TearDownTestSuite() {
        delete originales_;
        delete entradas_;
    }
    static fs::path Entrada() { return entradas_->path() / "ENTRADA"; }

    void SetUp() override {
        ASSERT_TRUE(p.Iniciar(r));
        ASSERT_TRUE(r.Esperar());
        ASSERT_TRUE(r.Fallas().isEmpty()) << r.Fallas().join("\n").toStdString();
    }

    static TempDir* entradas_;
    static std::map<std::string, std::string>* originales_;
    Programa p;
    Respondedor r;
};

TempDir* CancelacionGui::entradas_ = nullptr;
std::map<std::string, std::string>* CancelacionGui::originales_ = nullptr;

TEST_P(CancelacionGui, CancelarDuranteLaEtapa) {
    const QString etapa = GetParam();
    p.ElegirCarpeta(Entrada());
    ASSERT_EQ(p.Control<QListWidget>("File1")->count(), 4);
    QTest::keyClicks(p.Control<QLineEdit>("text1_0"), "1");
    QTest::keyClicks(p.Control<QLineEdit>("text1_1"), "1");
    const auto antes = Archivos(p.app());

    // A user watching the progress line presses "Cancelar" while the stage lasts; the press goes
    // through the event loop the run lets turn. The stage's first turn may be the one its count
    // gives at its start; the press waits for a later one, which in a stage of one engine
    // statement only the engine's heartbeat gives.
    auto* leyenda = p.Control<QLabel>("LEYENDA_SUCESOS");
    auto* cancelar = p.Control<QPushButton>("CANCELAR");
    auto* frame2 = p.Control<QGroupBox>("Frame2");
    bool pulsado = false;
    int vueltas_en_etapa = 0;
    QString titulo_en_curso;
    QTimer vigia;
    QObject::connect(&vigia, &QTimer::timeout, [&] {
        if (pulsado || !leyenda->text().startsWith(etapa) || ++vueltas_en_etapa < 2) return;
        titulo_en_curso = frame2->title();
        EXPECT_TRUE(cancelar->isEnabled());
        EXPECT_FALSE(p.Control<QPushButton>("VERIFICA")->isEnabled());
        QTest::mouseClick(cancelar, Qt::LeftButton);
        pulsado = true;
    });
    vigia.start(0);
    r.Mensaje(" ATENCION", "PROCESO CANCELADO POR EL USUARIO");
    p.Control<QPushButton>("VERIFICA")->click();
    vigia.stop();
    EXPECT_TRUE(pulsado) << "the stage never showed while events ran";
    EXPECT_EQ(titulo_en_curso, "Procesando Información");
    EXPECT_TRUE(r.Esperar());
    EXPECT_TRUE(r.Fallas().isEmpty()) << r.Fallas().join("\n").toStdString();

    // Nothing produced, nothing left behind, the inputs untouched.
    EXPECT_EQ(Archivos(p.app()), antes);
    EXPECT_EQ(test::FolderContents(Entrada()), *originales_);
    for (int vista : {0, 1, 2, 4}) {
        p.Control<QRadioButton>(QString("VISTA_%1").arg(vista))->click();
        EXPECT_EQ(p.Control<QListWidget>("LISTAREPORT")->count(), 0) << vista;
    }

    // The form is unlocked.
    EXPECT_EQ(frame2->title(), "Ingreso de Datos, Verificación y Generación de Declaración Jurada");
    EXPECT_FALSE(cancelar->isEnabled());
    for (const char* nombre : {"VERIFICA", "CAPTTXT", "CONS_M_U", "C_INFO"}) {
        EXPECT_TRUE(p.Control<QPushButton>(nombre)->isEnabled()) << nombre;
    }
    for (int i = 0; i < 5; ++i) {
        EXPECT_TRUE(p.Control<QLineEdit>(QString("text1_%1").arg(i))->isEnabled()) << i;
    }
    EXPECT_TRUE(p.Control<QComboBox>("TLIQ")->isEnabled());
    EXPECT_TRUE(p.Control<QComboBox>("TDECJ")->isEnabled());
    EXPECT_TRUE(p.Control<QTreeView>("Dir1")->isEnabled());
    EXPECT_EQ(leyenda->text(), "");
}

INSTANTIATE_TEST_SUITE_P(Etapas, CancelacionGui,
                         ::testing::Values("VERIFICANDO SALARIO. ESPERE",
                                           "CREANDO TABLA TRANSITORIA SALARIO",
                                           "CREANDO SALARIO DEFINITIVO"));

}  // namespace
}  // namespace torv::test
