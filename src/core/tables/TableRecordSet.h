#pragma once
// A table-type record set over one .DBF file: walks the records not marked deleted, in file
// order or in the order of an index defined by CREATE INDEX (text keys ignore case), seeks on
// that index, and appends or edits records. RecordCount is the header count, deleted records
// included. Bookmarks are record numbers.

#include <filesystem>
#include <memory>
#include <vector>

#include "tables/DbfFile.h"
#include "tables/RecordSet.h"

namespace torv {

class TableRecordSet : public RecordSet {
public:
    explicit TableRecordSet(const std::filesystem::path& table);

    bool AtEnd() const override { return current_ < 0; }
    void MoveFirst() override;
    void MoveLast() override;
    void MoveNext() override;
    std::int64_t RecordCount() override { return file_->RecordCount(); }

    int FieldCount() const override { return static_cast<int>(info_.size()); }
    const FieldInfo& Field(int i) const override { return info_.at(static_cast<size_t>(i)); }
    int FieldIndex(std::string_view name) const override { return file_->FieldIndex(name); }
    Value Get(int i) const override;
    bool IsNullAt(int i) const override;
    std::string_view TextView(int i) const override;
    double NumberAt(int i) const override;

    void SetIndex(std::string_view name) override;
    void Seek(const std::vector<Value>& keys) override;
    bool NoMatch() const override { return no_match_; }
    Bookmark GetBookmark() const override;
    void GoToBookmark(Bookmark b) override;
    void AddNew() override;
    void Edit() override;
    void Set(std::string_view name, const Value& v) override;
    void Update() override;

private:
    enum class Mode { None, Adding, Editing };
    void RequireCurrent() const;
    void SetCurrent(std::int64_t record);
    void CheckField(int i) const;
    void BuildOrder();

    std::unique_ptr<DbfFile> file_;
    std::vector<FieldInfo> info_;
    std::vector<int> key_fields_;      // fields of the current index; empty: file order
    std::vector<std::int64_t> order_;  // records in index order (index set only)
    std::string keys_;                 // their sort keys, in the same order
    std::size_t position_ = 0;         // place of the current record in order_
    std::int64_t current_ = -1;
    const char* data_ = nullptr;  // the bytes of the current record
    struct Slot {
        int offset;
        int width;
        char type;
    };
    std::vector<Slot> slots_;
    bool no_match_ = false;
    Mode mode_ = Mode::None;
    std::vector<Value> edit_;
    std::vector<bool> changed_;
    mutable std::string scratch_;
};

}  // namespace torv
