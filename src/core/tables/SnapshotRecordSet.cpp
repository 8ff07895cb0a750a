/*
 * Runs one SQLite query as a read-only record set that only steps forward. The constructor
 * prepares the statement and steps to the first row. Step tracks row_ and position_, the ordinal
 * of the current row starting at 0, which also serves as the bookmark. Moving backwards resets the
 * statement and steps forward again, and RecordCount runs a separate COUNT(*) over the same text.
 * Every table-type operation throws kNoActualizable.
 */
#include "tables/SnapshotRecordSet.h"

#include <cstring>

#include "tables/TextCompare.h"

namespace torv {
using namespace engine_error;

namespace {

// Maps the declared column type to a field code. TEXT(30) gives size 30 because atoi reads from
// the sixth character, plain TEXT gives 255, and any other declared type keeps type 0 and size 0.
FieldInfo InfoOf(sqlite3_stmt* stmt, int i) {
    FieldInfo f;
    f.name = sqlite3_column_name(stmt, i);
    const char* declared = sqlite3_column_decltype(stmt, i);
    const std::string type = declared ? declared : "";
    if (type.starts_with("TEXT")) {
        f.type = kTipoTexto;
        f.size = type.size() > 5 ? std::atoi(type.c_str() + 5) : 255;
    } else if (type == "DOUBLE") {
        f.type = kTipoNumero;
        f.size = 8;
    } else if (type == "DATE") {
        f.type = kTipoFecha;
        f.size = 8;
    } else if (type == "BOOLEAN") {
        f.type = kTipoLogico;
        f.size = 1;
    } else if (type.empty()) {
        // Expression columns have no declared type, so the storage class of the value in the
        // current row decides.
        const int kind = sqlite3_column_type(stmt, i);
        if (kind == SQLITE_INTEGER || kind == SQLITE_FLOAT) {
            f.type = kTipoNumero;
            f.size = 8;
        } else {
            f.type = kTipoTexto;
            f.size = 255;
        }
    }
    return f;
}

}  // namespace

SnapshotRecordSet::SnapshotRecordSet(std::shared_ptr<SqlConnection> connection,
                                     const std::string& sql, std::vector<std::string> tables)
    : connection_(std::move(connection)), sql_(sql), tables_(std::move(tables)) {
    connection_->ClearError();
    const char* tail = nullptr;
    const int rc = sqlite3_prepare_v2(connection_->db(), sql_.c_str(), -1, &stmt_, &tail);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(stmt_);
        stmt_ = nullptr;
        connection_->Detach(tables_);
        connection_->Fail(rc);
    }
    // A failing first step finalizes the statement and detaches the tables before rethrowing,
    // because the destructor does not run when a constructor throws.
    try {
        Step();
    } catch (...) {
        sqlite3_finalize(stmt_);
        stmt_ = nullptr;
        connection_->Detach(tables_);
        throw;
    }
    // Built after the first step so that InfoOf can look at the values of the first row.
    for (int i = 0; i < sqlite3_column_count(stmt_); ++i) info_.push_back(InfoOf(stmt_, i));
}

SnapshotRecordSet::~SnapshotRecordSet() {
    sqlite3_finalize(stmt_);
    connection_->Detach(tables_);
}

void SnapshotRecordSet::Step() {
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) {
        row_ = true;
        ++position_;
        return;
    }
    row_ = false;
    if (rc != SQLITE_DONE) {
        // On an error the statement is reset and the code handed to Fail, with row_ already false.
        sqlite3_reset(stmt_);
        connection_->Fail(rc);
    }
}

void SnapshotRecordSet::Restart() {
    sqlite3_reset(stmt_);
    position_ = -1;
    Step();
}

void SnapshotRecordSet::MoveFirst() {
    Restart();
}

void SnapshotRecordSet::MoveNext() {
    if (!row_) {
        throw EngineError(kSinRegistroActual, "No hay un registro actual en la consulta.");
    }
    Step();
}

// Counts rows first, then steps from the start until position_ reaches count - 1. With count 3 it
// stops on position 2; with count 0 the restart leaves no row.
void SnapshotRecordSet::MoveLast() {
    const std::int64_t count = RecordCount();
    Restart();
    while (row_ && position_ + 1 < count) Step();
}

