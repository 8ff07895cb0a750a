#pragma once
// The one error of the table engine: a number and a Spanish description that names what
// happened and to which file. Thrown inside the engine, caught and kept by Apertura.

#include <stdexcept>
#include <string>

namespace torv {

class EngineError : public std::runtime_error {
public:
    EngineError(int numero, const std::string& descripcion)
        : std::runtime_error(descripcion), numero_(numero) {}
    int numero() const { return numero_; }

private:
    int numero_;
};

// Engine error numbers (those of the engine the program was written for where one exists).
namespace engine_error {
inline constexpr int kSintaxis = 3075;            // bad statement
inline constexpr int kTablaInexistente = 3078;    // table not found
inline constexpr int kCampoInexistente = 3265;    // field not found
inline constexpr int kCarpetaInexistente = 3044;  // folder not found or not readable
inline constexpr int kArchivoDanado = 3049;       // damaged file
inline constexpr int kDiscoLleno = 3035;          // disk full or write failure
inline constexpr int kIndiceInexistente = 3015;   // index not found
inline constexpr int kNoActualizable = 3027;      // record set not updatable
inline constexpr int kSinRegistroActual = 3021;   // no current record
inline constexpr int kTablaExistente = 3010;      // table already exists
inline constexpr int kTipoIncompatible = 3464;    // data type mismatch
inline constexpr int kNoSePuedeAbrir = 3051;      // file cannot be opened (permissions, lock)
inline constexpr int kDesbordeNumerico = 3349;    // number too wide for its field
inline constexpr int kSinBaseAbierta = 3420;      // no database or record set open
}  // namespace engine_error

}  // namespace torv
