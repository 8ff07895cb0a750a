#pragma once
// Reads a text file line by line through one large buffer. A line runs up to and including its
// line feed (or to the end of the file); only a carriage return and line feed together end a
// line properly. A line longer than the buffer is counted but not kept.

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string_view>
#include <vector>

namespace torv {

// What makes a line unfit for any layout, the first found: a NUL byte, a CR that does not end
// the line, or an end made of a LF alone.
enum class DefectoLinea { Ninguno, CaracterNulo, RetornoSuelto, SaltoSinRetorno };

struct LineaLeida {
    // The line's characters without a CR LF end; a lone LF stays as the last character. Empty
    // when the line was too long to keep (then `largo` still counts it).
    std::string_view texto;
    std::uint64_t largo = 0;  // characters, counting a lone LF
    // Holds a NUL byte or a lone CR, or ends in a LF alone: never a line of its layout.
    bool defectuosa = false;
    DefectoLinea defecto = DefectoLinea::Ninguno;
    std::uint64_t posicion = 0;  // 1-based place of the NUL or lone CR; 0 when unknown
};

class LectorLineas {
public:
    explicit LectorLineas(const std::filesystem::path& archivo);
    ~LectorLineas();
    LectorLineas(const LectorLineas&) = delete;
    LectorLineas& operator=(const LectorLineas&) = delete;

    bool Abierto() const { return archivo_ != nullptr; }
    // The next line; false at the end of the file or on a read error (see Fallo).
    bool Siguiente(LineaLeida& linea);
    bool Fallo() const { return fallo_; }

private:
    bool Cargar();  // moves the unread rest to the front and reads more; false when none came
    void LineaLarga(LineaLeida& linea);

    std::FILE* archivo_ = nullptr;
    std::vector<char> buffer_;
    std::size_t inicio_ = 0;  // first unread byte
    std::size_t fin_ = 0;     // end of the bytes read
    bool eof_ = false;
    bool fallo_ = false;
};

}  // namespace torv
