#pragma once
// The command line's front end for the core: messages are printed (title, then text, CR as a
// line break) and questions are answered yes only when the order was given --si.

#include <iosfwd>
#include <string>
#include <vector>

#include "shell/FormularioTrabajo.h"
#include "shell/Interaccion.h"

namespace torv::cli {

class ConsolaInteraccion : public Interaccion {
public:
    ConsolaInteraccion(std::ostream& out, bool si) : out_(out), si_(si) {}

    Respuesta Mensaje(std::string_view texto, std::string_view titulo, Icono icono,
                      Botones botones) override;
    std::optional<std::string> Entrada(std::string_view texto, std::string_view titulo,
                                       std::string_view inicial) override;
    void VerArchivo(const std::filesystem::path& reporte) override;
    void MostrarReporte(const std::filesystem::path& reporte) override;
    void MostrarResumen(const ResumenFinal& resumen) override;
    std::optional<std::string> PedirFecha() override;
    void VerRecibo(const std::vector<std::string>& valores) override;

    // The files the core opened in a viewer, in order.
    const std::vector<std::filesystem::path>& Abiertos() const { return abiertos_; }

private:
    std::ostream& out_;
    bool si_;
    std::vector<std::filesystem::path> abiertos_;
};

// The work values of one order; progress is not printed.
class FormularioConsola : public FormularioTrabajo {
public:
    std::string codemp, nomemp, nucuit, tliq, tdecj, dvdor, iomasino = "N", directorio;
    std::string t1[5];
    int vista = -1;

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
    void set_LEYENDA_SUCESOS(const std::string&) override {}
    void set_TOTALRG(const std::string&) override {}
    void set_CUENTARG(const std::string&) override {}
    void set_VISTA(int i) override { vista = i; }
};

}  // namespace torv::cli
