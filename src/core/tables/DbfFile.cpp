/*
 * Reads and writes dBASE table files. The constructor opens the file (falling back to read-only
 * when write access is refused), maps it into memory, and checks the header and field descriptors,
 * recording where each field starts within a record. Appended records are encoded into buffer_,
 * which is written past the committed records each time it reaches 4 MiB; changes to records
 * already on disk are written in place with pwrite. Commit writes what remains plus the end byte,
 * stores the date and the new record count in the header, and remaps the file. Rollback cuts the
 * file back to the committed count.
 */
#include "tables/DbfFile.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <optional>

#include "base/FechaHora.h"
#include "base/NumeroDecimal.h"
#include "base/Text.h"
#include "tables/DbfFormat.h"
#include "tables/EngineError.h"

namespace torv {
namespace fs = std::filesystem;
using namespace engine_error;

namespace {

constexpr std::uint8_t kDriverAnsi = 0x57;

// Bytes are read as unsigned so a high byte does not sign-extend; the first byte is the low one.
std::uint32_t Le16(const char* p) {
    const auto* u = reinterpret_cast<const unsigned char*>(p);
    return std::uint32_t{u[0]} | (std::uint32_t{u[1]} << 8);
}

std::uint32_t Le32(const char* p) {
    const auto* u = reinterpret_cast<const unsigned char*>(p);
    return std::uint32_t{u[0]} | (std::uint32_t{u[1]} << 8) | (std::uint32_t{u[2]} << 16) |
           (std::uint32_t{u[3]} << 24);
}

// Writes the low `bytes` bytes of v, lowest first.
void PutLe(char* p, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) p[i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

// Only ASCII letters are folded, so any other byte must match exactly. Used to look up field
// names.
bool EqualNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 32);
        if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 32);
        if (x != y) return false;
    }
    return true;
}

// Trailing NULs are dropped as well as spaces, because descriptor names are NUL-padded (Create
// zero-fills them).
std::string_view TrimBlanks(std::string_view s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\0')) s.remove_suffix(1);
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    return s;
}

// A field of only spaces or NULs counts as null.
bool AllBlank(std::string_view s) {
    for (char c : s) {
        if (c != ' ' && c != '\0') return false;
    }
    return true;
}

// Today's date as the three header bytes.
void PutToday(char* p) {
    const FechaHora hoy = AhoraLocal();
    // The year is stored as years since 1900 in one byte, e.g. 2024 -> 124.
    p[0] = static_cast<char>((hoy.anio - 1900) % 256);
    p[1] = static_cast<char>(hoy.mes);
    p[2] = static_cast<char>(hoy.dia);
}

// The text "YYYYMMDD" of a date, as "%04d%02d%02d" writes it into 16 bytes.
std::string_view DateText(const Date& d, char (&buf)[16]) {
    // In the usual range the eight digits are built directly, e.g. 2024-03-07 -> "20240307".
    // Otherwise snprintf's text is capped at 15 characters because the 16-byte buffer also holds
    // the terminator; e.g. year -5, month 1, day 2 gives "-0050102".
    if (d.year < 0 || d.year > 9999 || d.month < 0 || d.month > 99 || d.day < 0 || d.day > 99) {
        // Cut at 15 characters, as it always was.
        const int n = std::snprintf(buf, 16, "%04d%02d%02d", d.year, d.month, d.day);
        return {buf, std::min<std::size_t>(static_cast<std::size_t>(n), 15)};
    }
    const int digits[] = {d.year / 1000, d.year / 100 % 10, d.year / 10 % 10, d.year % 10,
                          d.month / 10,  d.month % 10,      d.day / 10,       d.day % 10};
    for (int i = 0; i < 8; ++i) buf[i] = static_cast<char>('0' + digits[i]);
    return {buf, 8};
}

std::string FileName(const fs::path& p) {
    return p.filename().string();
}

}  // namespace

