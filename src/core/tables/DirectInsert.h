#pragma once
// A fast path for INSERT INTO <table> SELECT <columns, whole-number constants> FROM <one table>
// with nothing else in the query: the records are copied field by field without going through
// SQLite row by row, writing exactly the bytes the SQLite path writes. Kinds of copy whose
// result could differ (other types, other expressions) are left to SQLite.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace torv {

class DbfFile;
class SqlConnection;

// Appends to `target` the rows of the translated `select`, whose result columns go to the
// target fields named in `columns` (one per result column, in order). Returns the rows
// appended, or nullopt, having written nothing, when the statement is not of this simple form.
// Throws as the SQLite path does for a value the target cannot hold.
std::optional<std::int64_t> TryDirectInsert(SqlConnection& c, const std::string& select,
                                            DbfFile& target,
                                            const std::vector<std::string>& columns);

}  // namespace torv
