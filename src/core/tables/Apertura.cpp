/*
 * Each operation runs its engine call inside Registrar, which clears the stored error first, so
 * the error accessors, Apertura_Ok and Tabla_Ok describe only the most recent operation. The
 * record set and the database are held in unique_ptrs. Opening a table or query first drops the
 * current record set, and opening a folder first drops the current engine, so a failed open leaves
 * nothing stale behind.
 */
#include "tables/Apertura.h"

#include <exception>

#include "base/Interaccion.h"
#include "tables/EngineError.h"
#include "tables/SqlEngine.h"

namespace torv {
using namespace engine_error;

Apertura::Apertura(Interaccion& ui) : ui_(ui) {}

// The record set is released before the engine that produced it.
Apertura::~Apertura() {
    CerrarTabla();
    CerrarBase();
}

// Allocation failure is recorded as kDiscoLleno and any other std::exception as kArchivoDanado. An
// exception not derived from std::exception still propagates.
template <typename F>
void Apertura::Registrar(F&& operacion) {
    error_numero_ = 0;
    error_descripcion_.clear();
    try {
        operacion();
    } catch (const EngineError& e) {
        error_numero_ = e.numero();
        error_descripcion_ = e.what();
    } catch (const std::bad_alloc&) {
        error_numero_ = kDiscoLleno;
        error_descripcion_ = "No hay memoria suficiente para completar la operación.";
    } catch (const std::exception& e) {
        error_numero_ = kArchivoDanado;
        error_descripcion_ = std::string("Error del motor de tablas: ") + e.what();
    }
}

namespace {

// Throwing here, inside Registrar, turns a missing folder into a recorded error like any engine
// failure.
SqlEngine& Requerir(const std::unique_ptr<SqlEngine>& base) {
    if (!base) throw EngineError(kSinBaseAbierta, "No hay una carpeta de tablas abierta.");
    return *base;
}

}  // namespace

void Apertura::BaseDBF(const std::filesystem::path& carpeta) {
    // If the engine constructor throws, base_ stays null and later calls fail through Requerir.
    CerrarBase();
    Registrar([&] { base_ = std::make_unique<SqlEngine>(carpeta); });
}

void Apertura::ConsultaDBF(std::string_view sql) {
    CerrarTabla();
    Registrar([&] { registros_ = Requerir(base_).OpenQuery(sql); });
}

void Apertura::TablaDBF(std::string_view tabla) {
    CerrarTabla();
    Registrar([&] { registros_ = Requerir(base_).OpenTable(tabla); });
}

void Apertura::Indice(std::string_view nombre) {
    Registrar([&] {
        if (!registros_) throw EngineError(kSinBaseAbierta, "No hay una tabla abierta.");
        registros_->SetIndex(nombre);
    });
}

// Unlike Tabla_Ok, this shows the stored description to the user in a dialog.
bool Apertura::Apertura_Ok() {
    if (error_numero_ == 0) return true;
    ui_.Mensaje(error_descripcion_, " Error de Apertura", Icono::Critico, Botones::Aceptar);
    return false;
}

// Tabla_Ok puts its text in the public Mensaje instead of showing it. A null record set, an empty
// one, or one whose AtEnd throws all count as having no data.
bool Apertura::Tabla_Ok() {
    if (error_numero_ != 0) {
        Mensaje = error_descripcion_;
        return false;
    }
    bool vacia = true;
    try {
        vacia = !registros_ || registros_->AtEnd();
    } catch (const std::exception&) {
        vacia = true;
    }
    if (vacia) {
        Mensaje = "   No hay Datos en dicha Tabla";
        return false;
    }
    return true;
}

// The count is read after MoveLast, and the cursor goes back to the first record so the caller can
// walk the set from the start. An error during counting is recorded and 0 is returned.
std::int64_t Apertura::CantidadRegistros() {
    if (error_numero_ != 0 || !registros_) return 0;
    std::int64_t cantidad = 0;
    Registrar([&] {
        if (registros_->AtEnd()) return;
        registros_->MoveLast();
        cantidad = registros_->RecordCount();
        registros_->MoveFirst();
    });
    return cantidad;
}

void Apertura::Ejecutar(std::string_view sql) {
    // Reset first, so a failed statement reports 0 affected records.
    afectados_ = 0;
    Registrar([&] { afectados_ = Requerir(base_).Execute(sql); });
}

void Apertura::CerrarTabla() {
    registros_.reset();
}

void Apertura::CerrarBase() {
    base_.reset();
}

// For example, O'Brien becomes O''Brien. No quotes are added around the result.
std::string SqlTexto(std::string_view texto) {
    std::string out;
    out.reserve(texto.size());
    for (char c : texto) {
        out.push_back(c);
        if (c == '\'') out.push_back('\'');
    }
    return out;
}

}  // namespace torv
