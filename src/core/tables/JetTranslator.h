#pragma once
// Translation of the Jet SQL dialect the program writes into SQLite SQL. Table names ([X.DBF],
// bare X, with an optional IN 'folder' 'DBASE IV;') are handed to a binder that returns the
// name under which the table is visible; comparisons given as function arguments are worth
// -1/0 as in Jet. CREATE TABLE and CREATE INDEX are parsed here and run by the caller. A bad
// statement throws EngineError (kSintaxis).

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tables/DbfField.h"
#include "tables/TableFiles.h"

namespace torv {

struct TableRef {
    std::string name;                   // without ".DBF"
    std::optional<std::string> folder;  // the IN folder, when given
};

struct JetStatement {
    enum class Kind { Query, Insert, Update, Delete, CreateTable, CreateIndex };
    Kind kind = Kind::Query;
    std::string sql;     // SQLite text; for Insert the part after the target (SELECT or VALUES)
    std::string target;  // Insert: the bound name of the target table
    std::vector<std::string> columns;  // Insert: the target columns when listed
    TableRef table;                    // CreateTable, CreateIndex
    std::vector<DbfField> fields;      // CreateTable
    IndexDefinition index;             // CreateIndex
};

// Binds a table reference; `target` is true for the table an INSERT or UPDATE writes.
using TableBinder = std::function<std::string(const TableRef& table, bool target)>;

JetStatement TranslateJet(std::string_view sql, const TableBinder& bind);

// DOUBLE columns of CREATE TABLE become numeric fields of this width and decimals.
inline constexpr int kDoubleWidth = 20;
inline constexpr int kDoubleDecimals = 6;

}  // namespace torv
