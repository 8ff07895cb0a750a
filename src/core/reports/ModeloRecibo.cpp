/*
 * Turns the values read from a receipt into its twelve captioned lines, or passes the reader's
 * title and text on as the refusal notice.
 */
#include "reports/ModeloRecibo.h"

#include "transfer/Recepcion.h"

namespace torv {

std::optional<ModeloRecibo> LeerModeloRecibo(const std::filesystem::path& recibo, Aviso& aviso) {
    const LecturaRecibo lectura = LeerValoresRecibo(recibo);
    if (!lectura.valores) {
        aviso = {lectura.titulo, lectura.texto};
        return std::nullopt;
    }
    ModeloRecibo modelo;
    // The model always has twelve lines: values past the twelfth are dropped and missing ones are
    // left empty.
    for (std::size_t i = 0; i < modelo.valores.size(); ++i) {
        const std::vector<std::string>& valores = *lectura.valores;
        modelo.valores[i] = {kEtiquetasRecibo[i], i < valores.size() ? valores[i] : ""};
    }
    return modelo;
}

}  // namespace torv
