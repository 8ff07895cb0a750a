#pragma once
// A record set handed out by the table engine: a snapshot (read-only rows of a query) or a
// table-type set on one table (walk in index order, seek, add new). Walking skips records
// marked deleted; on a table-type set RecordCount includes them. Every failure throws
// EngineError.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/Value.h"

namespace torv {

// Field type codes the program compares against.
inline constexpr int kTipoTexto = 10;
inline constexpr int kTipoNumero = 7;
inline constexpr int kTipoFecha = 8;
inline constexpr int kTipoLogico = 1;

struct FieldInfo {
    std::string name;
    int type = 0;  // kTipoTexto, kTipoNumero, kTipoFecha, kTipoLogico, 0 for an unknown type
    int size = 0;  // the width for text, 8 for numbers and dates, 1 for logicals
};

class RecordSet {
public:
    using Bookmark = std::int64_t;

    virtual ~RecordSet() = default;

    virtual bool AtEnd() const = 0;  // no current row
    virtual void MoveFirst() = 0;
    virtual void MoveLast() = 0;
    virtual void MoveNext() = 0;
    virtual std::int64_t RecordCount() = 0;

    virtual int FieldCount() const = 0;
    virtual const FieldInfo& Field(int i) const = 0;
    virtual int FieldIndex(std::string_view name) const = 0;  // -1 when missing; ignores case
    virtual Value Get(int i) const = 0;
    Value Get(std::string_view name) const;  // throws kCampoInexistente when missing

    // Fast access for long walks, without building a Value. TextView is the UTF-8 text of a
    // text field ("" for null and other types), valid until the cursor moves; NumberAt is the
    // number of a number field (0 for null and other types).
    virtual bool IsNullAt(int i) const { return IsNull(Get(i)); }
    virtual std::string_view TextView(int i) const;
    virtual double NumberAt(int i) const { return AsNumber(Get(i)); }

    // Table-type sets only; a snapshot throws kNoActualizable.
    virtual void SetIndex(std::string_view name) = 0;
    virtual void Seek(const std::vector<Value>& keys) = 0;  // "=" seek on the current index
    virtual bool NoMatch() const = 0;
    virtual Bookmark GetBookmark() const = 0;
    virtual void GoToBookmark(Bookmark b) = 0;
    virtual void AddNew() = 0;
    virtual void Edit() = 0;
    virtual void Set(std::string_view name, const Value& v) = 0;
    virtual void Update() = 0;

private:
    mutable std::string text_view_;
};

}  // namespace torv
