/*
 * Checks a selection of fixed-width text files and pastes them into the tables of
 * APP/TABLAS_TRANSFER. ComprobarArchivosTXT turns the CR-separated names in seleccionados_ into
 * convertidores_ and checks every line of each file for defects and width, adding to
 * texto_reporte_ and lowering estado_. ComprobacionOk then writes and shows that report when
 * estado_ is false. PegarArchivosTXT asks for confirmation and calls Convertir, which fills copies
 * of the models in a temporary folder and swaps it in. The main form in form_ receives the
 * progress legend and, after pasting, the new input folder.
 */
#include "import/Colec_VTXT.h"

#include <fcntl.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "base/FechaHora.h"
#include "base/FormularioTrabajo.h"
#include "base/Interaccion.h"
#include "base/Progreso.h"
#include "base/ReporteErr.h"
#include "base/Rutas.h"
#include "import/ConversionTXT.h"
#include "import/LectorLineas.h"
#include "tables/DbfFile.h"
#include "tables/TextCompare.h"
#include "tables/Tokenizen.h"

namespace torv {
namespace fs = std::filesystem;
namespace {

constexpr std::string_view kTildes48 = "~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~";

// LineaErr writes to a stream, so each report line is built in a string stream and returned as
// text.
std::string Linea(std::string_view texto) {
    std::ostringstream s;
    LineaErr(s, texto);
    return s.str();
}

// Writes `bytes` to a temporary name beside `destino` and renames it into place.
void EscribirReemplazando(const fs::path& destino, const std::string& bytes) {
    // The temporary name sits in the same folder, so the final rename stays on one file system and
    // replaces the report whole.
    const fs::path temporal = destino.string() + ".tmp";
    {
        std::ofstream out(temporal, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.close();
        // Checked after close so that a failed flush also counts. The partial temporary file is
        // removed before throwing, so no stray ".tmp" is left.
        if (!out) {
            std::error_code ec;
            fs::remove(temporal, ec);
            throw std::runtime_error("No se pudo escribir '" + destino.string() + "'.");
        }
    }
    fs::rename(temporal, destino);
}

}  // namespace

Colec_VTXT::Colec_VTXT(const fs::path& app, Interaccion& ui) : app_(app), ui_(ui) {}

Colec_VTXT::~Colec_VTXT() {
    // Clears the progress legend this object wrote, so the form is not left showing a finished
    // step.
    if (form_ != nullptr) form_->set_LEYENDA_SUCESOS("");
}

fs::path Colec_VTXT::RutaTexto(const std::string& archivo) const {
    return BuscarSinMayusculas(fs::path(form_->DIRECTORIO()), archivo);
}

void Colec_VTXT::ComprobarArchivosTXT() {
    // Cleared so that a second check does not keep converters from an earlier selection.
    convertidores_.clear();
    bool afiliado = false;
    bool revista = false;
    bool salario = false;
    Tokenizen nombres;
    nombres.GenerarCortes(seleccionados_, "\r");
    // The cut pieces are numbered from 1.
    for (int i = 1; i <= nombres.CantidadCortes(); ++i) {
        const std::string& nombre = nombres.Cortes(i);
        // A name without a converter is skipped without a message; only recognised files are
        // checked and pasted.
        if (auto c = CrearConvertidor(nombre, app_)) {
            afiliado = afiliado || nombre == "AFILIADO.TXT";
            revista = revista || nombre == "REVISTA.TXT";
            salario = salario || nombre == "SALARIO.TXT";
            convertidores_.push_back(std::move(c));
        }
    }
    // Without all three files nothing is checked at all and estado_ stays false.
    seleccion_completa_ = afiliado && revista && salario;
    if (!seleccion_completa_) {
        ui_.Mensaje("SE DEBERAN SELECCIONAR AL MENOS AFILIADO, REVISTA y SALARIO", " ERROR",
                    Icono::Critico);
        estado_ = false;
        return;
    }
    for (auto& c : convertidores_) ComprobarArchivo(*c);
}

namespace {

// Puts `nueva` in the place of `destino` in one step (renameat2 with RENAME_EXCHANGE); the old
// folder is then at `nueva`. When `destino` does not exist, a plain rename. Throws
// fs::filesystem_error naming both folders.
void IntercambiarCarpetas(const fs::path& nueva, const fs::path& destino) {
    // RENAME_EXCHANGE fails with ENOENT when the destination folder is missing.
    if (::renameat2(AT_FDCWD, nueva.c_str(), AT_FDCWD, destino.c_str(), RENAME_EXCHANGE) == 0) {
        return;
    }
    // Only that case falls back to a plain rename; any other failure throws with errno's reason.
    if (errno == ENOENT && !fs::exists(destino)) {
        fs::rename(nueva, destino);
        return;
    }
    throw fs::filesystem_error("renameat2", nueva, destino,
                               std::error_code(errno, std::generic_category()));
}

// The report line of the first wrong line of a file: what is wrong with it, or its length.
std::string FallaDeLinea(std::int64_t numero, const LineaLeida& linea) {
    // Line numbers count from 1.
    const std::string inicio = "LA LINEA " + std::to_string(numero);
    switch (linea.defecto) {
        case DefectoLinea::CaracterNulo:
            return inicio + " TIENE UN CARACTER NULO EN LA POSICION " +
                   std::to_string(linea.posicion);
        case DefectoLinea::RetornoSuelto:
            return inicio + " TIENE UN RETORNO DE CARRO(13) SUELTO EN LA POSICION " +
                   std::to_string(linea.posicion);
        case DefectoLinea::SaltoSinRetorno:
            return inicio + " TERMINA EN SALTO DE LINEA(10) SIN RETORNO DE CARRO(13)";
        // No defect means the line was rejected for its width, so its length is reported instead.
        case DefectoLinea::Ninguno:
            break;
    }
    return inicio + " TIENE LONGITUD " + std::to_string(linea.largo);
}

}  // namespace

void Colec_VTXT::ComprobarArchivo(ConvertidorTXT& c) {
    form_->set_LEYENDA_SUCESOS("VERIFICANDO " + c.ArchivoTXT + ". ESPERE ...");
    std::int64_t lineas = 0;
    bool sano = true;
    // Each file gets its own block in the report, with its expected width in the heading.
    texto_reporte_ += Linea(c.ArchivoTXT + " (" + std::to_string(c.Longitud) + " Posiciones)");
    texto_reporte_ += Linea(kTildes48);
    LectorLineas lector(RutaTexto(c.ArchivoTXT));
    // The reason is taken from errno right after the failed open, before other calls can change
    // it.
    if (!lector.Abierto()) {
        // A file that is not there or cannot be read is said so, not taken for an empty one.
        const std::string razon = RazonSistema(errno);
        texto_reporte_ += Linea("NO SE PUDO LEER EL ARCHIVO: " + razon);
        texto_reporte_ += Linea(kTildes48);
        texto_reporte_ += Linea("");
        estado_ = false;
        return;
    }
    LineaLeida linea;
    // Checking stops at the first wrong line, so only that line is reported and lineas ends on it.
    while (sano && lector.Siguiente(linea)) {
        ++lineas;
        ContadorProgreso(lineas, *form_);
        if (linea.defectuosa || linea.largo != static_cast<std::uint64_t>(c.Longitud)) {
            texto_reporte_ += Linea(FallaDeLinea(lineas, linea));
            sano = false;
        }
    }
    ContadorFinal(lineas, *form_);
    // A read failure in the middle of the file discards the count, so the file is reported as
    // having no records.
    if (lector.Fallo()) {
        lineas = 0;
        sano = false;
    }
    if (lineas == 0) {
        texto_reporte_ += Linea("NO TIENE REGISTROS o NO SE HALLARON LOS CARATERES");
        texto_reporte_ += Linea("RETORNO DE CARRO(13) Y SALTO DE LINEA(10)");
    } else if (sano) {
        c.CantidadLineas = lineas;
    }
    texto_reporte_ += Linea(kTildes48);
    texto_reporte_ += Linea("");
    // estado_ can only fall here, never rise, so one bad file fails the whole selection.
    estado_ = estado_ && sano && lineas > 0;
}

bool Colec_VTXT::ComprobacionOk() {
    if (estado_) return true;
    const FechaHora ahora = AhoraLocal();
    char marca[64];
    // The report name carries two digits each of year, month, day, hour and minute; two failed
    // checks in the same minute share one name and the later report replaces the earlier.
    std::snprintf(marca, sizeof marca, "%02d%02d%02d%02d%02d", ahora.anio % 100, ahora.mes,
                  ahora.dia, ahora.hora, ahora.minuto);
    const std::string nombre = std::string("TXTERR_") + marca + ".ERR";
    ui_.Mensaje("SE HAN HALLADO ERRORES DE ANCHO DE LINEA EN ALGUNOS ARCHIVOS\rDETALLADOS EN " +
                    nombre + " EN 'REPORTES DE ERRORES'",
                " ERROR", Icono::Critico);
    const std::string contenido = Linea("            ERRORES EN ARCHIVOS TXT") + Linea(kTildes48) +
                                  texto_reporte_ + Linea("VERIFIQUE EL ANCHO DE LOS ARCHIVOS.") +
                                  Linea(
                                      "PUEDEN HABER INSERTOS CARACTERES NULOS QUE ALTERAN EL "
                                      "ANCHO DEL MISMO");
    const fs::path carpeta = app_ / "REPORTES_ERR";
    try {
        fs::create_directories(carpeta);
        EscribirReemplazando(carpeta / nombre, contenido);
    } catch (const std::exception& e) {
        ui_.Mensaje(std::string("NO SE PUDO ESCRIBIR EL REPORTE ") + nombre + "\r" + e.what(),
                    " ERROR", Icono::Critico);
        // When the report cannot be written the user is told why, and the check still fails.
        return false;
    }
    reporte_ = carpeta / nombre;
    // A failed check always answers false, whether or not its report could be shown.
    ui_.VerArchivo(reporte_, nombre, 86, false);
    return false;
}

bool Colec_VTXT::PegarArchivosTXT() {
    const Respuesta r = ui_.Mensaje(
        "SE PEGARAN LOS ARCHIVOS TXT A LAS TABLAS CORRESPONDIENTES\r"
        "DE LA CARPETA TABLAS_TRANSFER DE SU APLICACION.\r"
        "SI DESEA RESGUARDAR LA INFORMACION EXISTE PRESIONE CANCELAR,\r"
        "DE LO CONTRARIO SE SOBREESCRIBIRAN LOS MISMOS",
        " ATENCION", Icono::Pregunta, Botones::AceptarCancelar);
    // Anything but Aceptar leaves TABLAS_TRANSFER and the form untouched.
    if (r != Respuesta::Aceptar) return false;
    const fs::path transfer = app_ / "TABLAS_TRANSFER";
    try {
        Convertir(transfer);
    } catch (const std::exception& e) {
        ui_.Mensaje(std::string("NO SE PUDIERON PEGAR LOS ARCHIVOS TXT\r") + e.what(), " ERROR",
                    Icono::Critico);
        return false;
    }
    // resumen_ holds one block per converted file, built by Convertir.
    ui_.Mensaje("SE HAN PROCESADO " + std::to_string(convertidores_.size()) +
                    " ARCHIVOS EN EL SIG. DETALLE :\r\r" + resumen_ +
                    "\r\rEl Sistema se ubicará en la carpeta TABLAS_TRANSFER\rpara su proceso.",
                " TRANSFERENCIA OK", Icono::Ninguno, Botones::Aceptar);
    // The empty last component leaves a trailing separator on the folder path given to the form.
    form_->set_DIRECTORIO((transfer / "").string());
    return true;
}

// Builds the new TABLAS_TRANSFER in a temporary folder beside it: the files of the present
// folder that no table replaces, then a copy of every model filled from its text file. The
// two folders are then exchanged in one step, so that a reader or a kill sees either the old
// four tables or the new four, never a mix; the old folder is removed afterwards. On any
// failure the temporary folder is removed and TABLAS_TRANSFER is left as it was.
void Colec_VTXT::Convertir(const fs::path& transfer) {
    const fs::path nueva = NombreTemporal(transfer);
    std::error_code ec;
    // Clears a temporary folder left behind by an earlier interrupted run.
    fs::remove_all(nueva, ec);
    // Used on failure and, after a successful exchange, to remove the old folder now lying at the
    // temporary name.
    const auto limpiar = [&] { fs::remove_all(nueva, ec); };
    try {
        fs::create_directory(nueva);
        const auto reemplazado = [&](const fs::path& archivo) {
            for (const auto& c : convertidores_) {
                // Names are compared without case, so a present table is not copied beside its
                // replacement under a different case.
                if (CompareNoCase(archivo.filename().string(), c->DestinoDBF) == 0) return true;
            }
            return false;
        };
        if (fs::is_directory(transfer)) {
            for (const auto& e : fs::directory_iterator(transfer)) {
                if (!reemplazado(e.path())) {
                    // Other entries, folders included, are carried over so that the exchange loses
                    // nothing.
                    fs::copy(e.path(), nueva / e.path().filename(), fs::copy_options::recursive);
                }
            }
        }
        std::vector<fs::path> tablas;
        for (const auto& c : convertidores_) {
            // A damaged model is named as itself, not by the copy the conversion fills.
            { const DbfFile modelo(c->OrigenDBF); }
            tablas.push_back(nueva / c->DestinoDBF);
            fs::copy_file(c->OrigenDBF, tablas.back(), fs::copy_options::overwrite_existing);
            // Owner read and write are added so that a read-only model still yields a copy the
            // conversion can write.
            fs::permissions(tablas.back(), fs::perms::owner_read | fs::perms::owner_write,
                            fs::perm_options::add);
        }
        resumen_.clear();
        // tablas[i] was built from convertidores_[i], so both lists are walked with one index.
        for (std::size_t i = 0; i < convertidores_.size(); ++i) {
            const ConvertidorTXT& c = *convertidores_[i];
            form_->set_LEYENDA_SUCESOS("PEGANDO " + c.ArchivoTXT + ". ESPERE ...");
            const std::int64_t transferidos =
                ConvertirArchivoTXT(RutaTexto(c.ArchivoTXT), c, tablas[i], *form_);
            resumen_ += c.ArchivoTXT + "\rDE " + std::to_string(c.CantidadLineas) +
                        " SE TRANSFIRIERON " + std::to_string(transferidos) + "\r\r";
        }
        // Only reached when every table was filled; any throw before it leaves TABLAS_TRANSFER as
        // it was.
        IntercambiarCarpetas(nueva, transfer);
    } catch (...) {
        limpiar();
        throw;
    }
    limpiar();  // now the old folder
}

}  // namespace torv
