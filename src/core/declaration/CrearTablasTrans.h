#pragma once
// The four transient tables that the cross checks read, built in APP from the input tables of
// the folder DIRECTORIO: AFITRANS (affiliates per CUIL), REVTRANS (positions), SALTRANS (salary
// positions, framework 12 left out) and APPTRANS (sums per concept type per position), with
// the indexes AFI, REV and SAL. Engine failures are shown by the table access object; a table
// whose creation or insertion failed is left absent (a half-filled one is removed), so the
// check that needs it reports that it could not run. Any failure makes Generar answer false,
// so stage 2 never passes over a table that was not filled.

#include <filesystem>

#include "tables/Apertura.h"

namespace torv {

class FormularioTrabajo;
class Interaccion;

class CrearTablasTrans {
public:
    // Opens APP as the database.
    CrearTablasTrans(const std::filesystem::path& app, Interaccion& ui);
    ~CrearTablasTrans();

    // True when every table and index was built.
    bool Generar(FormularioTrabajo& form);

    // Whether a transient table is filled by the direct aggregation when it applies (the
    // default) or always through the engine's statement; both write the same bytes.
    void AgregacionDirecta(bool usar) { directa_ = usar; }

private:
    bool Construir(const std::string& tabla, const std::string& creacion,
                   const std::string& insercion, const std::string& carpeta,
                   const std::string& origen);
    bool Directa(const std::string& tabla, const std::string& carpeta, const std::string& origen);
    bool Ejecutar(const std::string& sentencia);

    std::filesystem::path app_;
    Apertura base_;
    bool directa_ = true;
};

}  // namespace torv
