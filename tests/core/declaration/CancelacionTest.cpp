// A run cancelled at each of its stages keeps nothing: no report, workbook, final table,
// transient table, package or temporary file remains, the input tables are byte for byte as
// they were, and the user is told that the run was cancelled.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>

#include "base/Progreso.h"
#include "declaration/GeneraDecJurada.h"
#include "gen/Generador.h"
#include "shell/Companion.h"
#include "support/Fakes.h"

namespace torv {
namespace {

namespace fs = std::filesystem;
using test::RecordingInteraccion;
using test::TempDir;

// A work form that asks to cancel once `cancelar_si` holds.
class FormularioCancelable : public test::FakeFormulario {
public:
    std::function<bool(const FormularioCancelable&)> cancelar_si;
    bool CancelacionPedida() const override { return cancelar_si && cancelar_si(*this); }
};

// The names of every file under a folder.
std::vector<fs::path> Nombres(const fs::path& carpeta) {
    std::vector<fs::path> nombres;
    for (const auto& e : fs::recursive_directory_iterator(carpeta)) {
        if (e.is_regular_file()) nombres.push_back(e.path());
    }
    std::sort(nombres.begin(), nombres.end());
    return nombres;
}

class Cancelacion : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(InstalarCompanion(app_.path(), error)) << error;
        opciones_.agentes = 300;
        opciones_.lineas = 3000;
        opciones_.semilla = 11;
        gen::GenerarCarpeta(entrada_.path(), opciones_, gen::Formato::Dbf);
        antes_ = test::FolderContents(entrada_.path());
        instalados_ = Nombres(app_.path());
        gen::LlenarFormulario(opciones_, entrada_.path(), form_);
    }

    // Runs the driver; true when it ended as cancelled.
    bool Correr() {
        GeneraDecJurada driver(app_.path(), ui_);
        driver.FormularioControles(form_);
        EXPECT_TRUE(driver.CodigoEmpOK());
        driver.Verif_y_GenDDJJ();
        EXPECT_FALSE(driver.Ok());
        return driver.Cancelada();
    }

    TempDir app_;
    TempDir entrada_;
    gen::Opciones opciones_;
    std::map<std::string, std::string> antes_;
    std::vector<fs::path> instalados_;
    FormularioCancelable form_;
    RecordingInteraccion ui_;
};

TEST_F(Cancelacion, EnCadaEtapaNoQuedaNadaYLasEntradasNoCambian) {
    // The stages, each named by the progress text it shows, and the package by its summary.
    const struct {
        const char* etapa;
        std::function<bool(const FormularioCancelable&, const RecordingInteraccion&)> cuando;
    } casos[] = {
        {"etapa 1",
         [](const auto& f, const auto&) { return f.leyenda.find("SALARIO") != std::string::npos; }},
        {"tablas transitorias",
         [](const auto& f, const auto&) {
             return f.leyenda == "CREANDO TABLA TRANSITORIA SALARIO. ESPERE ...";
         }},
        {"etapa 2",
         [](const auto& f, const auto&) { return f.leyenda.find(" CON ") != std::string::npos; }},
        {"declaracion",
         [](const auto& f, const auto&) {
             return f.leyenda.find("ARMANDO DECLARACIONES") != std::string::npos;
         }},
        {"tablas finales",
         [](const auto& f, const auto&) {
             return f.leyenda.find("AFILIADO DEFINITIVO") != std::string::npos;
         }},
        {"paquete", [](const auto&, const auto& ui) { return !ui.resumenes.empty(); }},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.etapa);
        ui_ = RecordingInteraccion{};
        form_.cancelar_si = [&](const FormularioCancelable& f) { return caso.cuando(f, ui_); };
        EXPECT_TRUE(Correr());
        ASSERT_FALSE(ui_.mensajes.empty());
        EXPECT_EQ(ui_.mensajes.back().texto, kMensajeCancelado);
        EXPECT_TRUE(ui_.reportes_mostrados.empty());
        EXPECT_TRUE(ui_.archivos_vistos.empty());
        EXPECT_EQ(Nombres(app_.path()), instalados_);
        EXPECT_TRUE(test::FolderContents(entrada_.path()) == antes_);
    }
}

}  // namespace
}  // namespace torv
