// The virtual-table module "torvdbf": a .DBF file as an SQLite table. Reads walk the records not
// marked deleted; INSERT appends, UPDATE writes changed fields in place, DELETE marks records.
// Writes are buffered by the file until the engine commits it after the statement.

#include <cstdio>
#include <string>

#include "tables/SqlConnection.h"

namespace torv {
namespace {

struct DbfVtab {
    sqlite3_vtab base{};
    std::shared_ptr<DbfFile> file;
    SqlConnection* connection = nullptr;
};

struct DbfCursor {
    sqlite3_vtab_cursor base{};
    std::int64_t row = 0;
    std::int64_t end = 0;
    std::string scratch;
};

DbfVtab* Tab(sqlite3_vtab* v) {
    return reinterpret_cast<DbfVtab*>(v);
}
DbfCursor* Cur(sqlite3_vtab_cursor* c) {
    return reinterpret_cast<DbfCursor*>(c);
}

std::string Declaration(const DbfFile& file) {
    std::string sql = "CREATE TABLE x(";
    bool first = true;
    for (const DbfField& f : file.Fields()) {
        if (!first) sql += ", ";
        first = false;
        sql += '"';
        for (char c : f.name) {
            sql.push_back(c);
            if (c == '"') sql.push_back('"');
        }
        sql += "\" ";
        switch (f.type) {
            case 'C':
                sql += "TEXT(" + std::to_string(f.width) + ") COLLATE TORV";
                break;
            case 'N':
            case 'F':
                sql += "DOUBLE";
                break;
            case 'D':
                sql += "DATE";
                break;
            case 'L':
                sql += "BOOLEAN";
                break;
            default:
                sql += "BLOB";
                break;
        }
    }
    return sql + ")";
}

int Connect(sqlite3* db, void* aux, int argc, const char* const* argv, sqlite3_vtab** out,
            char** error) {
    auto* connection = static_cast<SqlConnection*>(aux);
    std::shared_ptr<DbfFile> file = argc > 2 ? connection->FileFor(argv[2]) : nullptr;
    if (!file) {
        *error = sqlite3_mprintf("tabla no preparada");
        return SQLITE_ERROR;
    }
    const int rc = sqlite3_declare_vtab(db, Declaration(*file).c_str());
    if (rc != SQLITE_OK) {
        connection->KeepError(EngineError(engine_error::kArchivoDanado,
                                          "La tabla '" + file->Path().string() +
                                              "' tiene nombres de campo inválidos o repetidos."));
        return rc;
    }
    auto* tab = new DbfVtab;
    tab->file = std::move(file);
    tab->connection = connection;
    *out = &tab->base;
    return SQLITE_OK;
}

int BestIndex(sqlite3_vtab* v, sqlite3_index_info* info) {
    info->estimatedCost = static_cast<double>(Tab(v)->file->RecordCount()) + 1.0;
    info->estimatedRows = Tab(v)->file->RecordCount() + 1;
    return SQLITE_OK;
}

int Disconnect(sqlite3_vtab* v) {
    delete Tab(v);
    return SQLITE_OK;
}

int Open(sqlite3_vtab*, sqlite3_vtab_cursor** out) {
    auto* cursor = new DbfCursor;
    *out = &cursor->base;
    return SQLITE_OK;
}

int Close(sqlite3_vtab_cursor* c) {
    delete Cur(c);
    return SQLITE_OK;
}

void SkipDeleted(DbfCursor* c, const DbfFile& file) {
    while (c->row < c->end && file.IsDeleted(c->row)) ++c->row;
}

int Filter(sqlite3_vtab_cursor* c, int, const char*, int, sqlite3_value**) {
    const DbfFile& file = *Tab(c->pVtab)->file;
    Cur(c)->row = 0;
    Cur(c)->end = file.RecordCount();
    SkipDeleted(Cur(c), file);
    return SQLITE_OK;
}

int Next(sqlite3_vtab_cursor* c) {
    ++Cur(c)->row;
    SkipDeleted(Cur(c), *Tab(c->pVtab)->file);
    return SQLITE_OK;
}

int Eof(sqlite3_vtab_cursor* c) {
    return Cur(c)->row >= Cur(c)->end ? 1 : 0;
}

int Column(sqlite3_vtab_cursor* c, sqlite3_context* ctx, int i) {
    if (sqlite3_vtab_nochange(ctx)) return SQLITE_OK;
    const DbfFile& file = *Tab(c->pVtab)->file;
    const std::int64_t row = Cur(c)->row;
    const char type = file.Fields()[static_cast<std::size_t>(i)].type;
    if (file.IsNull(row, i)) {
        sqlite3_result_null(ctx);
        return SQLITE_OK;
    }
    switch (type) {
        case 'C': {
            const std::string_view text = file.Text(row, i, Cur(c)->scratch);
            sqlite3_result_text(ctx, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
            break;
        }
        case 'N':
        case 'F':
            sqlite3_result_double(ctx, file.Number(row, i));
            break;
        case 'D': {
            const Value v = file.Get(row, i);
            if (const auto* d = std::get_if<Date>(&v)) {
                char buf[16];
                std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", d->year, d->month, d->day);
                sqlite3_result_text(ctx, buf, -1, SQLITE_TRANSIENT);
            } else {
                sqlite3_result_null(ctx);
            }
            break;
        }
        case 'L': {
            const Value v = file.Get(row, i);
            sqlite3_result_int(ctx, std::get<bool>(v) ? -1 : 0);
            break;
        }
        default:
            sqlite3_result_null(ctx);
    }
    return SQLITE_OK;
}

int Rowid(sqlite3_vtab_cursor* c, sqlite3_int64* out) {
    *out = Cur(c)->row;
    return SQLITE_OK;
}

Value ValueOf(sqlite3_value* v) {
    switch (sqlite3_value_type(v)) {
        case SQLITE_INTEGER:
        case SQLITE_FLOAT:
            return sqlite3_value_double(v);
        case SQLITE_TEXT:
        case SQLITE_BLOB:
            return std::string(reinterpret_cast<const char*>(sqlite3_value_text(v)),
                               static_cast<std::size_t>(sqlite3_value_bytes(v)));
        default:
            return {};
    }
}

int Update(sqlite3_vtab* v, int argc, sqlite3_value** argv, sqlite3_int64* rowid) {
    DbfVtab* tab = Tab(v);
    DbfFile& file = *tab->file;
    try {
        if (argc == 1) {
            file.MarkDeleted(sqlite3_value_int64(argv[0]));
            return SQLITE_OK;
        }
        const int fields = static_cast<int>(file.Fields().size());
        if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
            std::vector<Value> values;
            for (int i = 0; i < fields && i + 2 < argc; ++i) values.push_back(ValueOf(argv[i + 2]));
            file.Append(values);
            *rowid = file.RecordCount() - 1;
            return SQLITE_OK;
        }
        const std::int64_t row = sqlite3_value_int64(argv[0]);
        if (sqlite3_value_int64(argv[1]) != row) {
            throw EngineError(engine_error::kNoActualizable,
                              "No se puede cambiar el número de "
                              "registro en '" +
                                  file.Path().string() + "'.");
        }
        for (int i = 0; i < fields && i + 2 < argc; ++i) {
            if (sqlite3_value_nochange(argv[i + 2])) continue;
            file.UpdateField(row, i, ValueOf(argv[i + 2]));
        }
        return SQLITE_OK;
    } catch (const EngineError& e) {
        tab->connection->KeepError(e);
    } catch (const std::exception& e) {
        tab->connection->KeepError(
            EngineError(engine_error::kDiscoLleno,
                        "Error al escribir en '" + file.Path().string() + "': " + e.what()));
    }
    sqlite3_free(v->zErrMsg);
    v->zErrMsg = sqlite3_mprintf("error de escritura");
    return SQLITE_ERROR;
}

sqlite3_module MakeModule() {
    sqlite3_module m{};
    m.iVersion = 0;
    m.xCreate = Connect;
    m.xConnect = Connect;
    m.xBestIndex = BestIndex;
    m.xDisconnect = Disconnect;
    m.xDestroy = Disconnect;
    m.xOpen = Open;
    m.xClose = Close;
    m.xFilter = Filter;
    m.xNext = Next;
    m.xEof = Eof;
    m.xColumn = Column;
    m.xRowid = Rowid;
    m.xUpdate = Update;
    return m;
}

const sqlite3_module kModule = MakeModule();

}  // namespace

void RegisterDbfModule(sqlite3* db, SqlConnection* connection) {
    sqlite3_create_module_v2(db, "torvdbf", &kModule, connection, nullptr);
}

}  // namespace torv
