#include "tables/TableFiles.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "tables/EngineError.h"
#include "tables/TextCompare.h"

namespace torv {
namespace fs = std::filesystem;

namespace {

constexpr std::string_view kIndexHeader = "TORV-INDICES 1";

fs::path IndexFileOf(const fs::path& table) {
    fs::path p = table;
    p.replace_extension(".MDX");
    return p;
}

std::string Upper(std::string_view s) {
    std::string out(s);
    for (char& c : out) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    }
    return out;
}

}  // namespace

fs::path FolderPath(std::string_view text) {
    std::string s(text);
    while (s.size() > 1 && (s.back() == '\\' || s.back() == '/')) s.pop_back();
    std::error_code ec;
    if (s.find('\\') != std::string::npos && !fs::exists(s, ec)) {
        std::replace(s.begin(), s.end(), '\\', '/');
    }
    return fs::path(s);
}

fs::path FindTable(const fs::path& folder, std::string_view name) {
    std::string file(name);
    if (fs::path(file).extension().empty()) file += ".DBF";
    const fs::path exact = folder / file;
    std::error_code ec;
    if (fs::exists(exact, ec)) return exact;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string candidate = it->path().filename().string();
        if (CompareNoCase(candidate, file) == 0) return it->path();
    }
    return folder / Upper(file);
}

std::vector<IndexDefinition> ReadIndexes(const fs::path& table) {
    std::ifstream in(IndexFileOf(table), std::ios::binary);
    std::string line;
    if (!in || !std::getline(in, line) || line != kIndexHeader) return {};
    std::vector<IndexDefinition> indexes;
    while (std::getline(in, line)) {
        const auto eq = line.find('=');
        if (eq == std::string::npos || eq == 0) return {};
        IndexDefinition def{line.substr(0, eq), {}};
        std::istringstream fields(line.substr(eq + 1));
        std::string field;
        while (std::getline(fields, field, ',')) {
            if (field.empty()) return {};
            def.fields.push_back(field);
        }
        if (def.fields.empty()) return {};
        indexes.push_back(std::move(def));
    }
    return indexes;
}

void WriteIndex(const fs::path& table, const IndexDefinition& index) {
    std::vector<IndexDefinition> indexes = ReadIndexes(table);
    std::erase_if(indexes,
                  [&](const IndexDefinition& d) { return CompareNoCase(d.name, index.name) == 0; });
    indexes.push_back(index);
    std::string text(kIndexHeader);
    text += '\n';
    for (const IndexDefinition& d : indexes) {
        text += d.name + '=';
        for (std::size_t i = 0; i < d.fields.size(); ++i) {
            if (i > 0) text += ',';
            text += d.fields[i];
        }
        text += '\n';
    }
    const fs::path target = IndexFileOf(table);
    fs::path temp = target;
    temp += ".tmp";
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    std::error_code ec;
    if (out) fs::rename(temp, target, ec);
    if (!out || ec) {
        fs::remove(temp, ec);
        throw EngineError(
            engine_error::kDiscoLleno,
            "No se pudo escribir el índice '" + index.name + "' en '" + target.string() + "'.");
    }
}

}  // namespace torv
