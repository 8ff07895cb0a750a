// The virtual-table module "torvdbf": a .DBF file as an SQLite table. Reads walk the records not
// marked deleted; INSERT appends, UPDATE writes changed fields in place, DELETE marks records.
// Writes are buffered by the file until the engine commits it after the statement.

#include <algorithm>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/Text.h"
#include "tables/DbfFormat.h"
#include "tables/SqlConnection.h"

namespace torv {
namespace {

using RowList = std::vector<std::int64_t>;

// The SQLite table object for one attached file; SQLite hands `base` back to every callback, and
// Tab recovers the whole struct from it.
struct DbfVtab {
    sqlite3_vtab base{};
    // Obtained from the connection's FileFor in Connect; every read and write of this table goes
    // through it.
    std::shared_ptr<DbfFile> file;
    SqlConnection* connection = nullptr;
    // Equality lookups built on first use, one per set of columns (named by the index text of
    // BestIndex): key -> records (not deleted).
    std::map<std::string, std::unordered_map<std::string, RowList>> lookups;
    std::vector<Value> row;  // the values of the record being appended, storage kept
};

// A scan position: `row` is the current record, and the scan ends when it reaches `end`, the
// record count taken at Filter.
struct DbfCursor {
    sqlite3_vtab_cursor base{};
    std::int64_t row = 0;
    std::int64_t end = 0;
    const RowList* rows = nullptr;  // set for a lookup: the matching records
    std::size_t next = 0;           // place in `rows` after the current record
    // Holds converted text for Column between calls; SQLite copies each result, so one buffer per
    // cursor is enough.
    std::string scratch;
};

// The lookup key of a field value: text in upper case (the TORV collation's equality), numbers
// by their bits. Null has no key.
std::optional<std::string> KeyOfRecord(const DbfFile& file, std::int64_t row, int col,
                                       std::string& scratch) {
    // Numeric fields read their raw text as Column does, so a field that Column shows as null also
    // has no key here.
    const char type = file.Fields()[static_cast<std::size_t>(col)].type;
    if (type == 'N' || type == 'F') {
        const auto read = ReadDbfNumber(file.RawText(row, col));
        if (!read) return std::nullopt;
        double v = *read;
        // Turns -0.0 into +0.0 so both zeros share one bit pattern and one key.
        if (v == 0) v = 0;
        return std::string(reinterpret_cast<const char*>(&v), sizeof v);
    }
    if (file.IsNull(row, col)) return std::nullopt;
    // Character fields key on upper-cased text; date and logical fields have no key, and BestIndex
    // never asks for one.
    if (type == 'C') return ToUpper(file.Text(row, col, scratch));
    return std::nullopt;
}

// Gives an SQL argument the same key form as a record: the integer 5 becomes the double 5.0, the
// same bytes as a field holding "5.00". A non-null value for a character column is upper-cased as
// text.
std::optional<std::string> KeyOfValue(const DbfFile& file, int col, sqlite3_value* value) {
    if (sqlite3_value_type(value) == SQLITE_NULL) return std::nullopt;
    const char type = file.Fields()[static_cast<std::size_t>(col)].type;
    if (type == 'N' || type == 'F') {
        double v = sqlite3_value_double(value);
        if (v == 0) v = 0;
        return std::string(reinterpret_cast<const char*>(&v), sizeof v);
    }
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
    return ToUpper(std::string_view(text, static_cast<std::size_t>(sqlite3_value_bytes(value))));
}

// Joins the keys of several columns; each part carries its length.
void AddPart(std::string& key, const std::string& part) {
    // The length prefix keeps parts apart: ("A","BC") gives "1:A2:BC" while ("AB","C") gives
    // "2:AB1:C".
    key += std::to_string(part.size());
    key += ':';
    key += part;
}

// Reads the column text built by BestIndex: "0,3," gives {0, 3}; after the last comma `p` reaches
// the terminator and the loop ends.
std::vector<int> ColumnsOf(const char* text) {
    std::vector<int> cols;
    for (const char* p = text; p != nullptr && *p != '\0';) {
        char* end = nullptr;
        cols.push_back(static_cast<int>(std::strtol(p, &end, 10)));
        p = (*end == ',') ? end + 1 : end;
    }
    return cols;
}

const std::unordered_map<std::string, RowList>& LookupOf(DbfVtab& tab, const char* columns) {
    // The index is built only on the first use of this column text and reused by later Filters on
    // the same table object. A record with a null in any of the columns is left out, since an
    // equality with null never holds.
    auto [it, fresh] = tab.lookups.try_emplace(columns);
    if (fresh) {
        const std::vector<int> cols = ColumnsOf(columns);
        const DbfFile& file = *tab.file;
        std::string scratch;
        // RecordCount includes appended records still buffered by the file.
        for (std::int64_t r = 0; r < file.RecordCount(); ++r) {
            if (file.IsDeleted(r)) continue;
            std::string key;
            bool null = false;
            for (int col : cols) {
                auto part = KeyOfRecord(file, r, col, scratch);
                if (!part) {
                    null = true;
                    break;
                }
                AddPart(key, *part);
            }
            if (!null) it->second[key].push_back(r);
        }
    }
    return it->second;
}

DbfVtab* Tab(sqlite3_vtab* v) {
    return reinterpret_cast<DbfVtab*>(v);
}
DbfCursor* Cur(sqlite3_vtab_cursor* c) {
    return reinterpret_cast<DbfCursor*>(c);
}

// The declaration SQLite needs for the columns; SQLite does not use the table name given in it. A
// double quote in a field name is doubled, so the name stays one quoted identifier.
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
    // argv[2] is the name the table is created under; the file must already be prepared on the
    // connection for that name.
    std::shared_ptr<DbfFile> file = argc > 2 ? connection->FileFor(argv[2]) : nullptr;
    if (!file) {
        *error = sqlite3_mprintf("tabla no preparada");
        return SQLITE_ERROR;
    }
    const int rc = sqlite3_declare_vtab(db, Declaration(*file).c_str());
    // SQLite rejects the declaration for field names it cannot take, such as two fields with the
    // same name; the fuller error is kept on the connection.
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

// An equality on a text or number column is answered by a lookup; SQLite still checks the
// constraint on each row it gets (omit stays 0), so the lookup may be wider than the collation.
int BestIndex(sqlite3_vtab* v, sqlite3_index_info* info) {
    const DbfFile& file = *Tab(v)->file;
    // A full scan costs the record count plus one, so even an empty table has a positive cost.
    const auto rows = static_cast<double>(file.RecordCount()) + 1.0;
    info->idxNum = 0;
    info->estimatedCost = rows;
    info->estimatedRows = static_cast<sqlite3_int64>(rows);
    std::string columns;
    int used = 0;
    for (int i = 0; i < info->nConstraint; ++i) {
        const auto& c = info->aConstraint[i];
        // Only usable equalities on real columns count; the rowid (column -1) is never used for a
        // lookup.
        if (!c.usable || c.op != SQLITE_INDEX_CONSTRAINT_EQ || c.iColumn < 0) continue;
        const char type = file.Fields()[static_cast<std::size_t>(c.iColumn)].type;
        if (type != 'C' && type != 'N' && type != 'F') continue;
        const std::string col = std::to_string(c.iColumn);
        // A column is used once even when the query compares it twice; the leading comma keeps
        // column 1 from matching inside "11,".
        if (("," + columns).find("," + col + ",") != std::string::npos) continue;
        columns += col + ",";
        // Arguments are numbered in the order of the column text, which Filter relies on to pair
        // argv[i] with the i-th column.
        info->aConstraintUsage[i].argvIndex = ++used;
    }
    if (used > 0) {
        info->idxNum = used;
        info->idxStr = sqlite3_mprintf("%s", columns.c_str());
        info->needToFreeIdxStr = 1;
        // More matched columns give a lower cost, so the plan using the most equalities is
        // preferred.
        info->estimatedCost = 10.0 / used;
        info->estimatedRows = 10;
    }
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

// Moves a lookup cursor to its next matching record, or past the end.
void NextMatch(DbfCursor* c) {
    if (c->next < c->rows->size()) {
        c->row = (*c->rows)[c->next++];
    } else {
        c->row = c->end;
    }
}

int Filter(sqlite3_vtab_cursor* c, int used, const char* columns, int argc, sqlite3_value** argv) {
    DbfVtab& tab = *Tab(c->pVtab);
    const DbfFile& file = *tab.file;
    DbfCursor* cur = Cur(c);
    cur->row = 0;
    cur->end = file.RecordCount();
    cur->rows = nullptr;
    // The argument count must match the columns of the index text; otherwise the call falls back
    // to a full scan.
    if (used > 0 && argc == used && columns != nullptr) {
        static const RowList kNone;
        // An empty list makes a key with no records, or a null argument, end the scan at once.
        cur->rows = &kNone;
        cur->next = 0;
        try {
            const std::vector<int> cols = ColumnsOf(columns);
            std::string key;
            bool null = false;
            for (std::size_t i = 0; i < cols.size() && static_cast<int>(i) < argc; ++i) {
                const auto part = KeyOfValue(file, cols[i], argv[i]);
                if (!part) {
                    null = true;
                    break;
                }
                AddPart(key, *part);
            }
            // Building the lookup reads every record and may throw for a damaged file; the error
            // goes to the connection.
            const auto& lookup = LookupOf(tab, columns);
            const auto it = null ? lookup.end() : lookup.find(key);
            if (it != lookup.end()) cur->rows = &it->second;
        } catch (const EngineError& e) {
            tab.connection->KeepError(e);
            return SQLITE_ERROR;
        }
        // Places the cursor on the first match, or at `end` when there is none.
        NextMatch(cur);
        return SQLITE_OK;
    }
    // A full scan starts at record 0 and skips records marked deleted.
    SkipDeleted(cur, file);
    return SQLITE_OK;
}

int Next(sqlite3_vtab_cursor* c) {
    if (Cur(c)->rows != nullptr) {
        NextMatch(Cur(c));
        return SQLITE_OK;
    }
    ++Cur(c)->row;
    SkipDeleted(Cur(c), *Tab(c->pVtab)->file);
    return SQLITE_OK;
}

int Eof(sqlite3_vtab_cursor* c) {
    return Cur(c)->row >= Cur(c)->end ? 1 : 0;
}

int Column(sqlite3_vtab_cursor* c, sqlite3_context* ctx, int i) {
    // During an UPDATE, SQLite asks for unchanged columns this way; giving no value lets Update
    // see them as unchanged and skip them.
    if (sqlite3_vtab_nochange(ctx)) return SQLITE_OK;
    const DbfFile& file = *Tab(c->pVtab)->file;
    const std::int64_t row = Cur(c)->row;
    const char type = file.Fields()[static_cast<std::size_t>(i)].type;
    if (type == 'N' || type == 'F') {
        // One reading decides both: a field that is not a plain number has no value.
        const auto v = ReadDbfNumber(file.RawText(row, i));
        if (v) {
            sqlite3_result_double(ctx, *v);
        } else {
            sqlite3_result_null(ctx);
        }
        return SQLITE_OK;
    }
    if (file.IsNull(row, i)) {
        sqlite3_result_null(ctx);
        return SQLITE_OK;
    }
    switch (type) {
        case 'C': {
            const std::string_view text = file.Text(row, i, Cur(c)->scratch);
            // SQLITE_TRANSIENT makes SQLite copy the text, since it may point into the cursor's
            // scratch or the file's mapping.
            sqlite3_result_text(ctx, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
            break;
        }
        case 'D': {
            const Value v = file.Get(row, i);
            if (const auto* d = std::get_if<Date>(&v)) {
                // A read date has four year digits and two-digit month and day.
                const int parts[] = {d->year / 1000, d->year / 100 % 10, d->year / 10 % 10,
                                     d->year % 10,   d->month / 10,      d->month % 10,
                                     d->day / 10,    d->day % 10};
                char buf[10];
                // The parts are laid out as "YYYY-MM-DD": 2024-03-07 gives the digits
                // 2,0,2,4,0,3,0,7 with '-' inserted before the fifth and the seventh.
                for (int k = 0, o = 0; k < 8; ++k, ++o) {
                    if (k == 4 || k == 6) buf[o++] = '-';
                    buf[o] = static_cast<char>('0' + parts[k]);
                }
                sqlite3_result_text(ctx, buf, 10, SQLITE_TRANSIENT);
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

// Integers become doubles and text and blobs become strings; null and any other type give an empty
// Value.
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

// The same into `out`, reusing the storage of a text it already holds.
void AssignValue(sqlite3_value* v, Value& out) {
    const int type = sqlite3_value_type(v);
    if (type != SQLITE_TEXT && type != SQLITE_BLOB) {
        out = ValueOf(v);
        return;
    }
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(v));
    const auto size = static_cast<std::size_t>(sqlite3_value_bytes(v));
    if (auto* s = std::get_if<std::string>(&out)) {
        s->assign(text, size);
    } else {
        out = std::string(text, size);
    }
}

// SQLite calls this with one argument to delete record argv[0], with a null argv[0] to insert, and
// otherwise to update record argv[0]; column values start at argv[2].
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
            std::vector<Value>& values = tab->row;
            // Values beyond the table's fields are dropped; fewer values leave the remaining
            // fields null.
            const int given = std::max(0, std::min(fields, argc - 2));
            values.resize(static_cast<std::size_t>(given));
            for (int i = 0; i < given; ++i) {
                AssignValue(argv[i + 2], values[static_cast<std::size_t>(i)]);
            }
            file.Append(values);
            *rowid = file.RecordCount() - 1;
            return SQLITE_OK;
        }
        const std::int64_t row = sqlite3_value_int64(argv[0]);
        // An UPDATE that sets a different rowid is refused.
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
    // SQLite gets a short message; the detailed error is the one kept on the connection.
    sqlite3_free(v->zErrMsg);
    v->zErrMsg = sqlite3_mprintf("error de escritura");
    return SQLITE_ERROR;
}

sqlite3_module MakeModule() {
    sqlite3_module m{};
    m.iVersion = 0;
    // Create and Connect are the same, so CREATE VIRTUAL TABLE opens the prepared file rather than
    // making one, and Destroy only frees the table object as Disconnect does.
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
    // The connection becomes the module's client data, which reaches Connect as `aux`; no
    // destructor is given, so the module never frees it.
    sqlite3_create_module_v2(db, "torvdbf", &kModule, connection, nullptr);
}

}  // namespace torv
