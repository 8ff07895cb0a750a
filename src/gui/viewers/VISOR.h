#pragma once
// The report viewer: a fixed-record report (an error report or the user manual) a page of lines
// at a time, moved by line, by page, by search and, for the manual, by topic; printed whole,
// from the visible position, the visible page or one topic. The position rules are the core's
// VistaReporte; this window holds controls and wiring only.

#include <QDialog>
#include <QString>
#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

#include "reports/ReporteFijo.h"
#include "reports/VistaReporte.h"

class QButtonGroup;
class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class QRadioButton;
class QVBoxLayout;

namespace torv::gui {

class LineaVisor;

class VISOR : public QDialog {
    Q_OBJECT
public:
    // The window over `reporte`, titled `titulo`; `documento` names the file (the proposed PDF
    // name). Opening shows the first page and expands it to the screen (AGRANDAR).
    VISOR(ReporteFijo reporte, const QString& titulo, bool temas, const QString& documento,
          QWidget* padre = nullptr);

    // VerArchivo: refuses a missing file with " ERROR" / "NO SE ENCONTRO EL ARCHIVO " + name,
    // otherwise shows the viewer modally. With the input folder `tablas`, a double click on a
    // line that names a record opens that record (PanelRegistro).
    static void VerArchivo(QWidget* padre, const std::filesystem::path& ruta, const QString& titulo,
                           int longitud_registro, bool temas,
                           const std::filesystem::path& tablas = {});

    // Opens the record a double-clicked line names from the tables of `tablas`.
    void MostrarRegistros(const std::filesystem::path& tablas);

    const ReporteFijo& Reporte() const { return reporte_; }
    const VistaReporte& Vista() const { return vista_; }
    int Papel() const { return papel_; }
    int Rango() const { return rango_; }

signals:
    // A double click on a visible line: its index in the report.
    void LineaElegida(std::int64_t linea);

private:
    QWidget* ArmarLineas();
    QWidget* ArmarBotones();
    QWidget* ArmarImpresion();
    QWidget* ArmarTemas();
    void MostrarPagina(bool resaltar_primera = false);
    void Habilitar();
    void Agrandar();
    void Achicar();
    void AgregarEtiqueta();
    void Buscar(bool desde_principio);
    void ElegirTema(int indice);
    void Imprimir(std::span<const LineaReporte> lineas);
    void ImprimirRango();

    ReporteFijo reporte_;
    VistaReporte vista_;
    QString documento_;
    QString busqueda_;
    bool temas_;
    int papel_ = 9;
    int rango_ = 2;
    std::vector<LineaVisor*> lineas_;
    QVBoxLayout* columna_ = nullptr;
    QLabel* titulo_ = nullptr;
    QLabel* porcentaje_ = nullptr;
    QFrame* espere_ = nullptr;
    QFrame* panel_temas_ = nullptr;
    QComboBox* combo_ = nullptr;
    QPushButton* imprimir_tema_ = nullptr;
    QPushButton* boton_temas_ = nullptr;
    std::vector<QWidget*> movimiento_;
    QButtonGroup* hojas_ = nullptr;
    QButtonGroup* rangos_ = nullptr;
};

}  // namespace torv::gui
