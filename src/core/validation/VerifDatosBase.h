#pragma once
// Detection of the run's basic data from the first SALARIO record of the input folder: period
// month and year, declaration type, liquidation type and liquidation number, for the main work
// form. Refuses with one status message when the table is missing, empty or the first record
// lacks or garbles those values; Datos_Ok shows that message.

#include <array>
#include <filesystem>
#include <string>

#include "tables/Apertura.h"

namespace torv {

class Interaccion;

class VerifDatosBase {
public:
    explicit VerifDatosBase(Interaccion& ui) : ui_(ui), tabla_(ui) {}

    // Stores the folder and opens it as the database.
    void Carpeta(const std::filesystem::path& carpeta);
    // Reads and checks the first salary record; fills dato(2) to dato(6) when it is sound.
    void CompletarSA();
    // Entry i (0 to 6) of the value list: 2 month "MM", 3 year "YYYY", 4 TIPDJUR, 5 TIPOLIQ,
    // 6 NUMLIQ; entries 0 and 1 stay empty.
    const std::string& dato(int i) const { return dato_.at(static_cast<std::size_t>(i)); }
    // True when the status message is empty; otherwise shows it (" ERROR", critical) first.
    bool Datos_Ok();
    const std::string& Mensaje() const { return mensaje_; }

private:
    void Estado(const std::string& tabla);

    Interaccion& ui_;
    Apertura tabla_;
    std::filesystem::path carpeta_;
    std::array<std::string, 7> dato_;
    std::string mensaje_;
};

}  // namespace torv
