#pragma once
// The four input tables (DATOSEMP, AFILIADO, REVISTA, SALARIO) in their two forms — dBASE table
// and fixed-width text — as data in one place, and the final tables that travel in the
// package. Validators publish the structure descriptors, converters the text descriptors, and
// the companion model tables are made from the same rows.

#include <string>
#include <vector>

#include "tables/DbfField.h"

namespace torv {

enum class Clase { Texto, Numero, Fecha };

struct CampoLayout {
    std::string nombre;
    Clase clase;
    int ancho;   // table width of a text field (numbers and dates: 8, the engine size)
    int inicio;  // 1-based position in the text line
    int largo;   // characters in the text line
    int decimales;
    std::string descripcion;  // printed by the structure check
};

struct TablaLayout {
    std::string nombre;  // "DATOSEMP"
    std::string modelo;  // the model table in APP: "MODELODA.DBF"
    int largo_linea;     // characters of a text line, without CR LF
    std::vector<CampoLayout> campos;
};

const TablaLayout& LayoutDatosemp();
const TablaLayout& LayoutAfiliado();
const TablaLayout& LayoutRevista();
const TablaLayout& LayoutSalario();
// The four, in the order DATOSEMP, AFILIADO, REVISTA, SALARIO.
const std::vector<const TablaLayout*>& LayoutsEntrada();

// "CODEMP;10;6;Código de Empleador": field name, engine type code, engine size, description.
std::vector<std::string> DescriptoresEstructura(const TablaLayout& tabla);

// "CODEMP;C;1;6;0": field name, kind letter, start, length, decimals. In REVISTA the NRODOC
// descriptor is "NRODOC;N;8;8 ;0" and the last one "CUIL;C;165;11".
std::vector<std::string> DescriptoresTexto(const TablaLayout& tabla);

// The dBASE fields of a model table: text at its width, numbers wide enough for every value
// the text import can produce (with their decimals), dates.
std::vector<DbfField> CamposModelo(const TablaLayout& tabla);

// The final tables that travel in the package, each with its fields in insertion order.
struct TablaFinal {
    std::string archivo;  // "DEMFINAL.DBF"
    std::vector<DbfField> campos;
};
const std::vector<TablaFinal>& TablasFinales();

}  // namespace torv
