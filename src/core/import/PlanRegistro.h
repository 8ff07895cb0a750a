#pragma once
// How one line of a fixed-width text file fills one record of a dBASE table: the text layout
// descriptors ("IMPORTE;N;75;12;2") compiled once against the table's fields, then each line
// turned straight into the record's bytes. Text is copied as it stands (both sides are
// Windows-1252), numbers are read by the leading-number reading and scaled by the implied
// decimals, dates read as day/month/year or left empty (no value).

#include <string>
#include <string_view>
#include <vector>

#include "tables/DbfField.h"

namespace torv {

class PlanRegistro {
public:
    // Throws EngineError: kCampoInexistente for a descriptor naming a field the table lacks,
    // kTipoIncompatible for a field whose type does not hold the descriptor's kind. A
    // descriptor of another kind than C, N or D sets nothing.
    PlanRegistro(const std::vector<std::string>& diseño, const std::vector<DbfField>& campos);

    // Bytes of one record, its deletion flag included.
    std::size_t LargoRegistro() const { return largo_registro_; }

    // Fills `registro` (resized to LargoRegistro()) from one line; fields the layout does not
    // name stay empty. Throws EngineError kTipoIncompatible when a number does not fit its
    // field.
    void Llenar(std::string_view linea, std::string& registro) const;

private:
    struct Paso {
        char clase;           // 'C', 'N' or 'D'
        std::size_t inicio;   // 0-based in the line
        std::size_t largo;    // characters in the line
        int decimales;        // implied decimals of a number
        std::size_t offset;   // in the record
        std::size_t ancho;    // of the field
        int decimales_campo;  // of a numeric field
        std::string nombre;
    };

    void Unir();
    // A number with a decimal point or too many digits, read through a double.
    [[gnu::noinline]] static void NumeroGeneral(const Paso& paso, std::string_view texto,
                                                char* destino);
    [[noreturn]] static void NoCabe(const Paso& paso, std::string_view texto);
    void Numero(const Paso& paso, std::string_view texto, char* destino) const;

    std::vector<Paso> pasos_;
    std::size_t largo_registro_ = 1;
};

}  // namespace torv