DbfFile::DbfFile(const fs::path& path, bool writable) : path_(path), writable_(writable) {
    fd_ = ::open(path.c_str(), (writable ? O_RDWR : O_RDONLY) | O_CLOEXEC);
    // Permission or read-only file system errors retry read-only; writable_ then makes every later
    // write fail with kNoActualizable.
    if (fd_ < 0 && writable && (errno == EACCES || errno == EROFS || errno == EPERM)) {
        writable_ = false;
        fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    }
    if (fd_ < 0) {
        // A missing file or missing folder both report kTablaInexistente.
        if (errno == ENOENT || errno == ENOTDIR) {
            throw EngineError(kTablaInexistente, "No se encuentra la tabla '" + FileName(path) +
                                                     "' en la carpeta '" +
                                                     path.parent_path().string() + "'.");
        }
        throw EngineError(kNoSePuedeAbrir, "No se puede abrir la tabla '" + path.string() +
                                               "': " + std::strerror(errno) + ".");
    }
    try {
        Map();
        if (map_size_ == 0) Damaged("el archivo está vacío (0 bytes)");
        if (map_size_ < 32) Damaged("la cabecera está incompleta");
        // Header layout read here: record count as 4 bytes at offset 4, header length as 2 bytes
        // at 8, record length as 2 bytes at 10.
        header_length_ = Le16(map_ + 8);
        record_length_ = Le16(map_ + 10);
        count_ = Le32(map_ + 4);
        // At least 33 bytes: the 32-byte header plus the descriptor terminator.
        if (header_length_ < 33 || header_length_ > map_size_) {
            Damaged("el largo de la cabecera (" + std::to_string(header_length_) +
                    " bytes) no corresponde al archivo");
        }
        if (record_length_ == 0) Damaged("el largo de registro es 0");
        // Byte 29 selects the code page used to decode and encode non-ASCII text.
        code_page_ = CodePageOfDriver(static_cast<std::uint8_t>(map_[29]));
        std::size_t pos = 32;
        bool terminated = false;
        // Offsets start at 1 because byte 0 of each record is the deletion flag that MarkDeleted
        // sets to '*'.
        int offset = 1;
        while (pos < header_length_) {
            if (map_[pos] == 0x0D) {
                terminated = true;
                break;
            }
            // A partial descriptor ends the loop without the terminator, so the check after the
            // loop reports the table as damaged.
            if (pos + 32 > header_length_) break;
            const char* d = map_ + pos;
            DbfField f;
            // The name is at most 11 bytes, stopping at the first NUL, then trimmed.
            f.name = std::string(TrimBlanks(std::string_view(d, strnlen(d, 11))));
            f.type = d[11];
            f.width = static_cast<unsigned char>(d[16]);
            f.decimals = static_cast<unsigned char>(d[17]);
            if (f.type == 'C') {
                // For example, width byte 10 with decimals byte 1 gives a text field 266 bytes
                // wide.
                f.width += 256 * f.decimals;  // wide text fields keep the high byte here
                f.decimals = 0;
            }
            if (f.width == 0) Damaged("el campo '" + f.name + "' tiene ancho 0");
            if (offset + f.width > static_cast<int>(record_length_)) {
                Damaged("los campos no caben en el largo de registro");
            }
            offsets_.push_back(offset);
            offset += f.width;
            fields_.push_back(std::move(f));
            pos += 32;
        }
        if (!terminated) Damaged("la lista de campos no tiene terminador");
        // Computed in 64 bits so that count times length cannot overflow. For example, header 100,
        // record length 50 and a 300-byte file hold (300-100)/50 = 4 records.
        const auto needed = static_cast<std::uint64_t>(header_length_) +
                            static_cast<std::uint64_t>(count_) * record_length_;
        if (needed > map_size_) {
            const auto held = (map_size_ - header_length_) / record_length_;
            Damaged("la cabecera declara " + std::to_string(count_) + " registros y el archivo " +
                    "solo contiene " + std::to_string(held));
        }
    } catch (...) {
        Unmap();
        ::close(fd_);
        throw;
    }
}

DbfFile::~DbfFile() {
    Unmap();
    if (fd_ >= 0) ::close(fd_);
}

// Always throws. The caller's code after it never runs.
void DbfFile::Damaged(const std::string& why) const {
    throw EngineError(kArchivoDanado,
                      "La tabla '" + path_.string() + "' está dañada: " + why + ".");
}

// An empty file is not mapped; map_size_ stays 0 so the constructor can report it as empty. A
// failed mapping also resets the size to 0.
void DbfFile::Map() {
    struct stat st {};
    if (::fstat(fd_, &st) != 0) {
        throw EngineError(kNoSePuedeAbrir, "No se puede leer la tabla '" + path_.string() + "'.");
    }
    map_size_ = static_cast<std::size_t>(st.st_size);
    if (map_size_ == 0) return;
    if (!mapa_.Mapear(fd_, map_size_)) {
        map_size_ = 0;
        throw EngineError(kNoSePuedeAbrir, "No se puede leer la tabla '" + path_.string() + "'.");
    }
    map_ = mapa_.datos();
}

