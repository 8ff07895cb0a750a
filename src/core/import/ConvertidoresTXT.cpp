/*
 * Builds each text converter from its table layout and picks the converter for a selected file
 * name.
 */
#include "import/ConvertidoresTXT.h"

namespace torv {

// Everything but CantidadLineas comes from the layout: for SALARIO, "SALARIO.TXT", width 106,
// APP/MODELOSA.DBF and "SALARIO.DBF". CantidadLineas stays 0 until the width check sets it.
ConvertidorTXT::ConvertidorTXT(const TablaLayout& layout, const std::filesystem::path& app)
    : ArchivoTXT(layout.nombre + ".TXT"),
      Longitud(layout.largo_linea),
      OrigenDBF(app / layout.modelo),
      DestinoDBF(layout.nombre + ".DBF"),
      Diseño(DescriptoresTexto(layout)) {}

ValidarDatosEmpTXT::ValidarDatosEmpTXT(const std::filesystem::path& app)
    : ConvertidorTXT(LayoutDatosemp(), app) {}

ValidarAfiliadoTXT::ValidarAfiliadoTXT(const std::filesystem::path& app)
    : ConvertidorTXT(LayoutAfiliado(), app) {}

ValidarRevistaTXT::ValidarRevistaTXT(const std::filesystem::path& app)
    : ConvertidorTXT(LayoutRevista(), app) {}

ValidarSalarioPTXT::ValidarSalarioPTXT(const std::filesystem::path& app)
    : ConvertidorTXT(LayoutSalario(), app) {}

// The match is exact and case-sensitive, so "salario.txt" or a name with a folder in front yields
// null.
std::unique_ptr<ConvertidorTXT> CrearConvertidor(std::string_view archivo,
                                                 const std::filesystem::path& app) {
    if (archivo == "DATOSEMP.TXT") return std::make_unique<ValidarDatosEmpTXT>(app);
    if (archivo == "AFILIADO.TXT") return std::make_unique<ValidarAfiliadoTXT>(app);
    if (archivo == "REVISTA.TXT") return std::make_unique<ValidarRevistaTXT>(app);
    if (archivo == "SALARIO.TXT") return std::make_unique<ValidarSalarioPTXT>(app);
    return nullptr;
}

}  // namespace torv
