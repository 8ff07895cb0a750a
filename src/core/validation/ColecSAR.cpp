#include "validation/ColecSAR.h"

#include <ostream>

#include "shell/FormularioTrabajo.h"
#include "tables/Apertura.h"
#include "tables/Comunes.h"
#include "tables/Text.h"
#include "validation/Cruces.h"

namespace torv {

void LineaReporte(std::ostream& file, std::string_view texto, std::string_view codigo) {
    file << Utf8ToCp1252(PadRight(texto, 80)) << codigo << "\r\n";
}

bool ChequeoCruzado::Resumen(std::ostream& file) {
    LineaReporte(file, "", "1000");
    if (errores_ > 0) {
        LineaReporte(file, "Se han detectado " + std::to_string(errores_) + " errores.", "1001");
    } else {
        LineaReporte(file, "    -No se han hallado inconsistencias-", "1001");
    }
    LiberarBusqueda();
    return errores_ == 0;
}

void ChequeoCruzado::Hallazgo(std::ostream& file, std::string_view texto) {
    LineaReporte(file, texto, "1000");
    ++errores_;
}

void Colec_SAR::CrearColeccion(std::ostream& file) {
    LineaReporte(file, "", "1000");
    LineaReporte(file, std::string(63, '_'), "1000");
    LineaReporte(file, "", "1000");
    LineaReporte(file, "   ETAPA 2) CONTROL DE INCONSISTENCIAS (AGENTES - DOCUMENTOS - OTROS)",
                 "1001");
    lista_.clear();
    lista_.push_back(std::make_unique<ValidarSalarioAfiliado>());
    lista_.push_back(std::make_unique<ValidarSalarioRevista>());
    lista_.push_back(std::make_unique<ValidarAfiliadosRepetidos>());
    lista_.push_back(std::make_unique<ValidarRevistaRepetidos>());
    lista_.push_back(std::make_unique<ValidarAportesPers>(regional_));
}

bool EjecutarEtapa2(const std::filesystem::path& app, std::ostream& file, const Regional& regional,
                    FormularioTrabajo& form, Interaccion& ui) {
    Apertura base(ui);
    base.BaseDBF(app);
    if (!base.Apertura_Ok()) return false;
    Colec_SAR coleccion(regional);
    coleccion.CrearColeccion(file);
    bool ok = true;
    for (const auto& chequeo : coleccion.Lista()) {
        form.set_LEYENDA_SUCESOS(chequeo->MjePantalla());
        chequeo->SubTitulo(file);
        base.TablaDBF(chequeo->Tabla(app, ui));
        if (base.Apertura_Ok()) {
            const std::int64_t n = base.CantidadRegistros();
            form.set_TOTALRG(std::to_string(n));
            RecordSet& rs = *base.Registros();
            for (std::int64_t i = 1; i <= n && !rs.AtEnd(); ++i) {
                ContadorProgreso(i, form);
                chequeo->ImprimirErrores(rs, file);
                rs.MoveNext();
            }
        } else {
            ok = false;
        }
        ok = chequeo->Resumen(file) && ok;
        base.CerrarTabla();
    }
    base.CerrarBase();
    return ok;
}

}  // namespace torv
