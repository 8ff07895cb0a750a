#pragma once
// Reads an .xls file through python3-xlrd (an independent reader) and returns what it saw:
// cells with their fonts and alignment, row heights, column widths, merged ranges, and each
// sheet's PROTECT flag and PASSWORD hash taken from the raw records. `log` holds anything xlrd
// complained about; `error` is set when the reader could not open the file at all.

#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "support/Fakes.h"

namespace torv::test {

struct XlrdCell {
    std::string kind;  // "text", "number" or "blank"
    std::string text;  // the text, or the number as Python writes it
    std::string font;
    double points = 0;
    bool bold = false;
    int align = 0;  // 0 general, 1 left, 2 centre, 3 right
};

struct XlrdSheet {
    std::string name;
    bool protect = false;
    int password_hash = 0;
    std::map<std::pair<int, int>, XlrdCell> cells;  // (row, col), 0-based
    std::map<int, double> row_points;
    std::map<int, double> col_chars;
    std::vector<std::vector<int>> merges;  // row1, row2, col1, col2 inclusive

    const XlrdCell* at(int row, int col) const {
        const auto it = cells.find({row, col});
        return it == cells.end() ? nullptr : &it->second;
    }
    std::string text(int row, int col) const {
        const XlrdCell* c = at(row, col);
        return c ? c->text : std::string();
    }
};

struct XlrdBook {
    std::vector<XlrdSheet> sheets;
    std::string log;
    std::string error;
};

inline std::vector<std::string> SplitTabs(const std::string& line) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (true) {
        const std::size_t tab = line.find('\t', start);
        out.push_back(line.substr(start, tab - start));
        if (tab == std::string::npos) return out;
        start = tab + 1;
    }
}

inline XlrdBook ReadWithXlrd(const std::filesystem::path& file) {
    const std::string script = std::string(TORV_SOURCE_DIR) + "/tests/core/xls/xlrd_dump.py";
    const CommandResult r = RunCommand(std::string(TORV_PYTHON) + " " + ShellQuote(script) + " " +
                                       ShellQuote(file.string()) + " 2>&1");
    XlrdBook book;
    if (r.exit_code != 0) {
        book.error = r.output;
        return book;
    }
    std::istringstream in(r.output);
    std::string line;
    while (std::getline(in, line)) {
        const std::vector<std::string> f = SplitTabs(line);
        if (f[0] == "log") {
            book.log += f.size() > 1 ? f[1] : "";
        } else if (f[0] == "sheet" && f.size() == 5) {
            XlrdSheet s;
            s.name = f[2];
            s.protect = f[3] != "0";
            s.password_hash = std::stoi(f[4]);
            book.sheets.push_back(s);
        } else if (book.sheets.empty()) {
            book.error += "unexpected line: " + line + "\n";
        } else if (f[0] == "cell" && f.size() == 10) {
            XlrdCell c{f[4], f[5], f[6], std::stod(f[7]), f[8] == "1", std::stoi(f[9])};
            book.sheets.back().cells[{std::stoi(f[2]), std::stoi(f[3])}] = c;
        } else if (f[0] == "row" && f.size() == 4) {
            book.sheets.back().row_points[std::stoi(f[2])] = std::stod(f[3]);
        } else if (f[0] == "col" && f.size() == 4) {
            book.sheets.back().col_chars[std::stoi(f[2])] = std::stod(f[3]);
        } else if (f[0] == "merge" && f.size() == 6) {
            book.sheets.back().merges.push_back(
                {std::stoi(f[2]), std::stoi(f[3]), std::stoi(f[4]), std::stoi(f[5])});
        } else {
            book.error += "unexpected line: " + line + "\n";
        }
    }
    return book;
}

}  // namespace torv::test
