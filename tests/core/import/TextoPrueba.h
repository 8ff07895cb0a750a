#pragma once
// Text files of the four input layouts for the import tests: a line is built from field values
// put at their positions (blanks elsewhere), a file from lines joined by CR LF.

#include <map>
#include <string>
#include <vector>

#include "import/Layouts.h"

namespace torv::test {

inline std::string LineaTexto(const TablaLayout& layout,
                              const std::map<std::string, std::string>& valores) {
    std::string linea(static_cast<std::size_t>(layout.largo_linea), ' ');
    for (const auto& c : layout.campos) {
        const auto it = valores.find(c.nombre);
        if (it == valores.end()) continue;
        std::string v = it->second;
        v.resize(static_cast<std::size_t>(c.largo), ' ');
        linea.replace(static_cast<std::size_t>(c.inicio - 1), v.size(), v);
    }
    return linea;
}

inline std::string ArchivoTexto(const std::vector<std::string>& lineas) {
    std::string out;
    for (const auto& l : lineas) out += l + "\r\n";
    return out;
}

}  // namespace torv::test
