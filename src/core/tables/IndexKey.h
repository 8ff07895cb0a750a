#pragma once
// The sort key of an index over a table: each key field encoded so that comparing key bytes
// orders records as the index does (text ignoring case, in Windows-1252 upper case; numbers by
// value; dates by day; null first). Seek values encode the same way, so seek and order agree.

#include <cstdint>
#include <string>
#include <vector>

#include "base/Value.h"
#include "tables/DbfFile.h"

namespace torv {

class IndexKey {
public:
    IndexKey(const DbfFile& file, std::vector<int> fields);

    std::size_t Width() const { return width_; }
    // Appends the key of a record to `out`.
    void Append(std::int64_t record, std::string& out) const;
    // The key of seek values for the first keys.size() fields (a prefix of a record's key).
    std::string Prefix(const std::vector<Value>& keys) const;

private:
    struct Part {
        int field;
        char type;
        std::size_t width;  // bytes of the encoded part
    };
    void Text(std::string_view utf8_or_raw, bool raw, const Part& p, std::string& out) const;

    const DbfFile& file_;
    std::vector<Part> parts_;
    std::size_t width_ = 0;
};

}  // namespace torv
