/*
 * Writes a test table by creating a fresh dBASE file with the given fields and appending each row.
 * Row entries are matched to fields by name, names that are not fields are ignored, and fields a
 * row omits keep a default-constructed Value. The layout overload supplies the model fields and
 * names the file after the layout.
 */
#include "support/Tablas.h"

#include "tables/DbfFile.h"

namespace torv::test {

void EscribirTabla(const std::filesystem::path& archivo, const std::vector<DbfField>& campos,
                   const std::vector<Fila>& filas) {
    std::filesystem::remove(archivo);
    DbfFile::Create(archivo, campos);
    DbfFile tabla(archivo, true);
    for (const auto& fila : filas) {
        std::vector<Value> valores(campos.size());
        for (std::size_t i = 0; i < campos.size(); ++i) {
            const auto it = fila.find(campos[i].name);
            if (it != fila.end()) valores[i] = it->second;
        }
        tabla.Append(valores);
    }
    tabla.Commit();
}

void EscribirTabla(const std::filesystem::path& carpeta, const TablaLayout& layout,
                   const std::vector<Fila>& filas) {
    EscribirTabla(carpeta / (layout.nombre + ".DBF"), CamposModelo(layout), filas);
}

}  // namespace torv::test
