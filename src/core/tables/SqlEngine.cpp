/*
 * Runs Jet statements by translating them to SQLite while a binder makes every table they name
 * visible as a virtual table. Bound records the names handed out and the files opened as targets.
 * A query passes the names to its snapshot, which owns them from then on; an action statement
 * detaches them itself when it finishes. Target files are committed only after the statement has
 * run to the end, and are rolled back on any exception.
 */
#include "tables/SqlEngine.h"

#include <unistd.h>

#include <set>

#include "tables/DirectInsert.h"
#include "tables/EngineError.h"
#include "tables/JetTranslator.h"
#include "tables/SnapshotRecordSet.h"
#include "tables/SqlConnection.h"
#include "tables/TableFiles.h"
#include "tables/TableRecordSet.h"
#include "tables/TextCompare.h"

namespace torv {
namespace fs = std::filesystem;
using namespace engine_error;

namespace {

// The tables a statement uses, made visible under fresh names for its lifetime.
struct Bound {
    // Every name here must reach Detach once, either from the caller or from the snapshot.
    std::vector<std::string> names;
    // Only files opened as targets, so that just those are committed or rolled back.
    std::vector<std::shared_ptr<DbfFile>> targets;
};

fs::path FolderOf(const SqlConnection& c, const TableRef& ref) {
    // A table named with IN '<folder>' is looked up in that folder; otherwise it is looked up in
    // the engine's folder.
    return ref.folder ? FolderPath(*ref.folder) : c.folder();
}

TableBinder Binder(SqlConnection& c, Bound& bound) {
    // The binder holds references to c and bound, so it may only be called while both live, as it
    // is within OpenQuery and Execute.
    return [&c, &bound](const TableRef& ref, bool target) {
        auto file = std::make_shared<DbfFile>(FindTable(FolderOf(c, ref), ref.name), target);
        if (target) bound.targets.push_back(file);
        bound.names.push_back(c.Attach(file));
        return bound.names.back();
    };
}

// Doubles each inner quote, so the name a"b becomes "a""b".
std::string QuoteIdent(std::string_view name) {
    std::string out = "\"";
    for (char ch : name) {
        out.push_back(ch);
        if (ch == '"') out.push_back('"');
    }
    return out + "\"";
}

// The target columns of INSERT INTO t SELECT ...: each result column goes to the target field
// of its name.
std::vector<std::string> ResultColumns(SqlConnection& c, const std::string& select,
                                       const DbfFile& target) {
    sqlite3_stmt* stmt = nullptr;
    // The SELECT is only prepared, never stepped, to learn the names of its result columns.
    const int rc = sqlite3_prepare_v2(c.db(), select.c_str(), -1, &stmt, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(stmt);
        c.Fail(rc);
    }
    std::vector<std::string> columns;
    std::set<int> used;
    for (int i = 0; i < sqlite3_column_count(stmt); ++i) {
        const std::string name = sqlite3_column_name(stmt, i);
        const int field = target.FieldIndex(name);
        // A result column that maps to a field already used is rejected, since two values would go
        // to one field.
        if (field < 0 || !used.insert(field).second) {
            sqlite3_finalize(stmt);
            throw EngineError(kCampoInexistente, "El campo '" + name +
                                                     "' no existe en la tabla de destino '" +
                                                     target.Path().filename().string() + "'" +
                                                     (field < 0 ? "." : " o está repetido."));
        }
        // The field name is taken as the target spells it, not as the result column does.
        columns.push_back(target.Fields()[static_cast<std::size_t>(field)].name);
    }
    sqlite3_finalize(stmt);
    return columns;
}

std::int64_t Run(SqlConnection& c, const std::string& sql) {
    // An error kept from an earlier statement must not be reported for this one.
    c.ClearError();
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(c.db(), sql.c_str(), -1, &stmt, nullptr);
    if (rc == SQLITE_OK) {
        // Any rows the statement returns are stepped past and ignored; only the change count is
        // used.
        do {
            rc = sqlite3_step(stmt);
        } while (rc == SQLITE_ROW);
    }
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE && rc != SQLITE_OK) c.Fail(rc);
    return sqlite3_changes64(c.db());
}

}  // namespace

