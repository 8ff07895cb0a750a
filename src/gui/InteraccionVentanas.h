#pragma once
// The desktop side of Interaccion: real message boxes with the exact title, icon and buttons
// (the application's default title shows the program's name), an input box, the date dialog,
// the summary window and the viewers. Every window is modal over `padre` except the viewers.

#include <QString>
#include <QWidget>
#include <filesystem>
#include <optional>
#include <string_view>

#include "base/Interaccion.h"
#include "base/Regional.h"

namespace torv::gui {

// A modal message box; a carriage return breaks a line.
Respuesta MensajeCaja(QWidget* padre, std::string_view texto, Titulo titulo, Icono icono,
                      Botones botones);

class InteraccionVentanas : public Interaccion {
public:
    InteraccionVentanas(QWidget* padre, std::filesystem::path app, Regional regional);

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

private:
    QWidget* padre_;
    std::filesystem::path app_;
    Regional regional_;
};

}  // namespace torv::gui
