/*
 * Reads a file line by line through one 1 MiB buffer. Cargar moves unread bytes to the front and
 * refills, Siguiente cuts the next line and records its first fault, and LineaLarga only measures
 * a line too long for the buffer. A line's text points into the buffer and holds only until the
 * next Siguiente call. After a read error, no more lines are returned.
 */
#include "import/LectorLineas.h"

#include <cstring>

namespace torv {
namespace {

constexpr std::size_t kBuffer = std::size_t{1} << 20;

// The first fault of a line of `n` characters at `p` (CR LF end removed); `salto_solo` when it
// ended in a LF without a CR.
void Clasificar(LineaLeida& linea, const char* p, std::size_t n, bool salto_solo) {
    // A NUL before any CR wins, then any CR left in the line, then a lone LF end. "AB\0C\rD" gives
    // CaracterNulo at position 3. A last line with no end gets no fault for that.
    linea.defecto = DefectoLinea::Ninguno;
    linea.posicion = 0;
    const auto* nulo = static_cast<const char*>(std::memchr(p, '\0', n));
    const auto* retorno = static_cast<const char*>(std::memchr(p, '\r', n));
    if (nulo != nullptr && (retorno == nullptr || nulo < retorno)) {
        linea.defecto = DefectoLinea::CaracterNulo;
        linea.posicion = static_cast<std::uint64_t>(nulo - p) + 1;
    } else if (retorno != nullptr) {
        linea.defecto = DefectoLinea::RetornoSuelto;
        linea.posicion = static_cast<std::uint64_t>(retorno - p) + 1;
    } else if (salto_solo) {
        linea.defecto = DefectoLinea::SaltoSinRetorno;
    }
    linea.defectuosa = linea.defecto != DefectoLinea::Ninguno;
}

}  // namespace

LectorLineas::LectorLineas(const std::filesystem::path& archivo)
    : archivo_(std::fopen(archivo.c_str(), "rb")), buffer_(kBuffer) {}

LectorLineas::~LectorLineas() {
    if (archivo_ != nullptr) std::fclose(archivo_);
}

bool LectorLineas::Cargar() {
    if (eof_ || fallo_) return false;
    if (inicio_ > 0) {
        std::memmove(buffer_.data(), buffer_.data() + inicio_, fin_ - inicio_);
        fin_ -= inicio_;
        inicio_ = 0;
    }
    const std::size_t n = std::fread(buffer_.data() + fin_, 1, buffer_.size() - fin_, archivo_);
    if (n == 0) {
        if (std::ferror(archivo_) != 0) {
            fallo_ = true;
        } else {
            eof_ = true;
        }
        return false;
    }
    fin_ += n;
    return true;
}

bool LectorLineas::Siguiente(LineaLeida& linea) {
    // A file that failed to open yields no lines and counts as a failure.
    if (archivo_ == nullptr) {
        fallo_ = true;
        return false;
    }
    for (;;) {
        const char* p = buffer_.data() + inicio_;
        const std::size_t disponible = fin_ - inicio_;
        const auto* lf = static_cast<const char*>(std::memchr(p, '\n', disponible));
        std::size_t bruto = 0;
        bool con_lf = false;
        if (lf != nullptr) {
            bruto = static_cast<std::size_t>(lf - p) + 1;
            con_lf = true;
        } else if (fallo_) {
            return false;
        } else if (eof_) {
            if (disponible == 0) return false;
            bruto = disponible;  // a last line without its end
        } else if (disponible == buffer_.size()) {
            LineaLarga(linea);
            return !fallo_;
        } else {
            Cargar();
            continue;
        }
        // Only a CR right before the LF is removed with it: "AB\r\n" gives length 2, "AB\n" keeps
        // the LF and gives 3, and a last "AB" with no end gives 2.
        const bool crlf = con_lf && bruto >= 2 && p[bruto - 2] == '\r';
        const std::size_t n = crlf ? bruto - 2 : bruto;
        linea.texto = std::string_view(p, n);
        linea.largo = n;
        Clasificar(linea, p, n, con_lf && !crlf);
        inicio_ += bruto;
        return true;
    }
}

// Skips the rest of the line chunk by chunk, counting characters as Siguiente would. `anterior`
// keeps the last byte of the previous chunk, so a CR split from its LF by a refill still counts as
// a CR LF end: 2 MiB of text then CR LF gives largo 2097152. At end of file or on error, the count
// so far stands.
void LectorLineas::LineaLarga(LineaLeida& linea) {
    linea.texto = {};
    linea.defectuosa = true;
    linea.defecto = DefectoLinea::Ninguno;  // too long to look into: only its length is known
    linea.posicion = 0;
    std::uint64_t largo = 0;
    char anterior = '\0';
    for (;;) {
        const char* p = buffer_.data() + inicio_;
        const std::size_t disponible = fin_ - inicio_;
        const auto* lf = static_cast<const char*>(std::memchr(p, '\n', disponible));
        if (lf != nullptr) {
            const auto hasta = static_cast<std::size_t>(lf - p);
            const char previo = hasta > 0 ? lf[-1] : anterior;
            largo += hasta;
            if (previo == '\r') {
                --largo;  // a proper CR LF end
            } else {
                ++largo;  // a lone LF counts as a character of the line
            }
            inicio_ += hasta + 1;
            linea.largo = largo;
            return;
        }
        largo += disponible;
        if (disponible > 0) anterior = p[disponible - 1];
        inicio_ = fin_;
        if (!Cargar()) {
            linea.largo = largo;
            return;
        }
    }
}

}  // namespace torv
