// A text import cancelled while it checks or converts leaves TABLAS_TRANSFER as it was, with no
// stray file beside it, and tells the user.
#include <gtest/gtest.h>

#include <map>

#include "base/Progreso.h"
#include "gen/Generador.h"
#include "import/PegarTXT.h"
#include "shell/Companion.h"
#include "support/Fakes.h"

namespace torv {
namespace {

namespace fs = std::filesystem;
using Estado = ResultadoPegado::Estado;

class FormularioCancelable : public test::FakeFormulario {
public:
    std::string cancelar_en;  // the progress text at which the user cancels; empty: never
    bool CancelacionPedida() const override {
        return !cancelar_en.empty() && leyenda == cancelar_en;
    }
};

TEST(CancelacionPegado, AlVerificarOAlPegarTablasTransferQuedaComoEstaba) {
    test::TempDir app;
    test::TempDir entrada;
    std::string error;
    ASSERT_TRUE(InstalarCompanion(app.path(), error)) << error;
    gen::Opciones o;
    o.agentes = 200;
    o.lineas = 2000;
    gen::GenerarCarpeta(entrada.path(), o, gen::Formato::Texto);
    const std::string seleccion = "AFILIADO.TXT\rDATOSEMP.TXT\rREVISTA.TXT\rSALARIO.TXT\r";

    FormularioCancelable form;
    form.directorio = (entrada.path() / "").string();
    test::RecordingInteraccion ui;
    ASSERT_EQ(PegarTXT(app.path(), form, ui, seleccion).estado, Estado::Convertido);
    const auto antes = test::FolderContents(app.path());

    for (const char* etapa :
         {"VERIFICANDO SALARIO.TXT. ESPERE ...", "PEGANDO REVISTA.TXT. ESPERE ...",
          "PEGANDO SALARIO.TXT. ESPERE ..."}) {
        SCOPED_TRACE(etapa);
        form.cancelar_en = etapa;
        form.directorio = (entrada.path() / "").string();
        ui = test::RecordingInteraccion{};
        EXPECT_EQ(PegarTXT(app.path(), form, ui, seleccion).estado, Estado::Cancelado);
        ASSERT_FALSE(ui.mensajes.empty());
        EXPECT_EQ(ui.mensajes.back().texto, kMensajeCancelado);
        EXPECT_TRUE(test::FolderContents(app.path()) == antes);
        EXPECT_EQ(form.directorio, (entrada.path() / "").string());
    }
}

}  // namespace
}  // namespace torv
