#pragma once
// An Excel 97 workbook (BIFF8) in memory: worksheets of text and number cells with fonts
// (name, size, bold) and horizontal alignment, row heights, column widths, merged ranges and
// sheet protection by password. `Bytes` gives the workbook file (a compound file with the
// "Workbook" stream); `Save` writes it under a temporary name and renames it into place.
// Rows and columns are 0-based; "E5" style references are accepted where noted.

#include <cstdint>
#include <deque>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace torv::xls {

struct Font {
    std::string name = "Arial";
    double points = 10;
    bool bold = false;
    bool operator==(const Font&) const = default;
};

enum class Align { General, Left, Center, Right };

struct CellFormat {
    Font font;
    Align align = Align::General;
    bool operator==(const CellFormat&) const = default;
};

struct CellRef {
    int row = 0;
    int col = 0;
};

// "E5" -> row 4, column 4. REQUIRES: one to three letters then a row number from 1.
CellRef Ref(std::string_view a1);

struct Cell {
    std::variant<std::string, double> value;  // UTF-8 text or a number
    CellFormat format;
};

class Sheet {
public:
    explicit Sheet(std::string name) : name_(std::move(name)) {}

    // Limits of the format: rows < 65536, columns < 256 (std::out_of_range beyond). Empty
    // text makes a blank cell that keeps its format; text past 32767 characters is cut.
    void SetText(CellRef at, std::string utf8, const CellFormat& format = {});
    void SetNumber(CellRef at, double value, const CellFormat& format = {});
    void SetRowHeight(int row, double points);
    void SetColumnWidth(int col, double characters);
    void Merge(CellRef first, CellRef last);
    // Protects the sheet; an empty password protects it without one.
    void Protect(std::string password);

    const std::string& name() const { return name_; }
    const std::map<std::pair<int, int>, Cell>& cells() const { return cells_; }
    const std::map<int, double>& row_heights() const { return row_heights_; }
    const std::map<int, double>& column_widths() const { return column_widths_; }
    const std::vector<std::pair<CellRef, CellRef>>& merges() const { return merges_; }
    const std::optional<std::string>& protection() const { return protection_; }

private:
    std::string name_;
    std::map<std::pair<int, int>, Cell> cells_;  // by (row, column)
    std::map<int, double> row_heights_;
    std::map<int, double> column_widths_;
    std::vector<std::pair<CellRef, CellRef>> merges_;
    std::optional<std::string> protection_;
};

class Workbook {
public:
    // A new sheet; its name (1 to 31 characters, none of : \ / ? * [ ], unique regardless of
    // case) is checked: std::invalid_argument otherwise. References to sheets stay valid.
    Sheet& AddSheet(std::string name);
    Sheet& sheet(std::size_t i) { return sheets_.at(i); }
    const std::deque<Sheet>& sheets() const { return sheets_; }

    // The BIFF8 "Workbook" stream.
    std::string Stream() const;
    // The whole .xls file; nullopt when it is too large for the container.
    std::optional<std::string> Bytes() const;
    // Writes the file to `target` through a temporary name in the same folder, replacing any
    // existing file. False with `error` set on failure (no partial file is left under `target`).
    bool Save(const std::filesystem::path& target, std::string& error) const;

private:
    std::deque<Sheet> sheets_;
};

}  // namespace torv::xls
