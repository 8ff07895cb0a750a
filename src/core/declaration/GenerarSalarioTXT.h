#pragma once
// The salary text export: the salary table of the input folder written, in (CUIL, NCARGO) order,
// as the fixed-width text APP/PARA_SAP/SALARIO.TXT (107 characters a line, CR LF, Windows-1252)
// and packed into an archive without password in the same folder, named from the first record.
// Both files are written under temporary names and renamed into place when complete.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "base/Value.h"

namespace torv {

class Apertura;
class FormularioTrabajo;
class Interaccion;

class GenerarSalarioTXT {
public:
    GenerarSalarioTXT(const std::filesystem::path& app, Interaccion& ui);
    ~GenerarSalarioTXT();
    GenerarSalarioTXT(const GenerarSalarioTXT&) = delete;
    GenerarSalarioTXT& operator=(const GenerarSalarioTXT&) = delete;

    // Keeps the main work form and opens its input folder DIRECTORIO as the database.
    void FormularioControles(FormularioTrabajo& form);
    // Writes SALARIO.TXT and its archive; true when both were written. REQUIRES:
    // FormularioControles first.
    bool Crear_Sal_Txt();

    // The archive written by the last Crear_Sal_Txt; empty when none was.
    const std::filesystem::path& Archivo() const { return archivo_; }

private:
    bool Escribir(std::int64_t total);
    bool CompactarSalario(const std::string& nombre);

    std::filesystem::path app_;
    Interaccion& ui_;
    FormularioTrabajo* form_ = nullptr;
    std::unique_ptr<Apertura> tabla_;
    std::filesystem::path archivo_;
};

// The main work form's "Generar Salario.txt" action: one exporter over the form's input folder.
bool EjecutarSalarioTXT(const std::filesystem::path& app, FormularioTrabajo& form, Interaccion& ui);

// One line of SALARIO.TXT (107 characters, without its CR LF) from the values of one salary
// record, looked up by field name. Every field keeps its width: a longer value is cut.
std::string LineaSalarioTXT(const std::function<Value(std::string_view)>& campo);

// The archive name from a salary record: CODEMP_MMYYYY_<TIPDJUR><TIPOLIQ>_<NUMLIQ 00>.ZIP
// (P40101_032024_ON_01.ZIP); characters a file name cannot hold become "_".
std::string NombreArchivoSalario(const std::function<Value(std::string_view)>& campo);

}  // namespace torv
