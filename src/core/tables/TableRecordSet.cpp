/*
 * Walks one DBF file either in file order, skipping records marked deleted, or through order_, the
 * live record numbers sorted by index key by BuildOrder. current_ and data_ change only through
 * SetCurrent, so TextView and NumberAt can read the record bytes through the cached slots_. Edits
 * go through a buffer: AddNew or Edit fills edit_, Set changes it, and Update writes it, commits
 * the file and rebuilds the order when an index is set.
 */
#include "tables/TableRecordSet.h"

#include "base/Progreso.h"

#include <algorithm>
#include <cstring>

#include "tables/EngineError.h"
#include "tables/IndexKey.h"
#include "tables/TableFiles.h"
#include "tables/TextCompare.h"

namespace torv {
using namespace engine_error;

namespace {

FieldInfo InfoOf(const DbfField& f) {
    switch (f.type) {
        case 'C':
            return {f.name, kTipoTexto, f.width};
        case 'N':
        case 'F':
            // Numeric and float fields report width 8 whatever their width in the file; a type not
            // listed gets type 0 and its file width.
            return {f.name, kTipoNumero, 8};
        case 'D':
            return {f.name, kTipoFecha, 8};
        case 'L':
            return {f.name, kTipoLogico, 1};
        default:
            return {f.name, 0, f.width};
    }
}

}  // namespace

TableRecordSet::TableRecordSet(const std::filesystem::path& table)
    : file_(std::make_unique<DbfFile>(table, true)) {
    for (std::size_t i = 0; i < file_->Fields().size(); ++i) {
        const DbfField& f = file_->Fields()[i];
        info_.push_back(InfoOf(f));
        // Offsets and widths are the same for every record, so caching them once is enough.
        slots_.push_back({file_->FieldOffset(static_cast<int>(i)), f.width, f.type});
    }
    MoveFirst();
}

void TableRecordSet::MoveFirst() {
    no_match_ = false;
    if (!key_fields_.empty()) {
        position_ = 0;
        // With an index set, an empty order leaves the set at its end.
        SetCurrent(order_.empty() ? -1 : order_[0]);
        return;
    }
    SetCurrent(-1);
    const std::int64_t n = file_->RecordCount();
    for (std::int64_t r = 0; r < n; ++r) {
        if (!file_->IsDeleted(r)) {
            SetCurrent(r);
            return;
        }
    }
}

void TableRecordSet::MoveLast() {
    if (!key_fields_.empty()) {
        SetCurrent(order_.empty() ? -1 : order_.back());
        position_ = order_.empty() ? 0 : order_.size() - 1;
        return;
    }
    SetCurrent(-1);
    for (std::int64_t r = file_->RecordCount() - 1; r >= 0; --r) {
        if (!file_->IsDeleted(r)) {
            SetCurrent(r);
            return;
        }
    }
}

void TableRecordSet::MoveNext() {
    RequireCurrent();
    if (!key_fields_.empty()) {
        ++position_;
        // Moving past the last entry ends the set, leaving position_ one beyond order_.
        SetCurrent(position_ < order_.size() ? order_[position_] : -1);
        return;
    }
    const std::int64_t n = file_->RecordCount();
    // The scan starts after the current record; when no live record is left, the set ends.
    for (std::int64_t r = current_ + 1; r < n; ++r) {
        if (!file_->IsDeleted(r)) {
            SetCurrent(r);
            return;
        }
    }
    SetCurrent(-1);
}

void TableRecordSet::SetCurrent(std::int64_t record) {
    current_ = record;
    data_ = record < 0 ? nullptr : file_->RecordData(record);
}

void TableRecordSet::RequireCurrent() const {
    if (current_ < 0) {
        throw EngineError(kSinRegistroActual, "No hay un registro actual en la tabla '" +
                                                  file_->Path().filename().string() + "'.");
    }
}

void TableRecordSet::CheckField(int i) const {
    if (i < 0 || i >= FieldCount()) {
        throw EngineError(kCampoInexistente, "No existe el campo número " + std::to_string(i) +
                                                 " en la tabla '" +
                                                 file_->Path().filename().string() + "'.");
    }
}

Value TableRecordSet::Get(int i) const {
    CheckField(i);
    // While adding or editing, values come from the edit buffer, so a field assigned with Set
    // reads back before Update.
    if (mode_ != Mode::None) return edit_[static_cast<std::size_t>(i)];
    RequireCurrent();
    return file_->Get(current_, i);
}

bool TableRecordSet::IsNullAt(int i) const {
    CheckField(i);
    RequireCurrent();
    return file_->IsNull(current_, i);
}

std::string_view TableRecordSet::TextView(int i) const {
    // The checks run only on the slow path. A negative i converts to a huge size, so it still
    // reaches CheckField.
    if (data_ == nullptr || static_cast<std::size_t>(i) >= slots_.size()) {
        CheckField(i);
        RequireCurrent();
    }
    const Slot& s = slots_[static_cast<std::size_t>(i)];
    // A field that is not text yields an empty view rather than an error, and a non-numeric field
    // in NumberAt reads as 0.0.
    if (s.type != 'C') return {};
    return file_->DecodeText({data_ + s.offset, static_cast<std::size_t>(s.width)}, scratch_);
}

double TableRecordSet::NumberAt(int i) const {
    if (data_ == nullptr || static_cast<std::size_t>(i) >= slots_.size()) {
        CheckField(i);
        RequireCurrent();
    }
    const Slot& s = slots_[static_cast<std::size_t>(i)];
    if (s.type != 'N' && s.type != 'F') return 0.0;
    return ParseDbfNumber({data_ + s.offset, static_cast<std::size_t>(s.width)});
}

void TableRecordSet::SetIndex(std::string_view name) {
    // Only definitions made on this very file are seen. If a matching name has a field missing
    // from the file, the search ends and throws.
    for (const IndexDefinition& def : ReadIndexes(file_->Path())) {
        if (CompareNoCase(def.name, name) != 0) continue;
        std::vector<int> fields;
        for (const std::string& f : def.fields) {
            const int i = file_->FieldIndex(f);
            if (i < 0) break;
            fields.push_back(i);
        }
        if (fields.size() != def.fields.size()) break;
        key_fields_ = std::move(fields);
        BuildOrder();
        MoveFirst();
        return;
    }
    throw EngineError(kIndiceInexistente, "No existe el índice '" + std::string(name) +
                                              "' de la tabla '" +
                                              file_->Path().filename().string() + "'.");
}

void TableRecordSet::BuildOrder() {
    const IndexKey key(*file_, key_fields_);
    const std::size_t width = key.Width();
    std::vector<std::int64_t> records;
    std::string keys;
    const std::int64_t n = file_->RecordCount();
    for (std::int64_t r = 0; r < n; ++r) {
        if (!LatidoMotor()) throw Cancelado{};
        if (file_->IsDeleted(r)) continue;
        records.push_back(r);
        // Keys are fixed width and packed end to end: with width 10, the fourth live record's key
        // is bytes 30 to 39.
        key.Append(r, keys);
    }
    std::vector<std::size_t> sorted(records.size());
    for (std::size_t i = 0; i < sorted.size(); ++i) sorted[i] = i;
    // Sorting a large table takes a while: the front end stays responsive meanwhile.
    std::uint32_t comparaciones = 0;
    // The sort moves positions into records, not the keys. Being stable, it keeps records with
    // equal keys in file order.
    std::stable_sort(sorted.begin(), sorted.end(), [&](std::size_t x, std::size_t y) {
        // The heartbeat is asked once every 65536 comparisons, whenever the low 16 bits of the
        // counter wrap to zero.
        if ((++comparaciones & 0xFFFFU) == 0 && !LatidoMotor()) throw Cancelado{};
        return std::memcmp(keys.data() + x * width, keys.data() + y * width, width) < 0;
    });
    order_.clear();
    keys_.clear();
    keys_.reserve(keys.size());
    // Both lists are filled in sorted order, so the key of order_[i] starts at i times width in
    // keys_.
    for (std::size_t i : sorted) {
        order_.push_back(records[i]);
        keys_.append(keys, i * width, width);
    }
}

void TableRecordSet::Seek(const std::vector<Value>& keys) {
    if (key_fields_.empty()) {
        throw EngineError(kIndiceInexistente, "No hay un índice elegido en la tabla '" +
                                                  file_->Path().filename().string() + "'.");
    }
    const IndexKey key(*file_, key_fields_);
    // Only wanted's length is compared, so a shorter key matches the first record whose key starts
    // with it.
    const std::string wanted = key.Prefix(keys);
    const std::size_t width = key.Width();
    const auto at = [&](std::size_t pos) {
        return std::memcmp(keys_.data() + pos * width, wanted.data(), wanted.size());
    };
    std::size_t lo = 0, hi = order_.size();
    while (lo < hi) {
        const std::size_t mid = lo + (hi - lo) / 2;
        if (at(mid) < 0) {
            lo = mid + 1;
        } else {
            hi = mid;
        }
    }
    // For example, with three records and wanted above every key, lo ends at 3 and NoMatch is set.
    // On no match, the current record stays as it was.
    no_match_ = lo == order_.size() || at(lo) != 0;
    if (!no_match_) {
        position_ = lo;
        SetCurrent(order_[lo]);
    }
}

RecordSet::Bookmark TableRecordSet::GetBookmark() const {
    RequireCurrent();
    return current_;
}

void TableRecordSet::GoToBookmark(Bookmark b) {
    if (b < 0 || b >= file_->RecordCount() || file_->IsDeleted(b)) {
        throw EngineError(kSinRegistroActual, "El marcador no corresponde a un registro de '" +
                                                  file_->Path().filename().string() + "'.");
    }
    SetCurrent(b);
    if (!key_fields_.empty()) {
        // With an index set, the record's place in order_ is found by a linear search.
        position_ =
            static_cast<std::size_t>(std::find(order_.begin(), order_.end(), b) - order_.begin());
    }
}

void TableRecordSet::AddNew() {
    mode_ = Mode::Adding;
    edit_.assign(info_.size(), Value{});
    changed_.assign(info_.size(), false);
}

void TableRecordSet::Edit() {
    RequireCurrent();
    edit_.clear();
    // Every field is copied, so fields that are not assigned keep their stored values.
    for (int i = 0; i < FieldCount(); ++i) edit_.push_back(file_->Get(current_, i));
    changed_.assign(info_.size(), false);
    mode_ = Mode::Editing;
}

void TableRecordSet::Set(std::string_view name, const Value& v) {
    if (mode_ == Mode::None) {
        throw EngineError(kNoActualizable, "Falta AddNew o Edit antes de asignar el campo '" +
                                               std::string(name) + "'.");
    }
    const int i = FieldIndex(name);
    if (i < 0) {
        throw EngineError(kCampoInexistente, "No se encuentra el campo '" + std::string(name) +
                                                 "' en la tabla '" +
                                                 file_->Path().filename().string() + "'.");
    }
    edit_[static_cast<std::size_t>(i)] = v;
    changed_[static_cast<std::size_t>(i)] = true;
}

void TableRecordSet::Update() {
    if (mode_ == Mode::None) {
        throw EngineError(kNoActualizable, "Falta AddNew o Edit antes de Update.");
    }
    const Mode mode = mode_;
    // The mode is cleared before writing, so a failed Update leaves no pending AddNew or Edit.
    mode_ = Mode::None;
    try {
        if (mode == Mode::Adding) {
            file_->Append(edit_);
        } else {
            for (int i = 0; i < FieldCount(); ++i) {
                if (changed_[static_cast<std::size_t>(i)]) {
                    // Only fields assigned with Set are rewritten.
                    file_->UpdateField(current_, i, edit_[static_cast<std::size_t>(i)]);
                }
            }
        }
        file_->Commit();
    } catch (...) {
        // A failing write or commit is rolled back before the error is passed on.
        file_->Rollback();
        throw;
    }
    SetCurrent(current_);  // the commit may have moved the records in memory
    if (!key_fields_.empty()) {
        const std::int64_t keep = current_;
        // Keys may have changed, so the order is rebuilt and the cursor returns to the same record
        // number; after AddNew, that is the record that was current before.
        BuildOrder();
        if (keep >= 0) GoToBookmark(keep);
    } else if (current_ < 0 && mode == Mode::Adding) {
        // After AddNew at the end of an unindexed set, the cursor restarts at the first live
        // record.
        MoveFirst();
    }
}

}  // namespace torv
