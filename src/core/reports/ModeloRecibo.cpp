#include "reports/ModeloRecibo.h"

#include "base/InteraccionMuda.h"
#include "transfer/Recepcion.h"

namespace torv {
namespace {

// Keeps the refusal LeerRecibo would show, instead of showing it.
class RechazoCapturado : public InteraccionMuda {
public:
    Aviso aviso;

    Respuesta Mensaje(std::string_view texto, Titulo titulo, Icono, Botones) override {
        aviso = {std::string(titulo.value_or("")), std::string(texto)};
        return Respuesta::Aceptar;
    }
};

}  // namespace

std::optional<ModeloRecibo> LeerModeloRecibo(const std::filesystem::path& recibo, Aviso& aviso) {
    RechazoCapturado ui;
    const auto valores = LeerRecibo(recibo, ui);
    if (!valores) {
        aviso = ui.aviso;
        return std::nullopt;
    }
    ModeloRecibo modelo;
    for (std::size_t i = 0; i < modelo.valores.size(); ++i) {
        modelo.valores[i] = {kEtiquetasRecibo[i], i < valores->size() ? (*valores)[i] : ""};
    }
    return modelo;
}

}  // namespace torv
