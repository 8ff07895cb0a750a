#pragma once
// The database engine over one folder of .DBF tables: opens a table as a table-type record set,
// a Jet-dialect query as a streamed snapshot, and runs action statements (INSERT INTO ...
// SELECT, UPDATE, DELETE, CREATE TABLE, CREATE INDEX), also on tables of other folders named
// with IN '<folder>' 'DBASE IV;'. Every failure throws EngineError.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string_view>

#include "tables/RecordSet.h"

namespace torv {

class SqlConnection;

class SqlEngine {
public:
    // Throws kCarpetaInexistente when the folder does not exist or cannot be read.
    explicit SqlEngine(const std::filesystem::path& folder);
    ~SqlEngine();
    SqlEngine(const SqlEngine&) = delete;
    SqlEngine& operator=(const SqlEngine&) = delete;

    const std::filesystem::path& Folder() const;

    std::unique_ptr<RecordSet> OpenTable(std::string_view name);
    std::unique_ptr<RecordSet> OpenQuery(std::string_view sql);
    // Runs an action statement; returns the rows it appended, changed or deleted.
    std::int64_t Execute(std::string_view sql);

private:
    std::shared_ptr<SqlConnection> connection_;
};

}  // namespace torv
