#pragma once
// The one class through which the program opens a folder of dBASE tables, opens a table or a
// query over it, runs action statements and closes what it opened. No operation lets an
// engine error escape: each keeps the error's number and description, and the caller asks
// Apertura_Ok (which also tells the user) or Tabla_Ok. At most one database and one record set
// are open per object; destruction closes the record set, then the database.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "tables/RecordSet.h"

namespace torv {

class Interaccion;
class SqlEngine;

class Apertura {
public:
    explicit Apertura(Interaccion& ui);
    ~Apertura();
    Apertura(const Apertura&) = delete;
    Apertura& operator=(const Apertura&) = delete;

    // The record set opened last; null when none is open.
    RecordSet* Registros() const { return registros_.get(); }
    std::string Mensaje;

    void BaseDBF(const std::filesystem::path& carpeta);
    void ConsultaDBF(std::string_view sql);
    void TablaDBF(std::string_view tabla);
    void Indice(std::string_view nombre);
    bool Apertura_Ok();
    bool Tabla_Ok();
    std::int64_t CantidadRegistros();
    void Ejecutar(std::string_view sql);
    std::int64_t Registros_Afectados() const { return afectados_; }
    void CerrarTabla();
    void CerrarBase();

    int ErrorNumero() const { return error_numero_; }
    const std::string& ErrorDescripcion() const { return error_descripcion_; }
    SqlEngine* Base() const { return base_.get(); }

private:
    template <typename F>
    void Registrar(F&& operacion);

    Interaccion& ui_;
    std::unique_ptr<RecordSet> registros_;
    std::unique_ptr<SqlEngine> base_;
    int error_numero_ = 0;
    std::string error_descripcion_;
    std::int64_t afectados_ = 0;
};

// A text as a SQL string literal body: every single quote doubled. Every folder path or other
// outside text put between quotes in a statement goes through it.
std::string SqlTexto(std::string_view texto);

}  // namespace torv