void DbfFile::Unmap() {
    mapa_.Desmapear();
    map_ = nullptr;
    map_size_ = 0;
}

void DbfFile::Changed() const {
    throw EngineError(kArchivoDanado,
                      "La tabla '" + path_.string() +
                          "' cambió durante la lectura: otro programa "
                          "la modificó mientras se procesaba. Vuelva a verificar cuando termine.");
}

// The first field whose name matches ignoring ASCII case; -1 when none does.
int DbfFile::FieldIndex(std::string_view name) const {
    for (std::size_t i = 0; i < fields_.size(); ++i) {
        if (EqualNoCase(fields_[i].name, name)) return static_cast<int>(i);
    }
    return -1;
}

// Exactly `width` bytes taken from Record's pointer at the field's offset.
std::string_view DbfFile::RawField(std::int64_t record, int field) const {
    return {Record(record) + offsets_[field], static_cast<std::size_t>(fields_[field].width)};
}

// Text and dates are null when blank and numbers when they do not parse. A logical field is null
// unless its first byte is T, Y, F or N in either case. Any other type is always null.
bool DbfFile::IsNull(std::int64_t record, int field) const {
    const std::string_view raw = RawField(record, field);
    switch (fields_[field].type) {
        case 'C':
        case 'D':
            return AllBlank(raw);
        case 'N':
        case 'F':
            return !ReadDbfNumber(raw);
        case 'L':
            return std::string_view("TtYyFfNn").find(raw[0]) == std::string_view::npos;
        default:
            return true;
    }
}

std::string_view DbfFile::Text(std::int64_t record, int field, std::string& scratch) const {
    return DecodeText(RawField(record, field), scratch);
}

// The returned view points into scratch and stays valid only while scratch is unchanged.
std::string_view DbfFile::DecodeNonAscii(std::string_view raw, std::string& scratch) const {
    DecodeCodePageInto(raw, code_page_, scratch);
    return scratch;
}

// Non-numeric fields read as 0.0 instead of failing.
double DbfFile::Number(std::int64_t record, int field) const {
    const char t = fields_[field].type;
    if (t != 'N' && t != 'F') return 0.0;
    return ParseDbfNumber(RawField(record, field));
}

// Each null case returns an empty Value, matching IsNull's rules.
Value DbfFile::Get(std::int64_t record, int field) const {
    const std::string_view raw = RawField(record, field);
    switch (fields_[field].type) {
        case 'C': {
            if (AllBlank(raw)) return {};
            std::string scratch;
            return std::string(Text(record, field, scratch));
        }
        case 'N':
        case 'F': {
            if (const auto v = ReadDbfNumber(raw)) return *v;
            return {};
        }
        case 'D': {
            if (auto d = ParseDbfDate(raw)) return *d;
            return {};
        }
        case 'L': {
            const char c = raw[0];
            if (c == 'T' || c == 't' || c == 'Y' || c == 'y') return true;
            if (c == 'F' || c == 'f' || c == 'N' || c == 'n') return false;
            return {};
        }
        default:
            return {};
    }
}

// The buffer starts as spaces, so any byte the encoder leaves unset stays blank.
std::string DbfFile::EncodeField(int field, const Value& v) const {
    std::string bytes(static_cast<std::size_t>(fields_[field].width), ' ');
    EncodeFieldInto(field, v, bytes.data());
    return bytes;
}

