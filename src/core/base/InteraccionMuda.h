#pragma once
// An Interaccion for runs without a user (benchmarks, fuzzing): every question is answered yes,
// no window is opened, and each message is kept as "title: text".

#include <string>
#include <vector>

#include "base/Interaccion.h"

namespace torv {

class InteraccionMuda : public Interaccion {
public:
    std::vector<std::string> mensajes;

    Respuesta Mensaje(std::string_view texto, Titulo titulo, Icono, Botones botones) override {
        mensajes.push_back(std::string(titulo.value_or("")) + ": " + std::string(texto));
        return botones == Botones::SiNo ? Respuesta::Si : Respuesta::Aceptar;
    }
    std::optional<std::string> Entrada(std::string_view, std::string_view,
                                       std::string_view inicial) override {
        return std::string(inicial);
    }
    void VerArchivo(const std::filesystem::path&, std::string_view, int, bool) override {}
    void MostrarReporte(const std::filesystem::path&) override {}
    void MostrarResumen(const ResumenFinal&) override {}
    std::optional<std::string> PedirFecha() override { return std::nullopt; }
    void VerRecibo(const std::vector<std::string>&) override {}
    void EstadoTransferencia(std::string_view) override {}
    bool ProgresoTransferencia(std::int64_t, std::int64_t) override { return true; }
};

}  // namespace torv
