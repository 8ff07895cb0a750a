/*
 * Holds the four input layouts as constant rows and derives every other form from them: structure
 * descriptors, text descriptors, model-table fields and the final package tables. Each row reads
 * name, kind, table width, 1-based text start, text length, decimals and description. The derived
 * forms only reorder or convert these values, so a change to a row reaches all of them. The final
 * tables are built once, at the first call of TablasFinales.
 */
#include "import/Layouts.h"

#include <algorithm>
#include <stdexcept>

namespace torv {
namespace {

// Short aliases for the kinds used in the rows below.
constexpr Clase C = Clase::Texto;
constexpr Clase N = Clase::Numero;
constexpr Clase D = Clase::Fecha;

// In all four layouts each field starts right after the previous one, with no gaps, and the last
// one ends exactly at the line width: here NCUIT starts at 103 with 11 characters, and 103 + 11 -
// 1 = 113.
const TablaLayout kDatosemp{"DATOSEMP",
                            "MODELODA.DBF",
                            113,
                            {
                                {"CODEMP", C, 6, 1, 6, 0, "Código de Empleador"},
                                {"NOMEMP", C, 40, 7, 40, 0, "Nombre de la Entidad"},
                                {"DOMICILIO", C, 30, 47, 30, 0, "Domicilio de la Entidad"},
                                {"LOCALIDAD", C, 20, 77, 20, 0, "Localidad de la entidad"},
                                {"CODPOSTAL", C, 6, 97, 6, 0, "Código Postal"},
                                {"NCUIT", C, 11, 103, 11, 0, "Nº de C.U.I.T."},
                            }};

// Dates take 10 characters in the text but 8 in the table, and every number, even TIPODOC read
// from one character, has ancho 8.
const TablaLayout kAfiliado{"AFILIADO",
                            "MODELOAF.DBF",
                            158,
                            {
                                {"CODEMP", C, 6, 1, 6, 0, "Código de Empleador"},
                                {"TIPODOC", N, 8, 7, 1, 0, "Tipo de Documento"},
                                {"NRODOC", N, 8, 8, 8, 0, "Nº de Documento"},
                                {"CUIL", C, 11, 16, 11, 0, "Cuil"},
                                {"APENOM", C, 35, 27, 35, 0, "Nombre del Agente"},
                                {"DOMICILIO", C, 30, 62, 30, 0, "Domicilio del Agente"},
                                {"LOCALIDAD", C, 20, 92, 20, 0, "Localidad"},
                                {"CODPOSTAL", C, 6, 112, 6, 0, "Código Postal"},
                                {"FECNAC", D, 8, 118, 10, 0, "Fecha de Nacimiento"},
                                {"NACIONA", C, 1, 128, 1, 0, "Nacionalidad"},
                                {"SEXO", C, 1, 129, 1, 0, "Sexo"},
                                {"ESTCIVIL", C, 1, 130, 1, 0, "Estado Civil"},
                                {"ESTUAFI", N, 8, 131, 1, 0, "Estudios"},
                                {"PROFE", C, 25, 132, 25, 0, "Profesión"},
                                {"CANTHIJOS", N, 8, 157, 2, 0, "Cantidad de Hijos"},
                            }};

const TablaLayout kRevista{"REVISTA",
                           "MODELORE.DBF",
                           175,
                           {
                               {"CODEMP", C, 6, 1, 6, 0, "Código de Empleador"},
                               {"TIPODOC", N, 8, 7, 1, 0, "Tipo de Documento"},
                               {"NRODOC", N, 8, 8, 8, 0, "Nº de Documento"},
                               {"NROLEG", C, 8, 16, 8, 0, "Nº de Legajo"},
                               {"FINGEMP", D, 8, 24, 10, 0, "Fecha de Ingreso a la Entidad"},
                               {"FECBAJA", D, 8, 34, 10, 0, "Fecha de Baja de la Entidad"},
                               {"REGEST", C, 2, 44, 2, 0, "Régimen Estatutario"},
                               {"ENCPREV", C, 2, 46, 2, 0, "Encuadre Previsional"},
                               {"MODREV", C, 1, 48, 1, 0, "Modalidad de Revista"},
                               {"AGRUP", C, 6, 49, 6, 0, "Agrupamiento"},
                               {"CATRE", C, 5, 55, 5, 0, "Categoria de Revista"},
                               {"CATFU", C, 5, 60, 5, 0, "Categoría Funcional"},
                               {"CARGO", C, 25, 65, 25, 0, "Cargo Actual"},
                               {"FECPOS", D, 8, 90, 10, 0, "Fecha Posesión del Cargo"},
                               {"REGH", N, 8, 100, 2, 0, "Régimen Horario"},
                               {"FORPAGO", C, 1, 102, 1, 0, "Forma de Pago"},
                               {"LICENCIA", C, 1, 103, 1, 0, "Licencias"},
                               {"FECLIC", D, 8, 104, 10, 0, "Fecha Comienzo de la Licencia"},
                               {"FEFLIC", D, 8, 114, 10, 0, "Fecha Finalización de Licencia"},
                               {"ARKOR", N, 8, 124, 2, 0, "Antiguedad Reconocida s/KOR"},
                               {"AROTS", N, 8, 126, 2, 0, "Otras Antiguedades Reconocidas"},
                               {"BENPRE", C, 1, 128, 1, 0, "Beneficio Previsional"},
                               {"CAJAOT", C, 2, 129, 2, 0, "Caja Otorgante"},
                               {"FECBEN", D, 8, 131, 10, 0, "Fecha del Beneficio"},
                               {"NCARGO", N, 8, 141, 4, 0, "Número de Cargo"},
                               {"NDIPREGEP", N, 8, 145, 11, 0, "Número Dipregep"},
                               {"NCUE", N, 8, 156, 9, 0, "Número CUE"},
                               {"CUIL", C, 11, 165, 11, 0, "Cuil"},
                           }};

// IMPORTE is the only field with decimals in the four layouts: 12 characters, 2 of them decimals.
const TablaLayout kSalario{"SALARIO",
                           "MODELOSA.DBF",
                           106,
                           {
                               {"CODEMP", C, 6, 1, 6, 0, "Código de Empleador"},
                               {"PERLIQ", C, 7, 7, 7, 0, "Período Liquidado"},
                               {"NUMLIQ", N, 8, 14, 2, 0, "Nº de Liquidación"},
                               {"TIPOLIQ", C, 1, 16, 1, 0, "Tipo de Liquidación"},
                               {"TIPDJUR", C, 1, 17, 1, 0, "Tipo de Decl. Jurada"},
                               {"CUIL", C, 11, 18, 11, 0, "Cuil"},
                               {"NCARGO", N, 8, 29, 4, 0, "Número de Cargo"},
                               {"CODCKOR", C, 6, 33, 6, 0, "Código s/KOR"},
                               {"CODCEMP", C, 8, 39, 8, 0, "Código s/Empleador"},
                               {"TIPCONC", C, 3, 47, 3, 0, "Tipo de Concepto"},
                               {"DESCRI", C, 25, 50, 25, 0, "Descripción del Concepto"},
                               {"IMPORTE", N, 8, 75, 12, 2, "Importe"},
                               {"AN_KOR", N, 8, 87, 2, 0, "Años Antiguedad KOR"},
                               {"ME_KOR", N, 8, 89, 2, 0, "Meses Antiguedad KOR"},
                               {"AN_OTSC", N, 8, 91, 2, 0, "Años Antiguedad Ot Cajas"},
                               {"ME_OTSC", N, 8, 93, 2, 0, "Meses Antiguedad Ot Cajas"},
                               {"AN_ADOC", N, 8, 95, 2, 0, "Años Antiguedad Docente"},
                               {"ME_ADOC", N, 8, 97, 2, 0, "Meses Antiguedad Docente"},
                               {"FORPAGO", C, 1, 99, 1, 0, "Forma de Pago"},
                               {"DI_IN_CD", N, 8, 100, 2, 0, "Días Licencia c/Desc."},
                               {"DI_LI_SGH", N, 8, 102, 2, 0, "Días Licencia S/Goce Hab."},
                               {"ENCPREV", C, 2, 104, 2, 0, "Encuadre Previsional"},
                               {"MODREV", C, 1, 106, 1, 0, "Modalidad de Revista"},
                           }};

// The engine type code written into structure descriptors for each kind; a value outside the enum
// gives 0.
int TipoMotor(Clase clase) {
    switch (clase) {
        case Clase::Texto:
            return 10;
        case Clase::Numero:
            return 7;
        case Clase::Fecha:
            return 8;
    }
    return 0;
}

// The kind letter of text descriptors; a value outside the enum falls back to 'C'.
char Letra(Clase clase) {
    switch (clase) {
        case Clase::Texto:
            return 'C';
        case Clase::Numero:
            return 'N';
        case Clase::Fecha:
            return 'D';
    }
    return 'C';
}

// A text field takes its ancho and a date always 8, but a number's width comes from its text
// length. IMPORTE, 12 characters with 2 decimals, becomes N width 14 with 2 decimals; CANTHIJOS, 2
// characters, becomes N width 3. A value outside the enum yields a default DbfField.
DbfField CampoDbf(const CampoLayout& c) {
    switch (c.clase) {
        case Clase::Texto:
            return {c.nombre, 'C', c.ancho, 0};
        // Room for a sign and, with decimals, the point: every number of `largo` digits fits.
        case Clase::Numero:
            return {c.nombre, 'N', c.largo + (c.decimales > 0 ? 2 : 1), c.decimales};
        case Clase::Fecha:
            return {c.nombre, 'D', 8, 0};
    }
    return {};
}

// Linear search by exact name. A name not in the layout throws std::logic_error instead of
// yielding a default field.
const CampoLayout& Campo(const TablaLayout& tabla, const std::string& nombre) {
    const auto it = std::find_if(tabla.campos.begin(), tabla.campos.end(),
                                 [&](const CampoLayout& c) { return c.nombre == nombre; });
    if (it == tabla.campos.end()) throw std::logic_error("campo desconocido: " + nombre);
    return *it;
}

// Keeps the order of `nombres`, not the layout's, and repeats a field when its name is repeated.
std::vector<DbfField> Seleccion(const TablaLayout& tabla, const std::vector<std::string>& nombres) {
    std::vector<DbfField> out;
    for (const auto& n : nombres) out.push_back(CampoDbf(Campo(tabla, n)));
    return out;
}

// DEMFINAL copies the DATOSEMP model fields. AFIFINAL adds XARKOR and XAROTS, each N width 3,
// after the AFILIADO ones. REVFINAL takes 18 of the 28 REVISTA fields in the listed order, so CUIL
// and NCARGO follow CODEMP, and the other ten, such as TIPODOC, NRODOC and LICENCIA, are left out.
// SALFINAL appends REVISTA's NDIPREGEP, 11 characters, as N width 12.
std::vector<TablaFinal> ArmarFinales() {
    std::vector<TablaFinal> out;
    out.push_back({"DEMFINAL.DBF", CamposModelo(kDatosemp)});

    auto afi = CamposModelo(kAfiliado);
    afi.push_back({"XARKOR", 'N', 3, 0});
    afi.push_back({"XAROTS", 'N', 3, 0});
    out.push_back({"AFIFINAL.DBF", afi});

    out.push_back(
        {"REVFINAL.DBF",
         Seleccion(kRevista, {"CODEMP", "CUIL", "NCARGO", "NROLEG", "FINGEMP", "FECBAJA", "REGEST",
                              "ENCPREV", "MODREV", "AGRUP", "CATRE", "CATFU", "CARGO", "FECPOS",
                              "REGH", "FORPAGO", "NDIPREGEP", "NCUE"})});

    auto sal = CamposModelo(kSalario);
    sal.push_back(CampoDbf(Campo(kRevista, "NDIPREGEP")));
    out.push_back({"SALFINAL.DBF", sal});
    return out;
}

}  // namespace

const TablaLayout& LayoutDatosemp() {
    return kDatosemp;
}
const TablaLayout& LayoutAfiliado() {
    return kAfiliado;
}
const TablaLayout& LayoutRevista() {
    return kRevista;
}
const TablaLayout& LayoutSalario() {
    return kSalario;
}

// Built at the first call; the pointers refer to the namespace-scope layouts, which live as long
// as the program.
const std::vector<const TablaLayout*>& LayoutsEntrada() {
    static const std::vector<const TablaLayout*> tablas = {&kDatosemp, &kAfiliado, &kRevista,
                                                           &kSalario};
    return tablas;
}

// A number's size is its ancho 8, not its text length: TIPODOC gives "TIPODOC;7;8;Tipo de
// Documento".
std::vector<std::string> DescriptoresEstructura(const TablaLayout& tabla) {
    std::vector<std::string> out;
    for (const auto& c : tabla.campos) {
        out.push_back(c.nombre + ";" + std::to_string(TipoMotor(c.clase)) + ";" +
                      std::to_string(c.ancho) + ";" + c.descripcion);
    }
    return out;
}

// AFILIADO's FECNAC gives "FECNAC;D;118;10;0". The REVISTA exceptions compare addresses, so they
// apply only to the object LayoutRevista returns, never to a copy of it.
std::vector<std::string> DescriptoresTexto(const TablaLayout& tabla) {
    std::vector<std::string> out;
    for (const auto& c : tabla.campos) {
        std::string d = c.nombre + ";" + Letra(c.clase) + ";" + std::to_string(c.inicio) + ";" +
                        std::to_string(c.largo);
        if (&tabla == &kRevista && c.nombre == "NRODOC") d += " ";
        if (!(&tabla == &kRevista && c.nombre == "CUIL")) d += ";" + std::to_string(c.decimales);
        out.push_back(d);
    }
    return out;
}

// Layout order, each field converted by CampoDbf; SALARIO gives 23 fields.
std::vector<DbfField> CamposModelo(const TablaLayout& tabla) {
    std::vector<DbfField> out;
    for (const auto& c : tabla.campos) out.push_back(CampoDbf(c));
    return out;
}

// ArmarFinales runs once, and every later call returns the same vector.
const std::vector<TablaFinal>& TablasFinales() {
    static const std::vector<TablaFinal> tablas = ArmarFinales();
    return tablas;
}

}  // namespace torv
