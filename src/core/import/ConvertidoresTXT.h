#pragma once
// The text converters: one per input table, each describing its fixed-width text file — the
// file name, the line width, the model table in APP it fills a copy of, the table to fill and
// the text layout descriptors in field order.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "import/Layouts.h"

namespace torv {

class ConvertidorTXT {
public:
    virtual ~ConvertidorTXT() = default;

    std::int64_t CantidadLineas = 0;  // set by the width check for a sound file only
    std::string ArchivoTXT;
    int Longitud = 0;
    std::filesystem::path OrigenDBF;
    std::string DestinoDBF;
    std::vector<std::string> Diseño;

protected:
    ConvertidorTXT(const TablaLayout& layout, const std::filesystem::path& app);
};

class ValidarDatosEmpTXT : public ConvertidorTXT {
public:
    explicit ValidarDatosEmpTXT(const std::filesystem::path& app);
};

class ValidarAfiliadoTXT : public ConvertidorTXT {
public:
    explicit ValidarAfiliadoTXT(const std::filesystem::path& app);
};

class ValidarRevistaTXT : public ConvertidorTXT {
public:
    explicit ValidarRevistaTXT(const std::filesystem::path& app);
};

class ValidarSalarioPTXT : public ConvertidorTXT {
public:
    explicit ValidarSalarioPTXT(const std::filesystem::path& app);
};

// The converter of a text file name ("SALARIO.TXT"); null for any other name.
std::unique_ptr<ConvertidorTXT> CrearConvertidor(std::string_view archivo,
                                                 const std::filesystem::path& app);

}  // namespace torv
