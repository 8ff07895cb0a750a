#pragma once
// The main work form: it holds the values of the current work under the controls' names (it is
// the core's FormularioTrabajo), chooses the input folder, converts text input, starts the
// verification run and lists the produced files. During long work it is locked except for the
// progress of `Frame2` and its "Cancelar" button; the core is never entered twice at once.

#include <QString>
#include <QWidget>
#include <array>
#include <filesystem>
#include <functional>

#include "base/FormularioTrabajo.h"
#include "base/Regional.h"
#include "shell/Empleador.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;

namespace torv {
class Interaccion;
}

namespace torv::gui {

class CajaTexto;
class ListaReportes;
class SeleccionCarpeta;

class INICIAL : public QWidget, public FormularioTrabajo {
    Q_OBJECT
public:
    INICIAL(std::filesystem::path app, Interaccion& ui, Regional regional,
            QWidget* padre = nullptr);

    // Start-up: `Dir1` at APP, no liquidation types chosen, category "DDJJ Ok".
    void Preparar();
    // The employer record read at start or just confirmed in EMPLEADOR.
    void MostrarEmpleador(const Empleador& empleador);
    void set_FECSERV(const QString& fecha);
    QString FECSERV() const;
    // The spreadsheet availability of start-up: `SINOFFICE` shows when it is false.
    void set_HojaDisponible(bool disponible);
    // Chooses `carpeta` in `Dir1` and presses `VERIFICA` (the folder named on the command line).
    void VerificarCarpeta(const std::filesystem::path& carpeta);
    // True while long work runs.
    bool Ocupado() const { return ocupado_; }
    // Asks the running work to stop at its next record boundary.
    void PedirCancelacion() { cancelacion_ = true; }
    // Shows `FRAMESALIDA` ("Cerrando conexión ...") and paints it at once.
    void MostrarSalida();

    // FormularioTrabajo.
    std::string CODEMP() const override;
    std::string NOMEMP() const override;
    std::string NUCUIT() const override;
    std::string text1(int i) const override;
    void set_text1(int i, const std::string& valor) override;
    std::string TLIQ() const override;
    std::string TDECJ() const override;
    void set_TLIQ(const std::string& valor) override;
    void set_TDECJ(const std::string& valor) override;
    std::string DVDOR() const override;
    std::string IOMASINO() const override { return iomasino_; }
    void set_IOMASINO(const std::string& valor) override;
    std::string DIRECTORIO() const override;
    void set_DIRECTORIO(const std::string& valor) override;
    void set_LEYENDA_SUCESOS(const std::string& texto) override;
    void set_TOTALRG(const std::string& texto) override;
    void set_CUENTARG(const std::string& texto) override;
    bool CancelacionPedida() const override { return cancelacion_; }
    // Paints the progress and lets "Cancelar" be pressed during a long engine statement.
    void AtenderEventos() override;
    void set_VISTA(int i) override;

signals:
    // Long work started (true) or ended (false): the frame locks its menu items.
    void Bloqueado(bool bloqueado);
    // Long work ended and the form is unlocked.
    void TrabajoTerminado();
    // "Salir del Aplicativo" was pressed.
    void SalirPedido();

private:
    void ConstruirEntradas(QGroupBox* frame2);
    void Verificar();
    void CambiarModo();
    void PegarTxt();
    void GenerarSalario();
    void MostrarInfo();
    void LimpiarCampos();
    void MostrarDvdor(bool visible);
    void ActualizarID(int i);
    void Bloquear(bool bloqueado);
    // Runs `trabajo` with the form locked; an unexpected failure is shown, never thrown.
    void Trabajar(const std::function<void()>& trabajo);

    std::filesystem::path app_;
    Interaccion& ui_;
    Regional regional_;
    std::string iomasino_ = "S";
    bool modo_texto_ = false;
    bool ocupado_ = false;
    bool bloqueado_ = false;
    bool cancelacion_ = false;
    bool dvdor_visible_ = false;

    QLabel* codemp_;
    QLabel* nomemp_;
    QLabel* nucuit_;
    QLabel* iomasino_label_;
    QLabel* fecserv_;
    QWidget* sinoffice_;
    SeleccionCarpeta* carpeta_;
    QGroupBox* frame2_;
    std::array<CajaTexto*, 5> text1_{};
    std::array<QLabel*, 2> id_{};
    QComboBox* tliq_;
    QComboBox* tdecj_;
    CajaTexto* dvdor_;
    QLabel* tdvdor_;
    QPushButton* verifica_;
    QPushButton* capttxt_;
    QPushButton* pegartxt_;
    QPushButton* cons_m_u_;
    QPushButton* c_info_;
    QPushButton* cancelar_;
    QLabel* leyenda_;
    QLabel* totalrg_;
    QLabel* cuentarg_;
    QLabel* barra_;
    QWidget* frame_salida_;
    ListaReportes* reportes_;
};

}  // namespace torv::gui
