#pragma once
// The employer record EMPLEADOR.TXT in APP: one Windows-1252 line of six fields joined by ";"
// (code, name, address, locality, postal code, CUIT), ending in CR LF. Older files with five
// fields (no CUIT) are read; fields are kept exactly as typed, never trimmed.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace torv {

class Interaccion;

struct Empleador {
    std::string codigo;     // text1(0)
    std::string nombre;     // text1(1)
    std::string domicilio;  // text1(2)
    std::string localidad;  // text1(3)
    std::string codpostal;  // text1(4)
    std::string cuit;       // text1(5): eleven digits; empty in a five-field file
};

// APP/EMPLEADOR.TXT.
std::filesystem::path RutaEmpleador(const std::filesystem::path& app);

// Reads the first line of APP/EMPLEADOR.TXT as it stands (to fill the employer form); nullopt
// when the file does not exist or cannot be read. Fields 1 to 5 in order (missing ones empty),
// field 6 only when the line has more than five fields.
std::optional<Empleador> LeerEmpleador(const std::filesystem::path& app);

// The employer record a run may use: read and checked with the rules of "Confirmar" (the CUIT
// only when the record holds one). `empleador` is set only when the record passes; `error`
// names the file and what is wrong when it exists but cannot be read or fails a check. Both
// empty: the file does not exist.
struct RegistroEmpleador {
    std::optional<Empleador> empleador;
    std::string error;
};
RegistroEmpleador CargarEmpleador(const std::filesystem::path& app);

// Writes the six fields as typed, joined by ";", CR LF, in Windows-1252, through a temporary
// name renamed into place. Throws std::runtime_error when the file cannot be written.
void GrabarEmpleador(const std::filesystem::path& app, const Empleador& empleador);

// The first failing check of "Confirmar": the box to focus (0 to 5) and the message. First,
// box by box, a value longer than its box (6/40/30/20/6/11 characters) or holding ";" or a
// control character (it would shift or break the record's fields); then the checks in order;
// the code must also be made of "MP0123456789-" only, as its box lets through. `con_cuit`
// false skips the CUIT check (a five-field record).
struct FalloEmpleador {
    int campo;
    std::string mensaje;
};
std::optional<FalloEmpleador> ControlarEmpleador(const Empleador& empleador, bool con_cuit = true);

// "Confirmar": the checks (the first failure shown with " ERROR", critical icon, nothing
// written), then the write and "EMPLEADOR OK" (" OK"). Returns the failure, nullopt on success.
std::optional<FalloEmpleador> ConfirmarEmpleador(const std::filesystem::path& app,
                                                 const Empleador& empleador, Interaccion& ui);

// The CUIT shown with the mask "@@-@@@@@@@@-@": characters fill the placeholders from the
// right, missing ones show as blanks, extra ones stand before the mask.
std::string FormatoCuit(std::string_view cuit);

}  // namespace torv