// Always fills exactly `width` bytes at out: longer text is cut and shorter text is padded with
// spaces. A null value gives an all-blank field of any type.
void DbfFile::EncodeFieldInto(int field, const Value& v, char* out) const {
    const DbfField& f = fields_[field];
    const auto width = static_cast<std::size_t>(f.width);
    const auto mismatch = [&] {
        return EngineError(kTipoIncompatible, "El valor no corresponde al tipo del campo '" +
                                                  f.name + "' de la tabla '" + FileName(path_) +
                                                  "'.");
    };
    const auto put = [&](std::string_view bytes) {
        const std::size_t n = std::min(bytes.size(), width);
        std::memcpy(out, bytes.data(), n);
        std::memset(out + n, ' ', width - n);
    };
    if (torv::IsNull(v)) {
        std::memset(out, ' ', width);
        return;
    }
    switch (f.type) {
        case 'C': {
            // Pure ASCII text is copied as is; other text is converted to the table's code page
            // first. Numbers become text with a '.' separator, dates become YYYYMMDD, and booleans
            // become T or F.
            if (const auto* s = std::get_if<std::string>(&v)) {
                const bool ascii = std::all_of(s->begin(), s->end(), [](char c) {
                    return static_cast<unsigned char>(c) < 0x80;
                });
                put(ascii ? std::string_view(*s)
                          : std::string_view(EncodeCodePage(*s, code_page_)));
            } else if (const auto* d = std::get_if<double>(&v)) {
                put(TextoNumero(*d, '.'));
            } else if (const auto* dt = std::get_if<Date>(&v)) {
                char buf[16];
                put(DateText(*dt, buf));
            } else {
                put(std::get<bool>(v) ? "T" : "F");
            }
            return;
        }
        case 'N':
        case 'F': {
            // A number field accepts a double, numeric text (blank text leaves the field blank),
            // or a boolean, where true is stored as -1.
            double number = 0;
            if (const auto* d = std::get_if<double>(&v)) {
                number = *d;
            } else if (const auto* s = std::get_if<std::string>(&v)) {
                if (TrimBlanks(*s).empty()) {
                    std::memset(out, ' ', width);
                    return;
                }
                const auto read = ReadDbfNumber(*s);
                if (!read) throw mismatch();
                number = *read;
            } else if (const auto* b = std::get_if<bool>(&v)) {
                number = *b ? -1.0 : 0.0;
            } else {
                throw mismatch();
            }
            // When FixedNumberInto cannot fit the value in the field's width and decimals, the
            // result is kDesbordeNumerico, not a type error.
            if (!FixedNumberInto(number, f.width, f.decimals, out)) {
                throw EngineError(kDesbordeNumerico, "El número " + TextoNumero(number, '.') +
                                                         " no cabe en el campo '" + f.name +
                                                         "' de la tabla '" + FileName(path_) +
                                                         "'.");
            }
            return;
        }
        case 'D': {
            // A date field accepts a Date or text ParseDbfDate can read. A year outside 0..9999 is
            // rejected, like unreadable text.
            std::optional<Date> d;
            if (const auto* dt = std::get_if<Date>(&v)) {
                d = *dt;
            } else if (const auto* s = std::get_if<std::string>(&v)) {
                if (Trim(*s).empty()) {
                    std::memset(out, ' ', width);
                    return;
                }
                d = ParseDbfDate(*s);
            }
            if (!d || d->year < 0 || d->year > 9999) throw mismatch();
            char buf[16];
            put(DateText(*d, buf));
            return;
        }
        case 'L': {
            // True is stored for true or any non-zero number. The field is blanked and only its
            // first byte is set.
            bool b = false;
            if (const auto* x = std::get_if<bool>(&v)) {
                b = *x;
            } else if (const auto* d = std::get_if<double>(&v)) {
                b = *d != 0;
            } else {
                throw mismatch();
            }
            std::memset(out, ' ', width);
            out[0] = b ? 'T' : 'F';
            return;
        }
        default:
            throw mismatch();
    }
}

void DbfFile::Append(const std::vector<Value>& values) {
    // The record is reserved space-filled, so its deletion flag byte stays blank. Values missing
    // at the end encode as null. If any field fails to encode, the buffer shrinks back, so no
    // partial record is kept.
    const std::size_t start = buffer_.size();
    buffer_.resize(start + record_length_, ' ');
    try {
        for (std::size_t i = 0; i < fields_.size(); ++i) {
            EncodeFieldInto(static_cast<int>(i), i < values.size() ? values[i] : Value{},
                            buffer_.data() + start + static_cast<std::size_t>(offsets_[i]));
        }
    } catch (...) {
        buffer_.resize(start);
        throw;
    }
    Buffered();
}

// The record is taken with its flag byte and padded with spaces to the record length; a longer one
// is rejected.
void DbfFile::AppendRaw(std::string_view record) {
    if (record.size() > record_length_) {
        throw EngineError(kTipoIncompatible, "El registro es más largo que los de la tabla '" +
                                                 FileName(path_) + "'.");
    }
    buffer_.append(record);
    buffer_.append(record_length_ - record.size(), ' ');
    Buffered();
}

