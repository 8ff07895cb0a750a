/*
 * Builds an Excel 97 workbook in memory and writes it out. Sheet collects cells, row heights,
 * column widths, merges and protection. Workbook::Stream serialises every sheet first, gathering
 * fonts, cell formats and shared strings into Styles and Strings, then writes the globals with
 * those tables in front and appends the sheets, patching each stored stream position by the place
 * its sheet lands. Bytes wraps the stream in a compound file, and Save writes that through a
 * temporary file and renames it over the target.
 */
#include "xls/Workbook.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <fstream>
#include <iterator>
#include <set>
#include <stdexcept>
#include <system_error>

#include "base/Rutas.h"
#include "base/Text.h"
#include "xls/Biff8.h"
#include "xls/Bytes.h"
#include "xls/CompoundFile.h"
#include "xls/PasswordHash.h"

namespace torv::xls {
namespace {

// Row and column limits of a BIFF8 worksheet; CheckCell rejects anything outside them.
constexpr int kMaxRows = 65536;
constexpr int kMaxCols = 256;
// Cell XFs follow the fifteen style XFs that PutGlobals writes, so cell format i becomes XF 15 +
// i.
constexpr std::uint16_t kDefaultCellXf = 15;
// Row height in twips, twentieths of a point: 255 is 12.75 points.
constexpr std::uint16_t kDefaultRowTwips = 255;

enum Rec : std::uint16_t {
    kBof = 0x0809,
    kEof = 0x000A,
    kCodepage = 0x0042,
    kWindow1 = 0x003D,
    kDateMode = 0x0022,
    kFont = 0x0031,
    kXf = 0x00E0,
    kStyle = 0x0293,
    kBoundSheet = 0x0085,
    kDefaultRowHeight = 0x0225,
    kProtect = 0x0012,
    kScenProtect = 0x00DD,
    kObjProtect = 0x0063,
    kPassword = 0x0013,
    kDefColWidth = 0x0055,
    kColInfo = 0x007D,
    kDimensions = 0x0200,
    kRow = 0x0208,
    kLabelSst = 0x00FD,
    kNumber = 0x0203,
    kBlank = 0x0201,
    kIndex = 0x020B,
    kDbCell = 0x00D7,
    kWsBool = 0x0081,
    kWindow2 = 0x023E,
    kMergedCells = 0x00E5,
};

// Keeps only the low 16 bits, with no range check of its own.
std::uint16_t U16(long v) {
    return static_cast<std::uint16_t>(v);
}

// First record of each substream; kind tells workbook globals from a worksheet.
std::string Bof(std::uint16_t kind) {
    std::string p;
    PutU16(p, 0x0600);  // BIFF8
    PutU16(p, kind);    // 0x0005 workbook globals, 0x0010 worksheet
    PutU16(p, 0x0DBB);  // build
    PutU16(p, 0x07CC);  // year
    PutU32(p, 1);       // file history: written for Windows
    PutU32(p, 6);       // lowest BIFF version that can read it
    return p;
}

std::string U16Payload(std::uint16_t v) {
    std::string p;
    PutU16(p, v);
    return p;
}

std::string FontRecord(const Font& f) {
    std::string p;
    // Height in twips, so a 10-point font is stored as 200.
    PutU16(p, U16(std::lround(f.points * 20)));
    PutU16(p, f.bold ? 1 : 0);  // bold again (older readers take it from here); not italic
    PutU16(p, 0x7FFF);          // automatic colour
    PutU16(p, f.bold ? 700 : 400);
    PutU16(p, 0);  // no super/subscript
    PutU8(p, 0);   // no underline
    PutU8(p, 0);   // family
    PutU8(p, 0);   // character set
    PutU8(p, 0);
    PutShortString(p, f.name);
    return p;
}

std::string XfRecord(std::uint16_t font, bool style, std::uint8_t align, std::uint8_t used) {
    std::string p;
    PutU16(p, font);
    PutU16(p, 0);                        // General number format
    PutU16(p, style ? 0xFFF5 : 0x0001);  // locked; style XFs have no parent, cells have XF 0
    PutU8(p, static_cast<std::uint8_t>(align | 0x20));  // vertical: bottom
    PutU8(p, 0);                                        // no rotation
    PutU8(p, 0);                                        // no indent
    PutU8(p, used);
    PutU32(p, 0);  // no borders
    PutU32(p, 0);
    PutU16(p, 0x20C0);  // pattern colours: automatic
    return p;
}

// The fonts and cell XFs of a workbook: index 0 of each is the default.
struct Styles {
    // Both lists start with a default entry, so font 0 and format 0 always exist.
    std::vector<Font> fonts{Font{}};
    std::vector<CellFormat> formats{CellFormat{}};

