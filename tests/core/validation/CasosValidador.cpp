/*
 * Builds the fixtures the validator tests share. It turns a layout into field descriptions, builds
 * a one-record in-memory table from a clean record plus changes, and collects the numbers of the
 * rules a prepared validator reports as failing.
 */
#include "CasosValidador.h"

namespace torv::test {

// Text fields keep the layout's width, while number and date fields are always described with
// width 8, whatever the layout says.
std::vector<FieldInfo> CamposDe(const TablaLayout& layout) {
    std::vector<FieldInfo> campos;
    for (const CampoLayout& c : layout.campos) {
        switch (c.clase) {
            case Clase::Texto:
                campos.push_back({c.nombre, kTipoTexto, c.ancho});
                break;
            case Clase::Numero:
                campos.push_back({c.nombre, kTipoNumero, 8});
                break;
            case Clase::Fecha:
                campos.push_back({c.nombre, kTipoFecha, 8});
                break;
        }
    }
    return campos;
}

RegistrosMemoria UnRegistro(const TablaLayout& layout, const Cambios& limpio,
                            const Cambios& cambios) {
    RegistrosMemoria registros(CamposDe(layout));
    // Appends the single empty record that the two Poner loops then fill in.
    registros.Agregar({});
    for (const auto& [campo, valor] : limpio) registros.Poner(campo, valor);
    // The changes go second, so a field named in both lists is written with the change's value
    // last.
    for (const auto& [campo, valor] : cambios) registros.Poner(campo, valor);
    return registros;
}

std::vector<int> Fallas(ValidadorTabla& validador, const RecordSet& registros) {
    validador.Preparar(registros);
    std::vector<int> fallan;
    // Rules are numbered from 1 through Items() inclusive, and Preparar must have run on the same
    // records before any Errores call.
    for (int j = 1; j <= validador.Items(); ++j) {
        if (validador.Errores(j, registros)) fallan.push_back(j);
    }
    return fallan;
}

}  // namespace torv::test
