/*
 * Guards and describes file-system work. NombreSimple and Unir keep a name taken from data inside
 * its folder. NombreTemporal writes the process id into a temporary's name and ProcesoDelTemporal
 * reads it back. BuscarSinMayusculas finds an entry whatever its ASCII case, and RazonSistema and
 * MensajeFalloArchivo turn error codes into Spanish text, falling back to the C library's text for
 * codes the table lacks.
 */
#include "base/Rutas.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace torv {
namespace {

namespace fs = std::filesystem;

bool IgualSinMayusculas(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto x = static_cast<unsigned char>(a[i]);
        const auto y = static_cast<unsigned char>(b[i]);
        if (x == y) continue;
        // OR-ing 0x20 folds ASCII upper case to lower case. The letter test keeps the folding to
        // letters, so a pair such as '@' and '`', which differ only in that bit, does not match.
        const bool letra = (x | 0x20) >= 'a' && (x | 0x20) <= 'z';
        if (!letra || (x | 0x20) != (y | 0x20)) return false;
    }
    return true;
}

bool Digitos(std::string_view texto) {
    // At most nine digits, so the value always fits a long and stol cannot overflow.
    if (texto.empty() || texto.size() > 9) return false;
    for (char c : texto) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

struct Razon {
    int valor;
    const char* texto;
};

// RazonSistema scans this table in order, and the first entry with a matching code wins.
constexpr Razon kRazones[] = {
    {ENOENT, "no existe"},
    {EACCES, "permiso denegado"},
    {EPERM, "operación no permitida"},
    {EROFS, "el disco es de solo lectura"},
    {ENOSPC, "no queda espacio en el disco"},
    {EDQUOT, "se agotó la cuota de disco"},
    {ENOTDIR, "una parte de la ruta no es una carpeta"},
    {EISDIR, "es una carpeta"},
    {ENAMETOOLONG, "el nombre es demasiado largo"},
    {EEXIST, "ya existe"},
    {ENOTEMPTY, "la carpeta no está vacía"},
    {EIO, "error de entrada/salida del disco"},
    {EBUSY, "está en uso"},
    {EXDEV, "está en otro disco"},
    {ELOOP, "demasiados enlaces simbólicos"},
    {EMFILE, "demasiados archivos abiertos"},
    {ENFILE, "demasiados archivos abiertos en el sistema"},
    {EINVAL, "nombre o argumento no válido"},
    {EFBIG, "el archivo es demasiado grande"},
    {ETXTBSY, "el archivo está en uso"},
};

}  // namespace

bool NombreSimple(std::string_view nombre) {
    if (nombre.empty() || nombre == "." || nombre == "..") return false;
    for (char c : nombre) {
        // Bytes below 0x20 and DEL are refused; bytes of 0x80 and above pass, so UTF-8 names are
        // accepted.
        if (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
            return false;
        }
    }
    return true;
}

fs::path Unir(const fs::path& carpeta, std::string_view nombre) {
    if (!NombreSimple(nombre)) {
        // Refusing here keeps a name such as "../x" or "a/b" from reaching outside `carpeta`.
        throw fs::filesystem_error("nombre de archivo no válido", carpeta, fs::path(nombre),
                                   std::make_error_code(std::errc::invalid_argument));
    }
    return carpeta / nombre;
}

fs::path NombreTemporal(const fs::path& destino) {
    std::string nombre = destino.filename().string();
    // In process 123, "X.DAT" becomes "X.DAT.123.tmp", which ProcesoDelTemporal reads back as 123.
    nombre.append(".").append(std::to_string(::getpid())).append(".tmp");
    return destino.parent_path() / nombre;
}

std::optional<long> ProcesoDelTemporal(std::string_view nombre) {
    // The last ".tmp" in the name is the one used, and whatever follows it decides which form
    // applies.
    const auto tmp = nombre.rfind(".tmp");
    if (tmp == std::string_view::npos) return std::nullopt;
    std::string_view resto = nombre.substr(tmp + 4);
    // Digits right after ".tmp" are the "tmp<pid>" form: "a.tmp4711" gives 4711.
    if (Digitos(resto)) return std::stol(std::string(resto));
    // libzip writes its archive to "<archive>.XXXXXX" before renaming it.
    if (resto.size() == 7 && resto.front() == '.') resto = {};
    // Any other tail after ".tmp" means the name is not a temporary's.
    if (!resto.empty()) return std::nullopt;
    const std::string_view antes = nombre.substr(0, tmp);
    const auto punto = antes.rfind('.');
    // The ".<pid>.tmp" form uses the digits after the last point before ".tmp": "X.DAT.123.tmp"
    // gives 123, while "X.DAT.tmp" has "DAT" there and falls through to 0.
    if (punto != std::string_view::npos && Digitos(antes.substr(punto + 1))) {
        return std::stol(std::string(antes.substr(punto + 1)));
    }
    return 0L;
}

fs::path BuscarSinMayusculas(const fs::path& carpeta, std::string_view nombre) {
    std::error_code ec;
    // The exact name is tried first, so the folder is listed only when that name does not exist;
    // passing ec keeps every failure from throwing.
    if (fs::exists(carpeta / nombre, ec)) return carpeta / nombre;
    // Stops at the first case-insensitive match in listing order, or at a listing error, and then
    // falls back to the name as given.
    for (fs::directory_iterator it(carpeta, ec), fin; !ec && it != fin; it.increment(ec)) {
        const std::string candidato = it->path().filename().string();
        if (IgualSinMayusculas(candidato, nombre)) return it->path();
    }
    return carpeta / nombre;
}

std::string RazonSistema(int errno_valor) {
    for (const auto& r : kRazones) {
        if (r.valor == errno_valor) return r.texto;
    }
    // A code that is not in the table gives the C library's own text instead.
    return std::strerror(errno_valor);
}

std::string RazonSistema(const std::error_code& ec) {
    // Only generic and system codes carry errno values, so only they are looked up in the table;
    // other categories give their own message.
    if (ec.category() == std::generic_category() || ec.category() == std::system_category()) {
        return RazonSistema(ec.value());
    }
    return ec.message();
}

std::string MensajeFalloArchivo(std::string_view accion, const fs::path& ruta,
                                const std::error_code& ec) {
    std::string texto = "NO SE PUDO ";
    // A CR, not an LF, splits the message into the path line and the reason line.
    texto.append(accion).append(" '").append(ruta.string()).append("':\r");
    return texto + RazonSistema(ec);
}

std::string MensajeFalloArchivo(const fs::filesystem_error& e) {
    std::string texto = "ERROR DE ARCHIVO EN '" + e.path1().string() + "'";
    if (!e.path2().empty()) texto += " ('" + e.path2().string() + "')";
    return texto + ":\r" + RazonSistema(e.code());
}

}  // namespace torv
