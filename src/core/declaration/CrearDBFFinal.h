#pragma once
// The four final tables that travel in the package (DEMFINAL, AFIFINAL, REVFINAL, SALFINAL in
// APP/ENVIOS): the empty templates of APP are copied into ENVIOS and each is filled from its
// validated input table with one insertion; a summary compares the records read in stage 1 with
// those captured. Employer P10501 has its DIP lines typed DPS; employer P40105 carries each
// salary line's Dipregep number from its position.

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "tables/Apertura.h"
#include "validation/ColecVDBF.h"

namespace torv {

class FormularioTrabajo;
class Interaccion;

class CrearDBFFinal {
public:
    // Copies every APP/???FINAL.DBF into APP/ENVIOS, overwriting.
    CrearDBFFinal(const std::filesystem::path& app, Interaccion& ui);

    void Fm(FormularioTrabajo& form) { form_ = &form; }

    // `tablas`: the four tables with the records read in stage 1, in the order DATOSEMP,
    // AFILIADO, REVISTA, SALARIO. Shows the summary; true when every table captured records and
    // the salary correction succeeded.
    bool Generar(const std::vector<CantidadRegTablas>& tablas);

private:
    std::filesystem::path app_;
    Interaccion& ui_;
    FormularioTrabajo* form_ = nullptr;
    Apertura base_;
    std::array<double, 4> capturados_{};
};

}  // namespace torv
