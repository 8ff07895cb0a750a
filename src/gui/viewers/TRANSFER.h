#pragma once
// The transfer dialog of one package of ENVIOS: by FTP to the institute (the core's route, its
// status lines shown live, the upload with a progress bar in bytes and a "Cancelar" button,
// ending in the receipt viewer), by copy to the folder chosen in the work form, or by putting
// the package's full path on the clipboard for the institute's web page.

#include <QDialog>
#include <filesystem>
#include <memory>

#include "base/Regional.h"

class QFrame;
class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;

namespace torv {
class FormularioTrabajo;
}

namespace torv::gui {

class TRANSFER : public QDialog {
    Q_OBJECT
public:
    // `formulario` gives the employer name (NOMEMP) and the chosen folder (DIRECTORIO), read
    // when a route starts.
    TRANSFER(std::filesystem::path app, const QString& paquete, const FormularioTrabajo& formulario,
             Regional regional, QWidget* padre = nullptr);
    ~TRANSFER() override;

    // Archivo_a_Transf: the dialog for the package `paquete` (a name in APP/ENVIOS), modally.
    static void Archivo_a_Transf(QWidget* padre, const std::filesystem::path& app,
                                 const QString& paquete, const FormularioTrabajo& formulario,
                                 const Regional& regional);

    // The status display's hooks (the core's transfer status and upload progress).
    void AgregarEstado(const QString& linea);
    bool Progreso(std::int64_t enviados, std::int64_t total);

protected:
    void reject() override;

private:
    void ViaFtp();
    void CopiaDisco();
    void CopiarRuta();
    void Ocupar(bool ocupado);
    std::filesystem::path Paquete() const;

    std::filesystem::path app_;
    const FormularioTrabajo& formulario_;
    Regional regional_;
    bool ocupado_ = false;
    bool cancelar_ = false;
    QLabel* archizip_ = nullptr;
    QFrame* frame1_ = nullptr;
    QFrame* frame2_ = nullptr;
    QFrame* frame3_ = nullptr;
    QListWidget* estado_ = nullptr;
    QProgressBar* progreso_ = nullptr;
    QPushButton* cancelar_boton_ = nullptr;
    QPushButton* salir_ = nullptr;
    QWidget* unlo_ = nullptr;
};

}  // namespace torv::gui