    // A new format is appended on first use and its font added if not yet seen; the first
    // non-default format lands at index 1 and gets XF 16.
    std::uint16_t XfOf(const CellFormat& f) {
        auto it = std::find(formats.begin(), formats.end(), f);
        if (it == formats.end()) {
            formats.push_back(f);
            it = formats.end() - 1;
            if (std::find(fonts.begin(), fonts.end(), f.font) == fonts.end())
                fonts.push_back(f.font);
        }
        return static_cast<std::uint16_t>(kDefaultCellXf + (it - formats.begin()));
    }
    // Font index 4 does not exist in BIFF: the fonts after the first four records start at 5.
    std::uint16_t FontIndex(const Font& f) const {
        // fonts[1] is the fifth FONT record and is referred to as 5, so index 4 is never produced.
        const auto i = std::find(fonts.begin(), fonts.end(), f) - fonts.begin();
        return static_cast<std::uint16_t>(i == 0 ? 0 : i + 4);
    }
};

// Texts of label cells: unique in first-seen order for the SST, index for lookup, and total
// counting every reference.
struct Strings {
    std::vector<std::string> unique;
    std::map<std::string, std::uint32_t> index;
    std::uint32_t total = 0;

    // Every call counts one reference even for a repeated text: "a", "b", "a" gives two unique
    // strings, total 3, and indices 0, 1, 0.
    std::uint32_t IndexOf(const std::string& s) {
        ++total;
        auto [it, added] = index.emplace(s, static_cast<std::uint32_t>(unique.size()));
        if (added) unique.push_back(s);
        return it->second;
    }
};

// Writes the globals records up to STYLE; BOUNDSHEET, SST and EOF are added afterwards in Stream.
void PutGlobals(std::string& out, const Styles& styles) {
    PutRecord(out, kBof, Bof(0x0005));
    PutRecord(out, kCodepage, U16Payload(1200));  // UTF-16
    std::string w1;
    for (int v : {0, 0, 0x4000, 0x2000, 0x0038, 0, 0, 1, 0x0258}) PutU16(w1, U16(v));
    PutRecord(out, kWindow1, w1);
    PutRecord(out, kDateMode, U16Payload(0));
    // The default font fills records 0 to 3, which matches the index shift in FontIndex.
    for (int i = 0; i < 4; ++i) PutRecord(out, kFont, FontRecord(styles.fonts[0]));
    for (std::size_t i = 1; i < styles.fonts.size(); ++i)
        PutRecord(out, kFont, FontRecord(styles.fonts[i]));
    // With only the default font, a fifth record is added.
    if (styles.fonts.size() == 1)
        PutRecord(out, kFont, FontRecord(styles.fonts[0]));  // Excel wants five
    // Fifteen style XFs (the Normal style and fourteen outline styles), then the cell XFs.
    PutRecord(out, kXf, XfRecord(0, true, 0, 0x00));
    for (int i = 1; i < 15; ++i) PutRecord(out, kXf, XfRecord(0, true, 0, 0xF4));
    // XF 15, the default cell format matching formats[0]; the cell XFs after it follow the order
    // of formats, so XfOf's numbering holds.
    PutRecord(out, kXf, XfRecord(0, false, 0, 0x00));
    for (std::size_t i = 1; i < styles.formats.size(); ++i) {
        const CellFormat& f = styles.formats[i];
        PutRecord(
            out, kXf,
            XfRecord(styles.FontIndex(f.font), false, static_cast<std::uint8_t>(f.align), 0xF8));
    }
    std::string style;
    PutU16(style, 0x8000);  // built-in style on XF 0
    PutU8(style, 0);        // Normal
    PutU8(style, 0xFF);
    PutRecord(out, kStyle, style);
}

// Turns on protection of contents, scenarios and objects and stores the password hash; an empty
// password hashes to 0.
void PutProtection(std::string& out, const std::string& password) {
    PutRecord(out, kProtect, U16Payload(1));
    PutRecord(out, kScenProtect, U16Payload(1));
    PutRecord(out, kObjProtect, U16Payload(1));
    PutRecord(out, kPassword, U16Payload(LegacyPasswordHash(password)));
}

// One cell record: row, column and XF, then an SST index, a double, or nothing for an empty text.
void PutCell(std::string& out, std::pair<int, int> pos, const Cell& cell, Styles& styles,
             Strings& strings) {
    std::string p;
    PutU16(p, U16(pos.first));
    PutU16(p, U16(pos.second));
    PutU16(p, styles.XfOf(cell.format));
    // XfOf has already run, so a blank cell made from an empty text still keeps its format.
    if (const auto* text = std::get_if<std::string>(&cell.value)) {
        if (text->empty()) {  // Excel keeps no empty strings: a formatted blank cell
            PutRecord(out, kBlank, p);
            return;
        }
        PutU32(p, strings.IndexOf(*text));
        PutRecord(out, kLabelSst, p);
    } else {
        PutF64(p, std::get<double>(cell.value));
        PutRecord(out, kNumber, p);
    }
}

// The column span comes from the row's cells, as the first column and one past the last; a row
// that only has a height gets 0 to 0.
std::string RowRecord(const Sheet& sheet, int row) {
    const auto& cells = sheet.cells();
    const auto lo = cells.lower_bound({row, 0});
    const auto hi = cells.lower_bound({row + 1, 0});
    const auto h = sheet.row_heights().find(row);
    const bool set_height = h != sheet.row_heights().end();
    std::string p;
    PutU16(p, U16(row));
    PutU16(p, lo == hi ? 0 : U16(lo->first.second));
    PutU16(p, lo == hi ? 0 : U16(std::prev(hi)->first.second + 1));
    // A set height is stored in twips, so 15 points gives 300.
    PutU16(p, set_height ? U16(std::lround(h->second * 20)) : kDefaultRowTwips);
    PutU16(p, 0);
    PutU16(p, 0);
    PutU16(p, set_height ? 0x0140 : 0x0100);  // 0x40: the height is set, not automatic
    PutU16(p, kDefaultCellXf);
    return p;
}

// A worksheet substream. The stream positions it holds (in INDEX) are written relative to the
// start of `out`; `pointers` receives where they are, for the caller to add the substream's
// place in the whole stream.
void PutSheet(std::string& out, std::vector<std::size_t>& pointers, const Sheet& sheet,
              bool selected, Styles& styles, Strings& strings) {
    const auto& cells = sheet.cells();

    // The used range (every cell and every merged range) and the rows that need a ROW record.
    std::set<int> rows;
    // Starts from an empty range; last_row stays -1 when the sheet uses no cell.
    int first_row = kMaxRows, last_row = -1, first_col = kMaxCols, last_col = -1;
    auto use = [&](CellRef c) {
        first_row = std::min(first_row, c.row);
        last_row = std::max(last_row, c.row);
        first_col = std::min(first_col, c.col);
        last_col = std::max(last_col, c.col);
    };
    // Cells are a map keyed by (row, column), so iteration runs in row order and lower_bound finds
    // the cells of one row.
    for (const auto& [pos, cell] : cells) {
        rows.insert(pos.first);
        use({pos.first, pos.second});
    }
    for (const auto& [first, last] : sheet.merges()) {
        use(first);
        use(last);
    }
    // Rows with a set height need a ROW record even when they hold no cells.
    for (const auto& [row, height] : sheet.row_heights()) rows.insert(row);
    std::vector<std::vector<int>> blocks;  // rows in blocks of up to 32
    for (int row : rows) {
        // Rows are grouped by row / 32, so rows 5 and 40 fall in separate blocks, and a stretch of
        // 32 rows with no entries makes no block.
        if (blocks.empty() || blocks.back().front() / 32 != row / 32) blocks.emplace_back();
        blocks.back().push_back(row);
    }

    PutRecord(out, kBof, Bof(0x0010));
    std::string index;
    // INDEX payload: a reserved word, the first used row and one past the last row.
    PutU32(index, 0);
    PutU32(index, cells.empty() ? 0 : static_cast<std::uint32_t>(cells.begin()->first.first));
    PutU32(index, cells.empty() ? 0 : static_cast<std::uint32_t>(cells.rbegin()->first.first + 1));
    // One slot for DEFCOLWIDTH and one for each block's DBCELL.
    index.append(4 * (1 + blocks.size()), '\0');  // DEFCOLWIDTH and DBCELL positions, set below
    // index_at is the payload start, past the 4-byte header; slot k sits at payload offset 12 +
    // 4k, after the reserved word and the two row bounds.
    const std::size_t index_at = out.size() + 4;
    PutRecord(out, kIndex, index);
    // Stores the current position relative to this substream in the slot and records where the
    // slot is, so Stream can add the sheet's base later.
    auto set_pointer = [&](std::size_t slot) {
        PatchU32(out, index_at + 12 + 4 * slot, static_cast<std::uint32_t>(out.size()));
        pointers.push_back(index_at + 12 + 4 * slot);
    };

    std::string drh;
    PutU16(drh, 0);
    PutU16(drh, kDefaultRowTwips);
    PutRecord(out, kDefaultRowHeight, drh);
    PutRecord(out, kWsBool, U16Payload(0x04C1));
    if (sheet.protection()) PutProtection(out, *sheet.protection());
    // Taken just before DEFCOLWIDTH, so slot 0 points at that record.
    set_pointer(0);
    PutRecord(out, kDefColWidth, U16Payload(8));
    for (const auto& [col, width] : sheet.column_widths()) {
        std::string p;
        PutU16(p, U16(col));
        PutU16(p, U16(col));
        // Widths are stored in 1/256 of a character, so 10 characters give 2560.
        PutU16(p, U16(std::lround(width * 256)));
        PutU16(p, kDefaultCellXf);
        PutU16(p, 0);
        PutU16(p, 0);
        PutRecord(out, kColInfo, p);
    }

    std::string dim;
    // An empty sheet writes all-zero dimensions.
    if (last_row < 0) {
        dim.append(12, '\0');
    } else {
        PutU32(dim, static_cast<std::uint32_t>(first_row));
        // The last row and last column are stored as one past the end.
        PutU32(dim, static_cast<std::uint32_t>(last_row + 1));
        PutU16(dim, U16(first_col));
        PutU16(dim, U16(last_col + 1));
    }
    PutU16(dim, 0);
    PutRecord(out, kDimensions, dim);

    // Each block: its ROW records, its cells, and a DBCELL that locates them.
    for (std::size_t b = 0; b < blocks.size(); ++b) {
        const std::vector<int>& block = blocks[b];
        // Start of the block's first ROW record, from which the DBCELL measures back.
        const std::size_t first_row_at = out.size();
        std::size_t after_first_row = 0;
        for (int row : block) {
            PutRecord(out, kRow, RowRecord(sheet, row));
            // Marks the end of the first ROW record; the first row's cell offset counts from
            // there.
            if (after_first_row == 0) after_first_row = out.size();
        }
        // Where each row's cells start; a row without cells starts where the next one does.
        std::vector<std::size_t> starts;
        // A row with only a height adds a start equal to the next row's, giving an offset of 0.
        for (int row : block) {
            starts.push_back(out.size());
            for (auto it = cells.lower_bound({row, 0}); it != cells.lower_bound({row + 1, 0}); ++it)
                PutCell(out, it->first, it->second, styles, strings);
        }
        std::string db;
        // Distance from the block's first ROW record to this DBCELL.
        PutU32(db, static_cast<std::uint32_t>(out.size() - first_row_at));
        // Each offset is measured from the previous row's cell start, and the first from the end
        // of the first ROW record.
        for (std::size_t i = 0; i < starts.size(); ++i)
            PutU16(db,
                   U16(static_cast<long>(starts[i] - (i == 0 ? after_first_row : starts[i - 1]))));
        // Set before the DBCELL is written, so the slot points at its record header.
        set_pointer(1 + b);
        PutRecord(out, kDbCell, db);
    }

    std::string w2;
    // Grid lines, headers, zeros, automatic grid colour, outline symbols; 0x0600: selected, shown.
    PutU16(w2, selected ? 0x06B6 : 0x00B6);
    w2.append(16, '\0');
    PutRecord(out, kWindow2, w2);

    const auto& merges = sheet.merges();
    // At most 1026 ranges per MERGEDCELLS record: 2 + 1026 × 8 = 8210 bytes, within
    // kMaxRecordData.
    for (std::size_t i = 0; i < merges.size(); i += 1026) {
        const std::size_t n = std::min<std::size_t>(1026, merges.size() - i);
        std::string p;
        PutU16(p, U16(static_cast<long>(n)));
        for (std::size_t j = i; j < i + n; ++j) {
            PutU16(p, U16(merges[j].first.row));
            PutU16(p, U16(merges[j].second.row));
            PutU16(p, U16(merges[j].first.col));
            PutU16(p, U16(merges[j].second.col));
        }
        PutRecord(out, kMergedCells, p);
    }
    PutRecord(out, kEof, {});
}

void CheckCell(CellRef at) {
    if (at.row < 0 || at.row >= kMaxRows || at.col < 0 || at.col >= kMaxCols)
        throw std::out_of_range("cell outside the worksheet");
}

}  // namespace

// Parses an upper-case A1 reference: letters form a base-26 column with A as 1, then a decimal
// row, so "AB12" gives column 28 and row 12, stored 0-based as 27 and 11.
CellRef Ref(std::string_view a1) {
    CellRef r{0, 0};
    std::size_t i = 0;
    int col = 0;
    while (i < a1.size() && a1[i] >= 'A' && a1[i] <= 'Z') col = col * 26 + (a1[i++] - 'A' + 1);
    int row = 0;
    while (i < a1.size() && a1[i] >= '0' && a1[i] <= '9') row = row * 10 + (a1[i++] - '0');
    // Lower-case letters, a missing part or any trailing character are rejected.
    if (col == 0 || row == 0 || i != a1.size()) throw std::invalid_argument("bad cell reference");
    r.row = row - 1;
    r.col = col - 1;
    CheckCell(r);
    return r;
}

void Sheet::SetText(CellRef at, std::string utf8, const CellFormat& format) {
    CheckCell(at);
    // Setting a cell again replaces both its value and its format.
    cells_[{at.row, at.col}] = Cell{std::move(utf8), format};
}

void Sheet::SetNumber(CellRef at, double value, const CellFormat& format) {
    CheckCell(at);
    cells_[{at.row, at.col}] = Cell{value, format};
}

void Sheet::SetRowHeight(int row, double points) {
    CheckCell({row, 0});
    row_heights_[row] = points;
}

void Sheet::SetColumnWidth(int col, double characters) {
    CheckCell({0, col});
    column_widths_[col] = characters;
}

void Sheet::Merge(CellRef first, CellRef last) {
    CheckCell(first);
    CheckCell(last);
    // Merges are kept in call order and written as given.
    merges_.emplace_back(first, last);
}

void Sheet::Protect(std::string password) {
    protection_ = std::move(password);
}

Sheet& Workbook::AddSheet(std::string name) {
    const std::size_t length = CharCount(name);
    // Length counts characters, not bytes: 1 to 31, with none of the listed characters.
    if (length == 0 || length > 31 || name.find_first_of(":\\/?*[]") != std::string::npos)
        throw std::invalid_argument("bad sheet name");
    for (const Sheet& s : sheets_)
        if (ToUpper(s.name()) == ToUpper(name)) throw std::invalid_argument("repeated sheet name");
    return sheets_.emplace_back(std::move(name));
}

std::string Workbook::Stream() const {
    // Sheets first (they fix the fonts, formats and strings), then the globals in front.
    Styles styles;
    Strings strings;
    std::vector<std::string> bodies;
    std::vector<std::vector<std::size_t>> pointers;
    // Only the first sheet is marked as selected.
    for (const Sheet& s : sheets_) {
        bodies.emplace_back();
        pointers.emplace_back();
        PutSheet(bodies.back(), pointers.back(), s, bodies.size() == 1, styles, strings);
    }

    std::string out;
    PutGlobals(out, styles);
    std::vector<std::size_t> positions;
    for (const Sheet& s : sheets_) {
        std::string p;
        PutU32(p, 0);  // stream position of the sheet's BOF, set below
        PutU8(p, 0);   // visible
        PutU8(p, 0);   // worksheet
        PutShortString(p, s.name());
        // The BOF position goes right after this record's 4-byte header.
        positions.push_back(out.size() + 4);
        PutRecord(out, kBoundSheet, p);
    }
    // out now holds everything that comes before the SST, which the EXTSST positions need.
    PutSharedStrings(out, strings.unique, strings.total);
    PutRecord(out, kEof, {});
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        // Where this sheet's BOF begins in the whole stream.
        const auto base = static_cast<std::uint32_t>(out.size());
        PatchU32(out, positions[i], base);
        // Each INDEX slot held a position relative to its substream; adding base makes it
        // absolute.
        for (std::size_t at : pointers[i]) PatchU32(bodies[i], at, base + ReadU32(bodies[i], at));
        out.append(bodies[i]);
    }
    return out;
}

