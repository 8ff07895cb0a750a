#pragma once
// The work values of the main work form under its controls' names, and its progress outputs.
// The Qt form INICIAL implements it over its widgets; the CLI and the tests over plain fields.

#include <string>

namespace torv {

class FormularioTrabajo {
public:
    virtual ~FormularioTrabajo() = default;

    // Work values (inputs of a run). text1(0..4): declaration number, number within the month,
    // month, year, liquidation number.
    virtual std::string CODEMP() const = 0;
    virtual std::string NOMEMP() const = 0;
    virtual std::string NUCUIT() const = 0;  // as shown, with dashes
    virtual std::string text1(int i) const = 0;
    virtual void set_text1(int i, const std::string& valor) = 0;
    virtual std::string TLIQ() const = 0;   // "Normal", "Adicional" or "Complementaria"
    virtual std::string TDECJ() const = 0;  // "Original" or "Rectificativa"
    virtual void set_TLIQ(const std::string& valor) = 0;
    virtual void set_TDECJ(const std::string& valor) = 0;
    virtual std::string DVDOR() const = 0;
    virtual std::string IOMASINO() const = 0;  // the tag: "S" or "N"
    virtual void set_IOMASINO(const std::string& valor) = 0;
    virtual std::string DIRECTORIO() const = 0;  // the input folder, ending in the separator
    virtual void set_DIRECTORIO(const std::string& valor) = 0;

    // Progress outputs.
    virtual void set_LEYENDA_SUCESOS(const std::string& texto) = 0;
    virtual void set_TOTALRG(const std::string& texto) = 0;
    virtual void set_CUENTARG(const std::string& texto) = 0;  // also lets pending events run
    // True when the user asked to cancel the running work.
    virtual bool CancelacionPedida() const = 0;
    // Lets pending window events run during long work (nothing without a window).
    virtual void AtenderEventos() {}
    virtual void set_VISTA(int i) = 0;
};

}  // namespace torv
