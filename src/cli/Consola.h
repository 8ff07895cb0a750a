#pragma once
// The command line's front end for the core: messages are printed (title, then text, CR as a
// line break) and questions are answered yes only when the order was given --si.

#include <iosfwd>
#include <string>
#include <vector>

#include "base/FormularioCampos.h"
#include "base/Interaccion.h"

namespace torv::cli {

class ConsolaInteraccion : public Interaccion {
public:
    ConsolaInteraccion(std::ostream& out, bool si) : out_(out), si_(si) {}

    Respuesta Mensaje(std::string_view texto, Titulo titulo, Icono icono, Botones botones) override;
    std::optional<std::string> Entrada(std::string_view texto, std::string_view titulo,
                                       std::string_view inicial) override;
    void VerArchivo(const std::filesystem::path& reporte, std::string_view titulo,
                    int longitud_registro, bool temas) override;
    void MostrarReporte(const std::filesystem::path& reporte) override;
    void MostrarResumen(const ResumenFinal& resumen) override;
    std::optional<std::string> PedirFecha() override;
    void VerRecibo(const std::vector<std::string>& valores) override;
    void EstadoTransferencia(std::string_view linea) override;
    bool ProgresoTransferencia(std::int64_t enviados, std::int64_t total) override;

    // The files the core opened in a viewer, in order.
    const std::vector<std::filesystem::path>& Abiertos() const { return abiertos_; }

private:
    std::ostream& out_;
    bool si_;
    std::vector<std::filesystem::path> abiertos_;
};

// The work form of the command line: plain fields, cancelled by Ctrl-C.
class FormularioConsola : public FormularioCampos {
public:
    bool CancelacionPedida() const override;
};

}  // namespace torv::cli
