#pragma once
// One in-memory SQLite connection for one open folder, with what the Jet dialect needs: the
// virtual-table module that shows a .DBF file as a table, the case-insensitive collation TORV,
// and the functions VAL and CINT. Tables are made visible per statement under fresh names and
// dropped once no statement uses them. Shared by the engine and its open record sets.

#include <sqlite3.h>

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tables/DbfFile.h"
#include "tables/EngineError.h"

namespace torv {

class SqlConnection {
public:
    explicit SqlConnection(std::filesystem::path folder);
    ~SqlConnection();
    SqlConnection(const SqlConnection&) = delete;
    SqlConnection& operator=(const SqlConnection&) = delete;

    sqlite3* db() const { return db_; }
    const std::filesystem::path& folder() const { return folder_; }

    // Makes `file` visible as a virtual table under a fresh name, which it returns.
    std::string Attach(std::shared_ptr<DbfFile> file);
    // The table is no longer needed; it is dropped as soon as no statement runs.
    void Detach(const std::vector<std::string>& names);

    // For the module: the file of the virtual table being created.
    std::shared_ptr<DbfFile> FileFor(const std::string& name) const;

    // An engine error raised inside a callback, kept until the statement's outcome is read.
    void KeepError(const EngineError& e);
    // Throws the kept error, or an error made from SQLite's message for `rc`.
    [[noreturn]] void Fail(int rc);
    void ClearError() { error_.reset(); }

private:
    void DropUnused();

    std::filesystem::path folder_;
    sqlite3* db_ = nullptr;
    std::map<std::string, std::shared_ptr<DbfFile>> files_;
    std::vector<std::string> to_drop_;
    std::optional<EngineError> error_;
    long next_ = 0;
};

// Registers the module "torvdbf" on a connection (client data: the SqlConnection).
void RegisterDbfModule(sqlite3* db, SqlConnection* connection);
// Registers the collation TORV and the functions VAL and CINT.
void RegisterJetFunctions(sqlite3* db, SqlConnection* connection);

}  // namespace torv
