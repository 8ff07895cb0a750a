/*
 * Implements the two writers behind EscritorTabla and the fixed-width line encoder they share.
 * AbrirDbf and AbrirTexto pick the writer, the caller sends one Fila per row (plus BorrarUltima
 * for tables), and Cerrar must come last because it commits the final batch or flushes the text
 * buffer. Values are matched to fields by position, never by name. LineaTexto fills a line with
 * spaces and sends each value, by its type, to Texto, Numero or Fecha, which overwrite their span
 * in place.
 */
#include "gen/Escritores.h"

#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "base/Text.h"
#include "tables/DbfFile.h"

namespace torv::gen {
namespace {

// Appends are committed in batches of this many rows, and Cerrar commits whatever is left.
constexpr std::int64_t kFilasPorLote = 65536;

class EscritorDbf : public EscritorTabla {
public:
    // Any file already at `ruta` is removed so that Create starts an empty table.
    EscritorDbf(const std::filesystem::path& ruta, const std::vector<DbfField>& campos) {
        std::filesystem::remove(ruta);
        DbfFile::Create(ruta, campos);
        tabla_ = std::make_unique<DbfFile>(ruta, true);
    }
    void Fila(const std::vector<Value>& valores) override {
        tabla_->Append(valores);
        if (++pendientes_ == kFilasPorLote) {
            tabla_->Commit();
            pendientes_ = 0;
        }
    }
    // Pending appends are committed before the record at RecordCount() - 1 is marked, so the mark
    // lands on the row just written.
    void BorrarUltima() override {
        tabla_->Commit();
        pendientes_ = 0;
        tabla_->MarkDeleted(tabla_->RecordCount() - 1);
    }
    void Cerrar() override {
        tabla_->Commit();
        tabla_.reset();
    }

private:
    std::unique_ptr<DbfFile> tabla_;
    std::int64_t pendientes_ = 0;
};

class EscritorTexto : public EscritorTabla {
public:
    // The layout is held by reference, so the caller's layout must outlive the writer.
    EscritorTexto(const std::filesystem::path& ruta, const TablaLayout& layout)
        : layout_(layout), ruta_(ruta), salida_(ruta, std::ios::binary | std::ios::trunc) {
        if (!salida_) throw std::runtime_error("no se puede crear " + ruta.string());
    }
    void Fila(const std::vector<Value>& valores) override {
        LineaTexto(layout_, valores, linea_);
        bufer_ += linea_;
        bufer_ += "\r\n";
        // Lines build up in memory and are written once the buffer passes 1 MiB (1048576 bytes).
        if (bufer_.size() > (1u << 20)) Vaciar();
    }
    void BorrarUltima() override {
        throw std::invalid_argument("un archivo de texto no tiene registros borrados");
    }
    // Failures of the earlier writes leave the stream failed too, so this single check after close
    // reports them.
    void Cerrar() override {
        Vaciar();
        salida_.close();
        if (!salida_) throw std::runtime_error("no se puede grabar " + ruta_.string());
    }

private:
    void Vaciar() {
        salida_.write(bufer_.data(), static_cast<std::streamsize>(bufer_.size()));
        bufer_.clear();
    }

    const TablaLayout& layout_;
    std::filesystem::path ruta_;
    std::ofstream salida_;
    std::string linea_;
    std::string bufer_;
};

// Pure ASCII is copied as is, and anything else is converted to Windows-1252 first. At most
// `largo` bytes replace the same number of bytes, so the line keeps its length: "MUÑOZ" in 5
// columns becomes 5 bytes and fills them, while "SOSA" leaves the fifth column blank.
void Texto(std::string& linea, std::size_t inicio, std::size_t largo, const std::string& texto) {
    bool ascii = true;
    for (char c : texto) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
    const std::string bytes = ascii ? texto : Utf8ToCp1252(texto);
    linea.replace(inicio, std::min(largo, bytes.size()), bytes, 0, std::min(largo, bytes.size()));
}

// Scales to a whole number of implied decimals and zero-pads it to the field width, keeping only
// the rightmost `largo` digits when it is wider. For example, 1000.5 with 2 decimals in 8 columns
// gives 100050, written as "00100050".
void Numero(std::string& linea, std::size_t inicio, std::size_t largo, double valor,
            int decimales) {
    const long long entero = std::llround(valor * std::pow(10.0, decimales));
    char buf[40];
    const int n = std::snprintf(buf, sizeof buf, "%0*lld", static_cast<int>(largo), entero);
    const std::size_t usados = std::min(largo, static_cast<std::size_t>(n));
    linea.replace(inicio, usados, buf + (static_cast<std::size_t>(n) - usados), usados);
}

// Always writes exactly 10 characters, e.g. day 5, month 3, year 2024 gives "05/03/2024".
void Fecha(std::string& linea, std::size_t inicio, const Date& d) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%02d/%02d/%04d", d.day, d.month, d.year);
    linea.replace(inicio, 10, buf, 10);
}

}  // namespace

void LineaTexto(const TablaLayout& layout, const std::vector<Value>& valores, std::string& linea) {
    linea.assign(static_cast<std::size_t>(layout.largo_linea), ' ');
    for (std::size_t i = 0; i < layout.campos.size() && i < valores.size(); ++i) {
        const CampoLayout& c = layout.campos[i];
        // Layout start positions are 1-based, and the string index is 0-based.
        const auto inicio = static_cast<std::size_t>(c.inicio - 1);
        const auto largo = static_cast<std::size_t>(c.largo);
        const Value& v = valores[i];
        // Values that are neither text, number nor date (null) leave their span blank.
        if (const auto* s = std::get_if<std::string>(&v)) {
            Texto(linea, inicio, largo, *s);
        } else if (const auto* d = std::get_if<double>(&v)) {
            Numero(linea, inicio, largo, *d, c.decimales);
        } else if (const auto* f = std::get_if<Date>(&v)) {
            Fecha(linea, inicio, *f);
        }
    }
}

std::unique_ptr<EscritorTabla> AbrirDbf(const std::filesystem::path& carpeta,
                                        const TablaLayout& layout, std::vector<DbfField> campos) {
    // An empty field list means the model table's fields.
    if (campos.empty()) campos = CamposModelo(layout);
    return std::make_unique<EscritorDbf>(carpeta / (layout.nombre + ".DBF"), campos);
}

std::unique_ptr<EscritorTabla> AbrirTexto(const std::filesystem::path& carpeta,
                                          const TablaLayout& layout) {
    return std::make_unique<EscritorTexto>(carpeta / (layout.nombre + ".TXT"), layout);
}

}  // namespace torv::gen
