#pragma once
// One dBASE III/IV table file. Reads by memory map (types C, N, F, D, L; any other type reads
// as null); writes C, N and D fields: appends records and updates them in place. Appended
// records are buffered until Commit, which also sets the header count, the last-update date and
// the end mark, so another program sees a sound table after every statement. The header count
// includes records marked deleted; callers skip them with IsDeleted. A damaged file throws
// EngineError (kArchivoDanado) naming the file; a write failure throws kDiscoLleno.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "base/CodePage.h"
#include "base/Value.h"
#include "tables/DbfField.h"
#include "tables/DbfFormat.h"
#include "tables/MapaVigilado.h"

namespace torv {

class DbfFile {
public:
    // Opens a table; `writable` asks for write access (a read-only file still opens for reading
    // and fails on the first write).
    explicit DbfFile(const std::filesystem::path& path, bool writable = false);
    ~DbfFile();
    DbfFile(const DbfFile&) = delete;
    DbfFile& operator=(const DbfFile&) = delete;

    // Writes an empty table with these fields (C, N, D) to a temporary name and renames it into
    // place. Throws kTablaExistente when the file exists, kSintaxis for a bad field list.
    static void Create(const std::filesystem::path& path, const std::vector<DbfField>& fields);

    const std::filesystem::path& Path() const { return path_; }
    const std::vector<DbfField>& Fields() const { return fields_; }
    CodePage Code() const { return code_page_; }
    int FieldIndex(std::string_view name) const;  // -1 when missing; ignores case
    std::int64_t RecordCount() const { return count_ + flushed_ + pending_; }

    // Record access; `record` is 0-based and below RecordCount().
    bool IsDeleted(std::int64_t record) const { return Record(record)[0] == '*'; }
    bool IsNull(std::int64_t record, int field) const;
    Value Get(std::int64_t record, int field) const;
    // The text of a field without trailing blanks, in UTF-8; `scratch` holds a converted copy
    // when the bytes are not plain ASCII.
    std::string_view Text(std::int64_t record, int field, std::string& scratch) const;
    double Number(std::int64_t record, int field) const;  // 0 for null or non-number fields
    // The stored bytes of a field, blanks included.
    std::string_view RawText(std::int64_t record, int field) const {
        return RawField(record, field);
    }

    // Raw access for fast walks: the bytes of a record (deletion flag first), valid until the
    // next Commit, and where each field starts in it.
    const char* RecordData(std::int64_t record) const { return Record(record); }
    int FieldOffset(int field) const { return offsets_[static_cast<std::size_t>(field)]; }
    // The UTF-8 text of raw field bytes without trailing blanks (see Text).
    std::string_view DecodeText(std::string_view raw, std::string& scratch) const {
        while (!raw.empty() && (raw.back() == ' ' || raw.back() == '\0')) raw.remove_suffix(1);
        for (char c : raw) {
            if (static_cast<unsigned char>(c) >= 0x80) return DecodeNonAscii(raw, scratch);
        }
        return raw;
    }

    // Writing. Values are by field position; a missing value is null.
    void Append(const std::vector<Value>& values);
    // A whole record as stored (deletion flag first, fields in file encoding); a shorter one is
    // padded with blanks to the record length, a longer one throws kTipoIncompatible.
    void AppendRaw(std::string_view record);
    void UpdateField(std::int64_t record, int field, const Value& v);
    // Writes the field's `width` bytes for `v` at `out`, as Append stores them; throws as
    // Append for a value the field cannot hold.
    void EncodeFieldInto(int field, const Value& v, char* out) const;
    void MarkDeleted(std::int64_t record);
    void Commit();    // writes buffered records, header count, date and end mark
    void Rollback();  // drops buffered records

private:
    const char* Record(std::int64_t record) const {
        if (record < count_) {
            if (mapa_.Cambio()) Changed();
            return map_ + header_length_ + record * record_length_;
        }
        if (record < count_ + flushed_) return FlushedRecord(record);
        return buffer_.data() + (record - count_ - flushed_) * record_length_;
    }
    const char* FlushedRecord(std::int64_t record) const;
    std::string_view DecodeNonAscii(std::string_view raw, std::string& scratch) const;
    void Buffered();
    std::uint64_t EndOf(std::int64_t records) const {
        return header_length_ + static_cast<std::uint64_t>(records) * record_length_;
    }
    std::string_view RawField(std::int64_t record, int field) const;
    std::string EncodeField(int field, const Value& v) const;
    void Map();
    void Unmap();
    void WriteAt(std::uint64_t offset, std::string_view bytes);
    [[noreturn]] void Damaged(const std::string& why) const;
    // The file was cut while mapped (another program rewrote it during the run).
    [[noreturn]] void Changed() const;

    std::filesystem::path path_;
    int fd_ = -1;
    bool writable_ = false;
    MapaVigilado mapa_;
    const char* map_ = nullptr;  // mapa_'s bytes
    std::size_t map_size_ = 0;
    std::vector<DbfField> fields_;
    std::vector<int> offsets_;
    std::uint32_t header_length_ = 0;
    std::uint32_t record_length_ = 0;
    std::int64_t count_ = 0;
    CodePage code_page_ = CodePage::Windows1252;
    // Appended records not yet committed: the first `flushed_` are written past the committed
    // ones (a large statement does not hold them all in memory), the next `pending_` wait in
    // `buffer_`.
    std::string buffer_;
    std::int64_t pending_ = 0;
    std::int64_t flushed_ = 0;
    mutable std::string read_back_;  // a flushed record read back
    bool dirty_ = false;             // records changed since the last Commit
};

}  // namespace torv
