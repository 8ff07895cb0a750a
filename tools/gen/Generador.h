#pragma once
// Consistent input folders for the demo, the tests and the benchmarks: DATOSEMP, AFILIADO,
// REVISTA and SALARIO for one employer and one liquidated period, valid by every table rule and
// every cross check (one position per agent, each with its contribution lines, its personal
// discount at the framework's rate and one net-pay line that balances them), written as dBASE
// tables or as fixed-width text files (CR LF, Windows-1252). Chosen faults are planted on the
// first agent (or the last salary line), one finding each.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "base/FormularioCampos.h"
#include "shell/Empleador.h"

namespace torv::gen {

enum class Falla {
    DigitoCuil,            // AFILIADO: the first agent's CUIL with a wrong check digit
    CuilSinAfiliado,       // the first agent is missing from AFILIADO
    CargoSinRevista,       // the first agent's position is missing from REVISTA
    CuilRepetido,          // AFILIADO holds the first agent twice
    CargoRepetido,         // REVISTA holds the first agent's position twice
    DiferenciaAporte,      // the first position's personal discount is 1.00 too high (net kept)
    DiferenciaNeto,        // the first position's net pay is 1.00 too high
    SinLiq,                // the first position's net-pay line is an RSA line instead
    CampoDatosemp,         // DATOSEMP: blank employer name
    CampoAfiliado,         // AFILIADO: the first agent's sex is "Z"
    CampoRevista,          // REVISTA: the first position's grouping is "Z"
    CampoSalario,          // SALARIO: the last line's payment form is "Z"
    DatosempDosRegistros,  // DATOSEMP holds the employer twice
    DatosempBorrado,       // DATOSEMP holds a second record marked deleted (tables only)
    CodigoEmpDistinto,     // DATOSEMP carries another employer code
    EstructuraAfiliado,    // AFILIADO's CUIL is a 12-character field (tables only)
};

// The name used on the command line ("digito-cuil", ...), and back; throws
// std::invalid_argument for an unknown name.
std::string_view NombreFalla(Falla falla);
Falla FallaDeNombre(std::string_view nombre);
const std::vector<Falla>& TodasLasFallas();

enum class Formato { Dbf, Texto };

struct Opciones {
    std::string codemp = "P40101";
    std::string nombre = "MUNICIPALIDAD DE VILLA CAÑADA";
    std::string cuit = "30123456781";
    int anio = 2024;
    int mes = 3;
    int numliq = 1;
    char tipo_liq = 'N';  // N, A or C
    char tipo_dj = 'O';   // O or R
    std::int64_t agentes = 10;
    std::int64_t lineas = 60;  // salary lines; at least 3 per agent
    std::uint64_t semilla = 1;
    std::vector<Falla> fallas;
};

// The employer record that goes with the folder (CODEMP, name, CUIT of the options).
Empleador EmpleadorDe(const Opciones& opciones);

// Fills the work form as a clerk would for the folder `entrada` generated from the options:
// employer, declaration 1 of 1 in the month, period, liquidation number, both types.
void LlenarFormulario(const Opciones& opciones, const std::filesystem::path& entrada,
                      FormularioCampos& form);

// Writes DATOSEMP, AFILIADO, REVISTA and SALARIO (.DBF or .TXT) into `carpeta` (created when
// missing; existing tables of the same names are replaced). Throws std::invalid_argument for
// options that cannot make a valid folder.
void GenerarCarpeta(const std::filesystem::path& carpeta, const Opciones& opciones,
                    Formato formato);

}  // namespace torv::gen
