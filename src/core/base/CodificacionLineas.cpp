/*
 * Converts between UTF-8 text and the three-digit line encoding. Encoding goes through
 * Windows-1252 bytes and writes each byte plus one as three decimal digits. Decoding reverses this
 * and throws std::invalid_argument on any group it cannot read.
 */
#include "base/CodificacionLineas.h"

#include <stdexcept>

#include "base/Text.h"

namespace torv {

std::string CodificarTexto(std::string_view texto) {
    const std::string bytes = Utf8ToCp1252(texto);
    std::string out;
    out.reserve(bytes.size() * 3);
    for (char c : bytes) {
        // Adding one gives 1..256, so byte 0 becomes "001" and byte 0xFF becomes "256"; three
        // digits are always enough.
        const int v = static_cast<unsigned char>(c) + 1;
        out.push_back(static_cast<char>('0' + v / 100));
        out.push_back(static_cast<char>('0' + v / 10 % 10));
        out.push_back(static_cast<char>('0' + v % 10));
    }
    return out;
}

std::string DecodificarTexto(std::string_view codigos) {
    std::string bytes;
    bytes.reserve(codigos.size() / 3 + 1);
    // A short last group is read at its own length: a trailing "98" decodes as byte 97.
    for (std::size_t i = 0; i < codigos.size(); i += 3) {
        const std::string_view grupo = codigos.substr(i, 3);
        int v = 0;
        for (char c : grupo) {
            if (c < '0' || c > '9') {
                throw std::invalid_argument("grupo no numérico en el texto codificado: " +
                                            std::string(grupo));
            }
            v = v * 10 + (c - '0');
        }
        // "000" and values above 256, such as "999", are refused, since v - 1 must fit in a byte.
        if (v < 1 || v > 256) {
            throw std::invalid_argument("código fuera de rango en el texto codificado: " +
                                        std::string(grupo));
        }
        bytes.push_back(static_cast<char>(v - 1));
    }
    return Cp1252ToUtf8(bytes);
}

}  // namespace torv
