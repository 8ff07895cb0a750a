#pragma once
// Stage 2 of a verification: the cross-table checks over the transient tables in APP. Each check
// writes its section of the error report and counts its own findings; the stage passes when
// every check found nothing.

#include <filesystem>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/Regional.h"

namespace torv {

class FormularioTrabajo;
class Interaccion;
class RecordSet;

// One cross check. Tabla prepares the check's own lookups and names the transient table to
// walk; ImprimirErrores looks at the current row only (the caller moves on); Resumen writes the
// common summary, releases the lookups and answers true when the check found nothing. A check
// that could not run (a table it needs did not open) says so in its section and never passes.
class ChequeoCruzado {
public:
    virtual ~ChequeoCruzado() = default;

    virtual std::string Tabla(const std::filesystem::path& app, Interaccion& ui) = 0;
    virtual std::string MjePantalla() const = 0;
    virtual void SubTitulo(std::ostream& file) const = 0;
    virtual void ImprimirErrores(const RecordSet& registro, std::ostream& file) = 0;
    bool Resumen(std::ostream& file);

    int Errores() const { return errores_; }
    // Why the check could not run; empty while it can.
    const std::string& Fallo() const { return fallo_; }
    // Writes the reason the check could not run (once) and marks it as not run.
    void NoRealizado(std::ostream& file, const std::string& motivo);

protected:
    // Marks the check as not run; NoRealizado writes the reason.
    void Fallar(std::string motivo) { fallo_ = std::move(motivo); }
    // Writes one finding line and counts it.
    void Hallazgo(std::ostream& file, std::string_view texto);
    virtual void LiberarBusqueda() {}

private:
    int errores_ = 0;
    std::string fallo_;
    bool fallo_escrito_ = false;
};

class Colec_SAR {
public:
    explicit Colec_SAR(const Regional& regional) : regional_(regional) {}

    // Writes the stage-2 header and builds the five checks in their order.
    void CrearColeccion(std::ostream& file);
    const std::vector<std::unique_ptr<ChequeoCruzado>>& Lista() const { return lista_; }

private:
    Regional regional_;
    std::vector<std::unique_ptr<ChequeoCruzado>> lista_;
};

// Runs stage 2 over APP's transient tables, writing to the open error report; true when every
// check found nothing.
bool EjecutarEtapa2(const std::filesystem::path& app, std::ostream& file, const Regional& regional,
                    FormularioTrabajo& form, Interaccion& ui);

}  // namespace torv
