#pragma once
// The viewer windows the work form and the core open: the report viewer, the declaration viewer,
// the receipt viewer and the transfer dialog. Each call opens its window over `padre`; until a
// viewer exists its call shows a plain window that names the file (object name "PROVISORIO").

#include <QString>
#include <filesystem>
#include <string>
#include <vector>

class QWidget;

namespace torv::gui {

class Visores {
public:
    // The report viewer on a fixed-record report (.ERR, .HLP) of `longitud_registro`
    // characters a record; `temas` shows its topic list.
    static void VerArchivo(QWidget* padre, const std::filesystem::path& app,
                           const std::filesystem::path& reporte, const QString& titulo,
                           int longitud_registro, bool temas);
    // The declaration viewer on a declaration report (.DJ).
    static void MostrarReporte(QWidget* padre, const std::filesystem::path& app,
                               const std::filesystem::path& reporte);
    // The receipt viewer on the twelve decoded values of a receipt.
    static void VerRecibo(QWidget* padre, const std::filesystem::path& app,
                          const std::vector<std::string>& valores);
    // The transfer dialog for a package of ENVIOS.
    static void Transferir(QWidget* padre, const std::filesystem::path& app,
                           const std::filesystem::path& paquete);
};

}  // namespace torv::gui