std::int64_t SnapshotRecordSet::RecordCount() {
    // Wraps the query as a subquery, so each call runs the whole query again.
    const std::string sql = "SELECT COUNT(*) FROM (" + sql_ + ")";
    sqlite3_stmt* count = nullptr;
    int rc = sqlite3_prepare_v2(connection_->db(), sql.c_str(), -1, &count, nullptr);
    std::int64_t n = 0;
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(count);
        if (rc == SQLITE_ROW) n = sqlite3_column_int64(count, 0);
    }
    sqlite3_finalize(count);
    if (rc != SQLITE_ROW) connection_->Fail(rc);
    return n;
}

int SnapshotRecordSet::FieldIndex(std::string_view name) const {
    for (std::size_t i = 0; i < info_.size(); ++i) {
        if (CompareNoCase(info_[i].name, name) == 0) return static_cast<int>(i);
    }
    return -1;
}

void SnapshotRecordSet::Check(int i) const {
    if (i < 0 || i >= FieldCount()) {
        throw EngineError(kCampoInexistente,
                          "No existe el campo número " + std::to_string(i) + " en la consulta.");
    }
    if (!row_) throw EngineError(kSinRegistroActual, "No hay un registro actual en la consulta.");
}

Value SnapshotRecordSet::Get(int i) const {
    Check(i);
    switch (sqlite3_column_type(stmt_, i)) {
        case SQLITE_NULL:
            return {};
        case SQLITE_INTEGER:
        case SQLITE_FLOAT: {
            const double v = sqlite3_column_double(stmt_, i);
            // Logical columns come back as bool, true for any nonzero number.
            if (info_[static_cast<std::size_t>(i)].type == kTipoLogico) return v != 0;
            return v;
        }
        default: {
            std::string text(TextView(i));
            // Text of exactly ten characters in a date column is read as year from characters 0 to
            // 3, month from 5 to 6 and day from 8 to 9. Any other text is returned as it is.
            if (info_[static_cast<std::size_t>(i)].type == kTipoFecha && text.size() == 10) {
                return Date{std::atoi(text.substr(0, 4).c_str()),
                            std::atoi(text.substr(5, 2).c_str()),
                            std::atoi(text.substr(8, 2).c_str())};
            }
            return text;
        }
    }
}

bool SnapshotRecordSet::IsNullAt(int i) const {
    Check(i);
    return sqlite3_column_type(stmt_, i) == SQLITE_NULL;
}

std::string_view SnapshotRecordSet::TextView(int i) const {
    Check(i);
    const int kind = sqlite3_column_type(stmt_, i);
    if (kind != SQLITE_TEXT && kind != SQLITE_BLOB) return {};
    // sqlite3_column_text is called before sqlite3_column_bytes so the byte count matches the text
    // form. The pointer lasts until the statement steps or resets.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, i));
    return {text, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, i))};
}

double SnapshotRecordSet::NumberAt(int i) const {
    Check(i);
    const int kind = sqlite3_column_type(stmt_, i);
    return kind == SQLITE_INTEGER || kind == SQLITE_FLOAT ? sqlite3_column_double(stmt_, i) : 0.0;
}

void SnapshotRecordSet::ReadOnly() const {
    throw EngineError(kNoActualizable,
                      "La consulta es de solo lectura: no admite índices, "
                      "búsquedas ni cambios.");
}

void SnapshotRecordSet::SetIndex(std::string_view) {
    ReadOnly();
}
void SnapshotRecordSet::Seek(const std::vector<Value>&) {
    ReadOnly();
}

RecordSet::Bookmark SnapshotRecordSet::GetBookmark() const {
    if (!row_) throw EngineError(kSinRegistroActual, "No hay un registro actual en la consulta.");
    return position_;
}

void SnapshotRecordSet::GoToBookmark(Bookmark b) {
    // Going back resets and steps forward, so moving from position 5 to bookmark 2 restarts at 0
    // and steps twice. A bookmark past the last row ends with no row and throws.
    if (b < position_ || !row_) Restart();
    while (row_ && position_ < b) Step();
    if (!row_) throw EngineError(kSinRegistroActual, "El marcador no corresponde a una fila.");
}

void SnapshotRecordSet::AddNew() {
    ReadOnly();
}
void SnapshotRecordSet::Edit() {
    ReadOnly();
}
void SnapshotRecordSet::Set(std::string_view, const Value&) {
    ReadOnly();
}
void SnapshotRecordSet::Update() {
    ReadOnly();
}

}  // namespace torv