// pending_ counts records still in buffer_, and flushed_ counts those already written past the
// header's count_. At 4 MiB (4 << 20 bytes) the buffer goes to the file just after those records.
void DbfFile::Buffered() {
    ++pending_;
    dirty_ = true;
    constexpr std::size_t kFlushBytes = 4 << 20;
    if (buffer_.size() < kFlushBytes) return;
    WriteAt(EndOf(count_ + flushed_), buffer_);
    flushed_ += pending_;
    pending_ = 0;
    buffer_.clear();
}

// Records written past the mapped region are read back with pread into read_back_. The returned
// pointer is valid only until the next call.
const char* DbfFile::FlushedRecord(std::int64_t record) const {
    read_back_.assign(record_length_, ' ');
    const auto offset = static_cast<off_t>(EndOf(record));
    if (::pread(fd_, read_back_.data(), record_length_, offset) !=
        static_cast<ssize_t>(record_length_)) {
        throw EngineError(kNoSePuedeAbrir, "No se puede leer la tabla '" + path_.string() + "'.");
    }
    return read_back_.data();
}

// Indexes from count_ + flushed_ upward are still in buffer_ and are patched there. For example,
// with count_ 10, flushed_ 0 and record length 50, record 12 starts at buffer byte 100. dirty_ is
// set only on the disk path because a buffered record already set it.
void DbfFile::UpdateField(std::int64_t record, int field, const Value& v) {
    const std::string bytes = EncodeField(field, v);
    if (record >= count_ + flushed_) {
        buffer_.replace(static_cast<std::size_t>((record - count_ - flushed_) * record_length_ +
                                                 offsets_[field]),
                        bytes.size(), bytes);
        return;
    }
    WriteAt(EndOf(record) + static_cast<std::uint64_t>(offsets_[field]), bytes);
    dirty_ = true;
}

// Sets the flag byte at the start of the record, in the buffer or on disk by the same rule as
// UpdateField.
void DbfFile::MarkDeleted(std::int64_t record) {
    if (record >= count_ + flushed_) {
        buffer_[static_cast<std::size_t>((record - count_ - flushed_) * record_length_)] = '*';
        return;
    }
    WriteAt(EndOf(record), "*");
    dirty_ = true;
}

// Loops over short writes and retries on EINTR. A zero-byte write, ENOSPC or EDQUOT is reported as
// a full disk.
void DbfFile::WriteAt(std::uint64_t offset, std::string_view bytes) {
    if (!writable_) {
        throw EngineError(kNoActualizable, "La tabla '" + path_.string() + "' es de solo lectura.");
    }
    while (!bytes.empty()) {
        const ssize_t n = ::pwrite(fd_, bytes.data(), bytes.size(), static_cast<off_t>(offset));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            const std::string why = (n == 0 || errno == ENOSPC || errno == EDQUOT)
                                        ? std::string("el disco está lleno")
                                        : std::strerror(errno);
            throw EngineError(kDiscoLleno, "No se pudo escribir en la tabla '" + path_.string() +
                                               "': " + why + ".");
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
        offset += static_cast<std::uint64_t>(n);
    }
}

// The header keeps the count in 4 bytes, so a larger total is rolled back. The end byte is written
// only when records were added. Header bytes 1..7 always get today's date and the count. After
// success the file is remapped so the new records fall inside the mapping.
void DbfFile::Commit() {
    if (!dirty_) return;
    const std::int64_t new_count = RecordCount();
    if (new_count > 0xFFFFFFFFLL) {
        Rollback();
        throw EngineError(kDiscoLleno,
                          "La tabla '" + path_.string() + "' no admite más registros.");
    }
    try {
        if (new_count != count_) {
            buffer_.push_back('\x1A');
            WriteAt(EndOf(count_ + flushed_), buffer_);
        }
        char header[7];
        PutToday(header);
        PutLe(header + 3, static_cast<std::uint32_t>(new_count), 4);
        WriteAt(1, std::string_view(header, 7));
    } catch (...) {
        Rollback();
        throw;
    }
    buffer_.clear();
    pending_ = 0;
    flushed_ = 0;
    dirty_ = false;
    if (new_count != count_) {
        count_ = new_count;
        Unmap();
        Map();
    }
}

