#pragma once
// A read-only record set over a query, streamed from SQLite: rows are read as the cursor moves
// and never held all at once. MoveFirst and MoveLast run the query again; RecordCount counts
// the rows with a second statement and leaves the cursor where it is.

#include <sqlite3.h>

#include <memory>
#include <string>
#include <vector>

#include "tables/RecordSet.h"
#include "tables/SqlConnection.h"

namespace torv {

class SnapshotRecordSet : public RecordSet {
public:
    // Takes over the virtual tables `tables`, detached when the set closes.
    SnapshotRecordSet(std::shared_ptr<SqlConnection> connection, const std::string& sql,
                      std::vector<std::string> tables);
    ~SnapshotRecordSet() override;

    bool AtEnd() const override { return !row_; }
    void MoveFirst() override;
    void MoveLast() override;
    void MoveNext() override;
    std::int64_t RecordCount() override;

    int FieldCount() const override { return static_cast<int>(info_.size()); }
    const FieldInfo& Field(int i) const override { return info_.at(static_cast<size_t>(i)); }
    int FieldIndex(std::string_view name) const override;
    Value Get(int i) const override;
    bool IsNullAt(int i) const override;
    std::string_view TextView(int i) const override;
    double NumberAt(int i) const override;

    void SetIndex(std::string_view name) override;
    void Seek(const std::vector<Value>& keys) override;
    bool NoMatch() const override { return false; }
    Bookmark GetBookmark() const override;
    void GoToBookmark(Bookmark b) override;
    void AddNew() override;
    void Edit() override;
    void Set(std::string_view name, const Value& v) override;
    void Update() override;

private:
    void Step();
    void Restart();
    void Check(int i) const;
    [[noreturn]] void ReadOnly() const;

    std::shared_ptr<SqlConnection> connection_;
    std::string sql_;
    std::vector<std::string> tables_;
    sqlite3_stmt* stmt_ = nullptr;
    std::vector<FieldInfo> info_;
    bool row_ = false;
    std::int64_t position_ = -1;  // 0-based number of the current row
};

}  // namespace torv
