#pragma once
// The lower part of the work form: the five categories `VISTA(0..4)` and "Generar Salario.txt"
// in `FRAME_BOTONES`, the tick list `LISTAREPORT` of the category's documents in `FRAME4`,
// `VERREPORT` (open or send the current file) and `ELIMINAR` (delete the ticked files).
// `VERREPORT` is enabled exactly when the list is not empty, `ELIMINAR` when an entry is ticked.

#include <QWidget>
#include <array>
#include <filesystem>
#include <memory>

class QGroupBox;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace torv {
class Interaccion;
}

namespace torv::gui {

class C_Listas;

class ListaReportes : public QWidget {
    Q_OBJECT
public:
    ListaReportes(std::filesystem::path app, Interaccion& ui, QWidget* padre = nullptr);
    ~ListaReportes() override;

    // Selects category i (0 "DDJJ Ok" to 4 "Excel") and refills the list.
    void Seleccionar(int i);
    // Refills the list of the current category.
    void Refrescar();
    // Whether the spreadsheet application can open the concept workbooks.
    void HojaDisponible(bool disponible) { hoja_disponible_ = disponible; }
    // Locks the categories, the button frame, the list and both buttons during long work.
    void Bloquear(bool bloqueado);

signals:
    // "Generar Salario.txt" was pressed.
    void GenerarSalario();

private:
    void VerReporte();
    void Eliminar();
    void Habilitar();

    std::filesystem::path app_;
    Interaccion& ui_;
    bool hoja_disponible_ = false;
    bool bloqueado_ = false;
    int vista_ = 0;
    std::array<QRadioButton*, 5> vista_botones_{};
    QGroupBox* frame_botones_;
    QGroupBox* frame4_;
    QListWidget* lista_;
    QPushButton* verreport_;
    QPushButton* eliminar_;
    QPushButton* ej_sal_txt_;
    std::unique_ptr<C_Listas> filler_;
};

}  // namespace torv::gui
