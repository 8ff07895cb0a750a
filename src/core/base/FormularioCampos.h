#pragma once
// The work form over plain fields: what the command line, the benchmarks and the tests hand to
// the core. Every value is a public field; the progress outputs are kept as last set.

#include <string>

#include "base/FormularioTrabajo.h"

namespace torv {

class FormularioCampos : public FormularioTrabajo {
public:
    std::string codemp, nomemp, nucuit, tliq, tdecj, dvdor, iomasino = "N", directorio;
    std::string t1[5];
    std::string leyenda, totalrg, cuentarg;
    int vista = -1;
    bool cancelar = false;  // what CancelacionPedida answers

    std::string CODEMP() const override { return codemp; }
    std::string NOMEMP() const override { return nomemp; }
    std::string NUCUIT() const override { return nucuit; }
    std::string text1(int i) const override { return t1[i]; }
    void set_text1(int i, const std::string& v) override { t1[i] = v; }
    std::string TLIQ() const override { return tliq; }
    std::string TDECJ() const override { return tdecj; }
    void set_TLIQ(const std::string& v) override { tliq = v; }
    void set_TDECJ(const std::string& v) override { tdecj = v; }
    std::string DVDOR() const override { return dvdor; }
    std::string IOMASINO() const override { return iomasino; }
    void set_IOMASINO(const std::string& v) override { iomasino = v; }
    std::string DIRECTORIO() const override { return directorio; }
    void set_DIRECTORIO(const std::string& v) override { directorio = v; }
    void set_LEYENDA_SUCESOS(const std::string& t) override { leyenda = t; }
    void set_TOTALRG(const std::string& t) override { totalrg = t; }
    void set_CUENTARG(const std::string& t) override { cuentarg = t; }
    void set_VISTA(int i) override { vista = i; }
    bool CancelacionPedida() const override { return cancelar; }
};

}  // namespace torv