// Only appended records are undone: the file is cut back to the committed records and the end byte
// is written again. Field updates already written in place stay.
void DbfFile::Rollback() {
    const bool appended = flushed_ > 0 || pending_ > 0;
    buffer_.clear();
    pending_ = 0;
    flushed_ = 0;
    if (appended && writable_ && ::ftruncate(fd_, static_cast<off_t>(EndOf(count_))) == 0) {
        const ssize_t ignored = ::pwrite(fd_, "\x1A", 1, static_cast<off_t>(EndOf(count_)));
        (void)ignored;
    }
}

// Checked limits: 1..255 fields, names of 1..10 characters, text 1..254 wide, numbers 1..20 wide
// with positive decimals at most width - 2 (width 10 allows 8). Dates are always 8 wide.
void DbfFile::Create(const fs::path& path, const std::vector<DbfField>& fields) {
    const auto bad = [&](const std::string& why) {
        return EngineError(kSintaxis,
                           "No se puede crear la tabla '" + FileName(path) + "': " + why + ".");
    };
    if (fields.empty()) throw bad("no tiene campos");
    if (fields.size() > 255) throw bad("tiene demasiados campos");
    std::error_code ec;
    if (fs::exists(path, ec)) {
        throw EngineError(kTablaExistente, "La tabla '" + FileName(path) + "' ya existe en '" +
                                               path.parent_path().string() + "'.");
    }
    std::size_t record_length = 1;
    std::string descriptors;
    for (const DbfField& f : fields) {
        if (f.name.empty() || f.name.size() > 10) throw bad("nombre de campo inválido");
        // Zero-filled, so the name is NUL-padded and the unused descriptor bytes stay 0.
        char d[32] = {};
        std::memcpy(d, f.name.data(), f.name.size());
        int width = f.width, decimals = f.decimals;
        switch (f.type) {
            case 'C':
                if (width < 1 || width > 254) throw bad("ancho inválido en '" + f.name + "'");
                decimals = 0;
                break;
            case 'N':
                if (width < 1 || width > 20 || decimals < 0 ||
                    (decimals > 0 && decimals > width - 2)) {
                    throw bad("ancho inválido en '" + f.name + "'");
                }
                break;
            case 'D':
                width = 8;
                decimals = 0;
                break;
            default:
                throw bad("tipo de campo inválido en '" + f.name + "'");
        }
        d[11] = f.type;
        d[16] = static_cast<char>(width);
        d[17] = static_cast<char>(decimals);
        descriptors.append(d, 32);
        record_length += static_cast<std::size_t>(width);
    }
    // The record length includes the flag byte and must fit the header's 2-byte field. Header
    // length is 32 + 32 per field + 1, e.g. 129 for three fields.
    if (record_length > 65535) throw bad("el registro es demasiado largo");
    std::string bytes(32, '\0');
    bytes[0] = 0x03;
    PutToday(bytes.data() + 1);
    PutLe(bytes.data() + 8, static_cast<std::uint32_t>(32 + descriptors.size() + 1), 2);
    PutLe(bytes.data() + 10, static_cast<std::uint32_t>(record_length), 2);
    bytes[29] = static_cast<char>(kDriverAnsi);
    bytes += descriptors;
    bytes.push_back('\x0D');
    bytes.push_back('\x1A');

    // An empty parent path means the current directory.
    if (!fs::is_directory(path.parent_path().empty() ? fs::path(".") : path.parent_path(), ec)) {
        throw EngineError(kCarpetaInexistente,
                          "No se encuentra la carpeta '" + path.parent_path().string() +
                              "' donde crear la tabla '" + FileName(path) + "'.");
    }
    fs::path temp = path;
    // The bytes go to a temporary name, path plus ".tmp" plus the process id, and are renamed into
    // place, so a failed write never leaves a partial table at path.
    temp += ".tmp" + std::to_string(::getpid());
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.close();
        // The stream state is checked after close so that errors raised while flushing are caught
        // too.
        if (!out) {
            fs::remove(temp, ec);
            throw EngineError(kDiscoLleno, "No se pudo escribir la tabla '" + path.string() + "'.");
        }
    }
    fs::rename(temp, path, ec);
    if (ec) {
        fs::remove(temp, ec);
        throw EngineError(kDiscoLleno, "No se pudo crear la tabla '" + path.string() + "'.");
    }
}

}  // namespace torv
