#pragma once
// Fixtures of the delivery tests (header-only, shared with the CLI tests): the institute's
// folder layout under an FTP server root, an application folder whose TORV.INI points at the
// test server, and packages made with libzip (members, optional bulk, optional version mark).

#include <zip.h>

#include <filesystem>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/Settings.h"
#include "declaration/Paquete.h"
#include "support/Fakes.h"

namespace torv::test {

inline constexpr const char* kUsuarioPrueba = "operador9";
inline constexpr const char* kClavePrueba = "Cl4veSecreta";
inline constexpr const char* kPaquete = "P40101_AB12_122026_ON.ZIP";

// The eight members a package for kPaquete must hold.
inline std::vector<std::string> MiembrosCompletos() {
    return {"DEMFINAL.DBF",
            "AFIFINAL.DBF",
            "REVFINAL.DBF",
            "SALFINAL.DBF",
            "P40101_NVAB12_1226_ON.DJ",
            "P40101_NVAB12_1226_ON.DJ1",
            "P40101_NVAB12_1226_ON.DJ2",
            "P40101_NVAB12_1226_ON.XLS"};
}

// Writes a ZIP package; `relleno` bytes of random data are stored in the first member; `marca`
// sets the program's version mark as the archive comment.
inline void CrearPaquete(const std::filesystem::path& destino,
                         const std::vector<std::string>& miembros, bool marca,
                         std::size_t relleno = 0) {
    int error = 0;
    zip_t* z = zip_open(destino.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (z == nullptr) throw std::runtime_error("zip_open");
    std::vector<std::string> datos;
    datos.reserve(miembros.size());
    std::mt19937 azar(7);
    for (std::size_t i = 0; i < miembros.size(); ++i) {
        std::string d = "contenido de " + miembros[i];
        if (i == 0) {
            for (std::size_t k = 0; k < relleno; ++k) d += static_cast<char>(azar() & 0xFF);
        }
        datos.push_back(std::move(d));
        zip_source_t* fuente = zip_source_buffer(z, datos.back().data(), datos.back().size(), 0);
        const zip_int64_t idx = zip_file_add(z, miembros[i].c_str(), fuente, ZIP_FL_ENC_UTF_8);
        if (idx < 0) throw std::runtime_error("zip_file_add");
        zip_set_file_compression(z, static_cast<zip_uint64_t>(idx), ZIP_CM_STORE, 0);
    }
    if (marca) {
        const std::string comentario = MarcaVersion(Settings{});
        zip_set_archive_comment(z, comentario.data(), static_cast<zip_uint16_t>(comentario.size()));
    }
    if (zip_close(z) != 0) throw std::runtime_error("zip_close");
}

// The server's root with /TORVTRF, its version file and /BK-TORVTRF-PROC, and an application
// folder with ENVIOS and RECIBOS.
struct EntornoFtp {
    TempDir raiz;
    TempDir app;

    EntornoFtp() {
        std::filesystem::create_directories(raiz / "TORVTRF" / "VERSION");
        std::filesystem::create_directories(raiz / "BK-TORVTRF-PROC");
        WriteFile(raiz.path() / "TORVTRF" / "VERSION" / "TORV DDJJ v 150.REF", "");
        std::filesystem::create_directories(app / "ENVIOS");
        std::filesystem::create_directories(app / "RECIBOS");
    }

    std::vector<std::string> ArgumentosServidor(std::vector<std::string> opciones = {}) const {
        std::vector<std::string> a = {raiz.path().string(), kUsuarioPrueba, kClavePrueba};
        a.insert(a.end(), opciones.begin(), opciones.end());
        return a;
    }

    // TORV.INI for the server at `puerto`; `extra` holds further [ftp] lines.
    void EscribirIni(int puerto, const std::string& clave = kClavePrueba,
                     const std::string& tls = "no", const std::string& extra = "") const {
        WriteFile(app / "TORV.INI", "[ftp]\nservidor = 127.0.0.1\npuerto = " +
                                        std::to_string(puerto) + "\nusuario = " + kUsuarioPrueba +
                                        "\nclave = " + clave + "\ntls = " + tls + "\n" + extra);
    }

    Settings Ajustes() const { return Settings::Load(app.path()); }

    std::filesystem::path Paquete() const { return app / "ENVIOS" / kPaquete; }
};

}  // namespace torv::test