SqlEngine::SqlEngine(const fs::path& folder) {
    std::error_code ec;
    // A folder needs both read and search permission for its tables to be listed and opened.
    if (!fs::is_directory(folder, ec) || ::access(folder.c_str(), R_OK | X_OK) != 0) {
        throw EngineError(kCarpetaInexistente, "No se encuentra la carpeta '" + folder.string() +
                                                   "' o no se puede leer.");
    }
    connection_ = std::make_shared<SqlConnection>(folder);
}

SqlEngine::~SqlEngine() = default;

const fs::path& SqlEngine::Folder() const {
    return connection_->folder();
}

std::unique_ptr<RecordSet> SqlEngine::OpenTable(std::string_view name) {
    std::string table(name);
    if (table.empty()) throw EngineError(kTablaInexistente, "Falta el nombre de la tabla.");
    // Table-type sets read the file directly and do not go through the SQLite connection.
    return std::make_unique<TableRecordSet>(FindTable(Folder(), table));
}

std::unique_ptr<RecordSet> SqlEngine::OpenQuery(std::string_view sql) {
    SqlConnection& c = *connection_;
    Bound bound;
    try {
        const JetStatement st = TranslateJet(sql, Binder(c, bound));
        if (st.kind != JetStatement::Kind::Query) {
            throw EngineError(kSintaxis, "Solo una consulta SELECT puede abrirse como registros.");
        }
        return std::make_unique<SnapshotRecordSet>(connection_, st.sql, bound.names);
    } catch (...) {
        // No snapshot exists on failure to detach the names, so it is done here.
        c.Detach(bound.names);
        throw;
    }
}

std::int64_t SqlEngine::Execute(std::string_view sql) {
    SqlConnection& c = *connection_;
    Bound bound;
    std::int64_t changed = 0;
    try {
        JetStatement st = TranslateJet(sql, Binder(c, bound));
        switch (st.kind) {
            case JetStatement::Kind::Query:
                throw EngineError(kSintaxis,
                                  "Una consulta SELECT no puede ejecutarse como "
                                  "instrucción de acción.");
            case JetStatement::Kind::CreateTable:
                // When no file matches, FindTable yields the upper-case <NAME>.DBF path, and the
                // new table is created there.
                DbfFile::Create(FindTable(FolderOf(c, st.table), st.table.name), st.fields);
                break;
            case JetStatement::Kind::CreateIndex: {
                const fs::path path = FindTable(FolderOf(c, st.table), st.table.name);
                const DbfFile table(path);
                for (std::string& field : st.index.fields) {
                    const int i = table.FieldIndex(field);
                    if (i < 0) {
                        throw EngineError(kCampoInexistente, "No se encuentra el campo '" + field +
                                                                 "' en la tabla '" +
                                                                 path.filename().string() + "'.");
                    }
                    // The definition keeps the table's spelling of each field rather than the
                    // statement's.
                    field = table.Fields()[static_cast<std::size_t>(i)].name;
                }
                WriteIndex(path, st.index);
                break;
            }
            case JetStatement::Kind::Insert: {
                std::vector<std::string> columns = st.columns;
                // Without a column list, the result columns are matched to target fields by name.
                if (columns.empty()) {
                    columns = ResultColumns(c, st.sql, *bound.targets.front());
                    // When TryDirectInsert gives no result, the rows go through SQLite below.
                    if (const auto direct =
                            TryDirectInsert(c, st.sql, *bound.targets.front(), columns)) {
                        changed = *direct;
                        break;
                    }
                }
                std::string list;
                for (const std::string& col : columns) {
                    list += (list.empty() ? "" : ", ") + QuoteIdent(col);
                }
                changed = Run(c, "INSERT INTO " + QuoteIdent(bound.names.front()) + " (" + list +
                                     ") " + st.sql);
                break;
            }
            case JetStatement::Kind::Update:
            case JetStatement::Kind::Delete:
                changed = Run(c, st.sql);
                break;
        }
        for (const auto& target : bound.targets) target->Commit();
    } catch (...) {
        // Targets are rolled back before their tables are detached.
        for (const auto& target : bound.targets) target->Rollback();
        c.Detach(bound.names);
        throw;
    }
    c.Detach(bound.names);
    return changed;
}

}  // namespace torv
