#pragma once
// The two forms a generated table is written in: a dBASE table with the model table's fields,
// or a fixed-width text file with the table's text layout (CR LF, Windows-1252). Rows are field
// values in layout order.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "base/Value.h"
#include "import/Layouts.h"

namespace torv::gen {

class EscritorTabla {
public:
    virtual ~EscritorTabla() = default;
    virtual void Fila(const std::vector<Value>& valores) = 0;
    // Marks the last row written as deleted (tables only).
    virtual void BorrarUltima() = 0;
    virtual void Cerrar() = 0;
};

// `carpeta`/<table>.DBF or .TXT, replacing a file of that name. A table gets `campos`, or the
// model table's fields when it is empty.
std::unique_ptr<EscritorTabla> AbrirDbf(const std::filesystem::path& carpeta,
                                        const TablaLayout& layout,
                                        std::vector<DbfField> campos = {});
std::unique_ptr<EscritorTabla> AbrirTexto(const std::filesystem::path& carpeta,
                                          const TablaLayout& layout);

// One text line of `layout` (without CR LF) in Windows-1252: texts cut or padded to their
// length, numbers as whole numbers of their implied decimals with leading zeros, dates
// "dd/mm/yyyy", null values blank.
void LineaTexto(const TablaLayout& layout, const std::vector<Value>& valores, std::string& linea);

}  // namespace torv::gen
