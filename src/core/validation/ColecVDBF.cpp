/*
 * Runs stage 1: the report header, the four validators built from the run items, then for each
 * table its structure check, one pass over its records and a summary, and finally the stage
 * conclusion. Error counts every fault both in the validator and in total_etapa_, which spans all
 * tables, while deleteados_ and avanzados_ belong to the current table and are reset by Resumen.
 * Once any structure check has failed, EjecutarEtapa1 still checks the structure of later tables
 * but no longer walks their records.
 */
#include "validation/ColecVDBF.h"

#include "base/Progreso.h"

#include <cstdio>

#include "base/FormularioTrabajo.h"
#include "base/Text.h"
#include "tables/Apertura.h"
#include "validation/ErroresGrales.h"
#include "validation/ValidarAfiliadoDBF.h"
#include "validation/ValidarDatosempDBF.h"
#include "validation/ValidarRevistaDBF.h"
#include "validation/ValidarSalarioPDBF.h"

namespace torv {
namespace {

// A count or number value in plain decimal form.
std::string Numero(double x) {
    char buffer[64];
    // "%.15g" gives up to 15 significant digits with no trailing zeros: 2026.0 prints "2026" and
    // 0.5 prints "0.5", while 1e16 switches to "1e+16".
    std::snprintf(buffer, sizeof buffer, "%.15g", x);
    return buffer;
}

std::string Numero(std::int64_t n) {
    return std::to_string(n);
}

// Splits "NAME;type;size;description" at its first three semicolons.
struct Descriptor {
    std::string_view nombre;
    int tipo = 0;
    int largo = 0;
    std::string_view descripcion;
};

// Example: "CODEMP;1;6;Código" gives nombre "CODEMP", tipo 1, largo 6, descripcion "Código".
// Missing semicolons leave the later parts empty, and a fourth part keeps any further semicolons.
// The views point into `texto`, which must outlive the result.
Descriptor LeerDescriptor(std::string_view texto) {
    std::string_view partes[4];
    for (int i = 0; i < 3; ++i) {
        const auto corte = texto.find(';');
        partes[i] = texto.substr(0, corte);
        texto = corte == std::string_view::npos ? std::string_view{} : texto.substr(corte + 1);
    }
    partes[3] = texto;
    return {partes[0], static_cast<int>(ValorNumerico(partes[1])),
            static_cast<int>(ValorNumerico(partes[2])), partes[3]};
}

std::string LineaCampo(const Descriptor& d, std::string_view falta) {
    // Ten leading blanks, e.g. "          Campo CODEMP (Código) : NO EXISTE".
    std::string linea(10, ' ');
    linea.append("Campo ").append(d.nombre).append(" (").append(d.descripcion).append(") : ");
    return linea.append(falta);
}

}  // namespace

Colec_VDBF::Colec_VDBF(Regional regional) : regional_(std::move(regional)) {}

void Colec_VDBF::Items_a_Validar(std::vector<std::string> items) {
    items_ = std::move(items);
}

std::string Colec_VDBF::Item(std::size_t i) const {
    return i < items_.size() ? items_[i] : "";
}

void Colec_VDBF::Encabezado(std::ostream& file, std::string_view nombre_reporte) {
    const std::string nombre(nombre_reporte);
    LineaErr(file, "         ERRORES DETECTADOS EN LA INFORMACION A ENVIAR", kEstiloCursiva);
    LineaErr(file, "         ~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~", kEstiloCursiva);
    // The header values are cut from the report name: characters 0-5 the entity, 7-10 the
    // declaration number and 11-12 its number in the month; the last two go through a number
    // conversion, so leading zeros drop ("0012" prints "12").
    LineaErr(file, "Entidad :                          " + CharSubstr(nombre, 0, 6));
    LineaErr(file, "Declaración Jurada Nº :            " +
                       Numero(ValorNumerico(CharSubstr(nombre, 7, 4))));
    LineaErr(file, "Nº de Declaración Jurada del mes : " +
                       Numero(ValorNumerico(CharSubstr(nombre, 11, 2))));
    LineaErr(file, "Fecha y Hora de Preceso :          " + FormatoGeneral(AhoraLocal(), regional_));
    LineaErr(file, kReglaTildes);
    LineaErr(file, "         ETAPA 1) CONTROL DE CALIDAD DE CONTENIDO", kEstiloCursiva);
}

void Colec_VDBF::CrearColeccion() {
    // Items 2-4 reach only the salary validator and item 5 only DATOSEMP; a missing item arrives
    // as "".
    auto datosemp = std::make_unique<ValidarDatosempDBF>();
    datosemp->Cod_Emp(Item(0));
    datosemp->Nu_Cuit(Item(5));
    auto afiliado = std::make_unique<ValidarAfiliadoDBF>();
    afiliado->Cod_Emp(Item(0));
    afiliado->Per_liq(Item(1));
    auto revista = std::make_unique<ValidarRevistaDBF>();
    revista->Cod_Emp(Item(0));
    revista->Per_liq(Item(1));
    auto salario = std::make_unique<ValidarSalarioPDBF>();
    salario->Cod_Emp(Item(0));
    salario->Per_liq(Item(1));
    salario->Tip_Liq(Item(2));
    salario->Tip_Djur(Item(3));
    salario->Num_Liq(Item(4));
    // Cleared first, so a second call replaces the validators instead of adding four more.
    coleccion_.clear();
    coleccion_.push_back(std::move(datosemp));
    coleccion_.push_back(std::move(afiliado));
    coleccion_.push_back(std::move(revista));
    coleccion_.push_back(std::move(salario));
}

void Colec_VDBF::SubTitulo(std::string_view texto, std::ostream& file) {
    BlancoErr(file);
    LineaErr(file, texto, kEstiloCursiva);
    LineaErr(file, kReglaGuiones);
    LineaErr(file, " Reg Nº                    Error detectado");
    LineaErr(file, kReglaTildes);
}

void Colec_VDBF::Error(ValidadorTabla& validador) {
    ++total_etapa_;
    validador.Contar_errores();
}

bool Colec_VDBF::Estructura_Ok(ValidadorTabla& validador, const RecordSet& registros,
                               std::ostream& file) {
    std::vector<std::string> lineas;
    for (const std::string& texto : validador.Estructura()) {
        const Descriptor d = LeerDescriptor(texto);
        bool hallado = false;
        bool error = false;
        // The scan stops after the first field of that name with a fault, but a single field can
        // still add both the type and the length line, since both checks run before the loop
        // condition is tested again.
        for (int i = 0; i < registros.FieldCount() && !error; ++i) {
            const FieldInfo& campo = registros.Field(i);
            if (campo.name != d.nombre) continue;
            hallado = true;
            if (campo.type != d.tipo) {
                lineas.push_back(LineaCampo(d, "TIPO DE DATO ERRONEO"));
                error = true;
            }
            if (campo.size != d.largo) {
                lineas.push_back(LineaCampo(d, "LONGITUD ERRONEA"));
                error = true;
            }
        }
        if (!hallado) lineas.push_back(LineaCampo(d, "NO EXISTE"));
    }
    // Faults are gathered first and written afterwards, each one counted once through Error.
    for (const std::string& linea : lineas) {
        LineaErr(file, linea);
        Error(validador);
    }
    return lineas.empty();
}

void Colec_VDBF::No_Hay_Reg(std::int64_t cantidad, ValidadorTabla& validador, std::ostream& file) {
    // A count of zero or less is one error in the table and in the stage.
    if (cantidad > 0) return;
    LineaErr(file, "Esta tabla no tiene Registros");
    Error(validador);
}

void Colec_VDBF::ImprimirErrores(ValidadorTabla& validador, RecordSet& registros,
                                 std::int64_t numero, std::int64_t cantidad, std::ostream& file) {
    // A set that ends before `cantidad` records were advanced makes each remaining number a
    // deleted record, counted as an error without a line. Example: count 5 with 3 visible records
    // leaves avanzados_ at 2 after three calls, so calls 4 and 5 each add one to deleteados_.
    if (registros.AtEnd() && avanzados_ < cantidad) {
        ++deleteados_;
        Error(validador);
        return;
    }
    const int items = validador.Items();
    // Rules are numbered from 1 to Items(), and each failed rule writes its own line.
    for (int j = 1; j <= items; ++j) {
        if (!validador.Errores(j, registros)) continue;
        char numero_texto[32];
        // The record number is right-aligned in six columns.
        std::snprintf(numero_texto, sizeof numero_texto, "%6lld", static_cast<long long>(numero));
        std::string linea(numero_texto);
        linea.append(10, ' ').append(validador.Leyenda(j));
        LineaErr(file, linea);
        Error(validador);
    }
    // The walk moves here, not in the caller; avanzados_ counts only moves that land on a record.
    registros.MoveNext();
    if (!registros.AtEnd()) ++avanzados_;
}

void Colec_VDBF::Resumen(ValidadorTabla& validador, std::ostream& file) {
    BlancoErr(file);
    if (validador.Total_errores() > 0) {
        // Deleted records are themselves counted errors, so this line only appears inside the
        // error branch.
        if (deleteados_ > 0) {
            LineaErr(file,
                     "Se han detectado " + Numero(deleteados_) +
                         " registros deleteados y no eliminados físicamente",
                     kEstiloNegrita);
            LineaErr(file, "(Ver Manual de Usuario Punto 8))", kEstiloNegrita);
        }
        LineaErr(file, "Se han detectado " + Numero(validador.Total_errores()) + " errores.",
                 kEstiloCursiva);
    } else {
        LineaErr(file, "    -El Control de Calidad ha sido satisfactorio-", kEstiloCursiva);
    }
    LineaErr(file, kReglaTildes, kEstiloCursiva);
    // Per-table counts start over for the next table; total_etapa_ is kept.
    deleteados_ = 0;
    avanzados_ = 0;
}

void Colec_VDBF::Terminar(std::ostream& file) {
    if (total_etapa_ > 0) {
        BlancoErr(file);
        LineaErr(file,
                 " -SE DETECTARON EN ESTA ETAPA " + Numero(total_etapa_) +
                     " ERRORES. NO SE PUEDE ENVIAR-",
                 kEstiloCursiva);
    }
    // After this, Coleccion() is empty and EjecutarEtapa1 has nothing to run until CrearColeccion
    // is called again.
    coleccion_.clear();
}

bool Colec_VDBF::EjecutarEtapa1(Apertura& apertura, FormularioTrabajo& form, std::ostream& file,
                                std::vector<CantidadRegTablas>& cantidades) {
    bool estructura = true;
    bool abiertas = true;
    for (const auto& validador : coleccion_) {
        const std::string tabla = validador->Tabla();
        form.set_LEYENDA_SUCESOS("VERIFICANDO " + tabla + ". ESPERE ...");
        apertura.TablaDBF(tabla);
        SubTitulo("Resumen de : " + tabla, file);
        // A null record set counts as a failed opening; the section gets only the reason, with a
        // fallback text when Apertura gives no description, and the summary is skipped.
        if (!apertura.Apertura_Ok() || apertura.Registros() == nullptr) {
            // The section says why it holds nothing: the table could not be opened.
            LineasErr(file, "No se pudo abrir la tabla " + tabla + ": " +
                                (apertura.ErrorDescripcion().empty()
                                     ? std::string("no se obtuvo el registro")
                                     : apertura.ErrorDescripcion()));
            apertura.CerrarTabla();
            abiertas = false;
            continue;
        }
        RecordSet& registros = *apertura.Registros();
        // Estructura_Ok is evaluated first, so every table's structure is still checked and
        // reported after an earlier failure.
        estructura = Estructura_Ok(*validador, registros, file) && estructura;
        if (estructura) {
            const std::int64_t cantidad = apertura.CantidadRegistros();
            form.set_TOTALRG(Numero(cantidad));
            // Only tables that reach the record walk are appended to `cantidades`.
            cantidades.push_back({tabla, static_cast<double>(cantidad)});
            No_Hay_Reg(cantidad, *validador, file);
            // The validator is prepared on this record set before the first record is checked.
            validador->Preparar(registros);
            for (std::int64_t numero = 1; numero <= cantidad; ++numero) {
                ContadorProgreso(numero, form);
                ImprimirErrores(*validador, registros, numero, cantidad, file);
            }
            ContadorFinal(cantidad, form);
        }
        Resumen(*validador, file);
        apertura.CerrarTabla();
    }
    return estructura && abiertas;
}

}  // namespace torv