std::optional<std::string> Workbook::Bytes() const {
    // nullopt when the stream is too large for the compound file.
    return CompoundFileWithStream("Workbook", Stream());
}

bool Workbook::Save(const std::filesystem::path& target, std::string& error) const {
    const std::optional<std::string> bytes = Bytes();
    if (!bytes) {
        error = "el libro es demasiado grande";
        return false;
    }
    // Writes to target.tmp first, so a failed write leaves any existing target as it was.
    std::filesystem::path temp = target;
    temp += ".tmp";
    {
        // errno is cleared so a leftover value is not reported; when the write sets none, EIO is
        // reported.
        errno = 0;
        std::ofstream f(temp, std::ios::binary | std::ios::trunc);
        f.write(bytes->data(), static_cast<std::streamsize>(bytes->size()));
        f.close();
        // close() runs before the check so that errors from flushing the buffer show in the stream
        // state.
        if (!f) {
            const int razon = errno != 0 ? errno : EIO;
            std::error_code ec;
            std::filesystem::remove(temp, ec);
            error = "no se pudo escribir '" + target.string() + "': " + RazonSistema(razon);
            return false;
        }
    }
    std::error_code ec;
    // std::filesystem::rename replaces an existing target file.
    std::filesystem::rename(temp, target, ec);
    if (ec) {
        error = "no se pudo escribir '" + target.string() + "': " + RazonSistema(ec);
        // The temporary file is removed on failure; ec is reused here because its earlier error is
        // already in the message.
        std::filesystem::remove(temp, ec);
        return false;
    }
    return true;
}

}  // namespace torv::xls
