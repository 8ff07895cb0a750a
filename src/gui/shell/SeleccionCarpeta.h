#pragma once
// The choice of the input folder on the work form: `Drive1` (the mounted volumes and the home
// folder, re-read by `Image1`), the folder tree `Dir1`, the file list `File1` with the four input
// names of the current mode (letter case ignored) and its label, and `DIRECTORIO`, the chosen
// folder ending in "/". A folder that cannot be read, or has disappeared, is refused with the
// form's message and the previous choice stays.

#include <QString>
#include <QWidget>
#include <filesystem>
#include <string>

class QComboBox;
class QFileSystemModel;
class QLabel;
class QListWidget;
class QModelIndex;
class QToolButton;
class QTreeView;

namespace torv {
class Interaccion;
}

namespace torv::gui {

class SeleccionCarpeta : public QWidget {
    Q_OBJECT
public:
    SeleccionCarpeta(std::filesystem::path app, Interaccion& ui, QWidget* padre = nullptr);

    // Points `Dir1` at `carpeta` and chooses it; false (after the message) when it cannot be read.
    bool MostrarCarpeta(const std::filesystem::path& carpeta);
    // The chosen folder ("" before any), ending in the separator.
    std::string Directorio() const { return directorio_; }
    // Switches `File1` between the four tables (.DBF) and the four text files (.TXT); the
    // selection is emptied.
    void ModoTexto(bool texto);
    // The selected names of `File1`, each followed by a carriage return.
    std::string Seleccionados() const { return seleccionados_; }
    // The number of files `File1` shows, after reading the folder again; -1 when the chosen
    // folder can no longer be read (its message shown).
    int ArchivosEnLista();
    // Re-reads the mounted volumes into `Drive1`.
    void ReleerDispositivos();
    QWidget* ListaCarpetas() const;

signals:
    // The chosen folder changed (the entry fields are to be cleared).
    void CarpetaCambiada();

private:
    void CambiarDispositivo(int indice);
    void AbrirCarpeta(const QModelIndex& indice);
    bool Elegir(const std::filesystem::path& carpeta);
    bool LlenarArchivos();
    void SeleccionArchivos();

    std::filesystem::path app_;
    Interaccion& ui_;
    bool modo_texto_ = false;
    std::filesystem::path carpeta_;
    QString mostrar_;  // the folder last shown by the program, kept in view while read
    std::string directorio_;
    std::string seleccionados_;
    QComboBox* drive1_;
    QToolButton* image1_;
    QTreeView* dir1_;
    QFileSystemModel* modelo_;
    QLabel* etiqueta_archivos_;
    QListWidget* file1_;
    QLabel* directorio_label_;
};

}  // namespace torv::gui
