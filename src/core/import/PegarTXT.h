#pragma once
// The main work form's paste action: confirms the selected text files with the user, runs the
// text import over them and, when the width check fails, points the report list at the error
// reports.

#include <filesystem>
#include <string_view>

namespace torv {

class FormularioTrabajo;
class Interaccion;

struct ResultadoPegado {
    enum class Estado {
        Convertido,
        ErroresDeAncho,
        Rechazado,
        Cancelado,  // the user cancelled; TABLAS_TRANSFER is as it was
    } estado = Estado::Rechazado;
    std::filesystem::path reporte;  // the width report, when one was written
};

// `seleccionados`: the selected file names of the form's folder DIRECTORIO, each followed by a
// carriage return (empty when nothing is selected).
ResultadoPegado PegarTXT(const std::filesystem::path& app, FormularioTrabajo& form, Interaccion& ui,
                         std::string_view seleccionados);

}  // namespace torv
