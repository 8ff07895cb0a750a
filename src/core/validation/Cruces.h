#pragma once
// The five cross checks of stage 2, in their run order: salary CUILs missing in AFILIADO,
// salary positions missing in REVISTA, CUILs repeated in AFILIADO, positions repeated in
// REVISTA, and personal contributions and net pay per position.

#include <memory>
#include <string>

#include "base/Regional.h"
#include "tables/Apertura.h"
#include "validation/ColecSAR.h"

namespace torv {

// A check that seeks each salary row in a transient table of its own.
class ChequeoConBusqueda : public ChequeoCruzado {
protected:
    // Opens `tabla` with `indice` in its own table access object on APP.
    void AbrirBusqueda(const std::filesystem::path& app, Interaccion& ui, const std::string& tabla,
                       const std::string& indice);
    // True when the keys were found (false also when the lookup table did not open).
    bool Encontrado(const std::vector<Value>& claves);
    void LiberarBusqueda() override;

private:
    std::unique_ptr<Apertura> busqueda_;
};

class ValidarSalarioAfiliado : public ChequeoConBusqueda {
public:
    std::string Tabla(const std::filesystem::path& app, Interaccion& ui) override;
    std::string MjePantalla() const override;
    void SubTitulo(std::ostream& file) const override;
    void ImprimirErrores(const RecordSet& registro, std::ostream& file) override;
};

class ValidarSalarioRevista : public ChequeoConBusqueda {
public:
    std::string Tabla(const std::filesystem::path& app, Interaccion& ui) override;
    std::string MjePantalla() const override;
    void SubTitulo(std::ostream& file) const override;
    void ImprimirErrores(const RecordSet& registro, std::ostream& file) override;
};

class ValidarAfiliadosRepetidos : public ChequeoCruzado {
public:
    std::string Tabla(const std::filesystem::path& app, Interaccion& ui) override;
    std::string MjePantalla() const override;
    void SubTitulo(std::ostream& file) const override;
    void ImprimirErrores(const RecordSet& registro, std::ostream& file) override;
};

class ValidarRevistaRepetidos : public ChequeoCruzado {
public:
    std::string Tabla(const std::filesystem::path& app, Interaccion& ui) override;
    std::string MjePantalla() const override;
    void SubTitulo(std::ostream& file) const override;
    void ImprimirErrores(const RecordSet& registro, std::ostream& file) override;
};

class ValidarAportesPers : public ChequeoCruzado {
public:
    explicit ValidarAportesPers(const Regional& regional) : regional_(regional) {}
    std::string Tabla(const std::filesystem::path& app, Interaccion& ui) override;
    std::string MjePantalla() const override;
    void SubTitulo(std::ostream& file) const override;
    void ImprimirErrores(const RecordSet& registro, std::ostream& file) override;

    // The personal contribution rate of a pension framework 1 to 11; 0 for any other.
    static double Tasa(double ecprev);

private:
    std::string Importe(double x) const;
    Regional regional_;
};

}  // namespace torv
