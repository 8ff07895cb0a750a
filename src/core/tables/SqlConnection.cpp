/*
 * Builds one in-memory SQLite connection for a folder and keeps each DBF file alive by name while
 * its virtual table may be reached. Attach stores the file before creating the table, so the
 * module can find it through FileFor during creation. Detach queues names, and DropUnused drops
 * them only when no statement is mid-step. An error raised in a callback is kept by KeepError and
 * takes precedence in Fail, which turns a failure code into an EngineError or Cancelado.
 */
#include "tables/SqlConnection.h"

#include "base/Progreso.h"

#include <string_view>

namespace torv {
namespace {

// Virtual-machine steps between two calls of the progress handler.
constexpr int kPasosEntreLatidos = 1000;

}  // namespace
using namespace engine_error;

SqlConnection::SqlConnection(std::filesystem::path folder) : folder_(std::move(folder)) {
    if (sqlite3_open_v2(":memory:", &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        // SQLite may hand back a handle even when opening fails, so it is closed before throwing.
        sqlite3_close(db_);
        throw EngineError(kSinBaseAbierta, "No se pudo iniciar el motor de consultas.");
    }
    RegisterDbfModule(db_, this);
    RegisterJetFunctions(db_, this);
    // Long statements keep the front end responsive and stop when the user cancels.
    sqlite3_progress_handler(
        db_, kPasosEntreLatidos, [](void*) { return LatidoMotor() ? 0 : 1; }, nullptr);
}

SqlConnection::~SqlConnection() {
    sqlite3_close_v2(db_);
}

std::string SqlConnection::Attach(std::shared_ptr<DbfFile> file) {
    // Names come from a counter that only grows (dbf1, dbf2, ...), so a name is never reused while
    // the connection lives.
    const std::string name = "dbf" + std::to_string(++next_);
    files_[name] = std::move(file);
    const std::string sql = "CREATE VIRTUAL TABLE temp.\"" + name + "\" USING torvdbf";
    char* message = nullptr;
    const int rc = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &message);
    sqlite3_free(message);
    if (rc != SQLITE_OK) {
        files_.erase(name);
        Fail(rc);
    }
    return name;
}

void SqlConnection::Detach(const std::vector<std::string>& names) {
    to_drop_.insert(to_drop_.end(), names.begin(), names.end());
    DropUnused();
}

void SqlConnection::DropUnused() {
    for (sqlite3_stmt* s = sqlite3_next_stmt(db_, nullptr); s; s = sqlite3_next_stmt(db_, s)) {
        // A statement still mid-step may be reading a table, so nothing is dropped now and the
        // queue waits for a later Detach.
        if (sqlite3_stmt_busy(s)) return;
    }
    std::vector<std::string> kept;
    for (const std::string& name : to_drop_) {
        const std::string sql = "DROP TABLE temp.\"" + name + "\"";
        if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK) {
            files_.erase(name);
        } else {
            // A table SQLite refuses to drop stays queued, and its file stays held in files_.
            kept.push_back(name);
        }
    }
    to_drop_ = std::move(kept);
}

std::shared_ptr<DbfFile> SqlConnection::FileFor(const std::string& name) const {
    const auto it = files_.find(name);
    return it == files_.end() ? nullptr : it->second;
}

void SqlConnection::KeepError(const EngineError& e) {
    if (!error_) error_ = e;
}

void SqlConnection::Fail(int rc) {
    // The progress handler makes a statement end with SQLITE_INTERRUPT when the user cancels; any
    // kept error is discarded then.
    if (rc == SQLITE_INTERRUPT) {
        error_.reset();
        throw Cancelado{};
    }
    if (error_) {
        const EngineError e = *error_;
        error_.reset();
        throw e;
    }
    const std::string message = sqlite3_errmsg(db_);
    constexpr std::string_view kNoColumn = "no such column: ";
    if (message.starts_with(kNoColumn)) {
        throw EngineError(kCampoInexistente,
                          "No se encuentra el campo '" + message.substr(kNoColumn.size()) + "'.");
    }
    if (rc == SQLITE_NOMEM) {
        throw EngineError(kDiscoLleno, "No hay memoria suficiente para la consulta.");
    }
    throw EngineError(kSintaxis, "La instrucción SQL no es válida (" + message + ").");
}

}  // namespace torv
