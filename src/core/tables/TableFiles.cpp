/*
 * Finds table files in a folder and keeps index definitions in a process-wide map, guarded by one
 * mutex and keyed by the table's absolute normalized path. Each entry also holds the device and
 * inode of the file it was made on. Reading compares these with the file now at that path, so a
 * table recreated under the same name starts without indexes.
 */
#include "tables/TableFiles.h"

#include <sys/stat.h>

#include <algorithm>
#include <map>
#include <mutex>
#include <optional>

#include "tables/EngineError.h"
#include "tables/TextCompare.h"

namespace torv {
namespace fs = std::filesystem;

namespace {

// A table file as the system knows it, so that a table replaced under the same name does not
// inherit the indexes of the one before.
struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

struct TableIndexes {
    FileIdentity identity;
    std::vector<IndexDefinition> indexes;
};

std::optional<FileIdentity> IdentityOf(const fs::path& table) {
    struct stat st {};
    if (::stat(table.c_str(), &st) != 0) return std::nullopt;
    return FileIdentity{st.st_dev, st.st_ino};
}

std::string KeyOf(const fs::path& table) {
    std::error_code ec;
    // When the absolute path cannot be formed, the given path is normalized as it stands.
    const fs::path absolute = fs::absolute(table, ec);
    return (ec ? table : absolute).lexically_normal().string();
}

std::mutex& IndexStoreMutex() {
    static std::mutex m;
    return m;
}

std::map<std::string, TableIndexes>& IndexStore() {
    static std::map<std::string, TableIndexes> store;
    return store;
}

std::string Upper(std::string_view s) {
    std::string out(s);
    for (char& c : out) {
        // Only ASCII letters are raised; other bytes stay as they are.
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
    // For example, clientes becomes clientes.DBF; with neither an exact nor a case-insensitive
    // match, the result is CLIENTES.DBF in that folder.
    if (fs::path(file).extension().empty()) file += ".DBF";
    const fs::path exact = folder / file;
    std::error_code ec;
    if (fs::exists(exact, ec)) return exact;
    // A folder that cannot be listed ends the scan quietly, and the upper-case name is used.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string candidate = it->path().filename().string();
        if (CompareNoCase(candidate, file) == 0) return it->path();
    }
    return folder / Upper(file);
}

std::vector<IndexDefinition> ReadIndexes(const fs::path& table) {
    const std::optional<FileIdentity> identity = IdentityOf(table);
    if (!identity) return {};
    const std::lock_guard<std::mutex> lock(IndexStoreMutex());
    const auto& store = IndexStore();
    const auto it = store.find(KeyOf(table));
    if (it == store.end() || it->second.identity != *identity) return {};
    return it->second.indexes;
}

void WriteIndex(const fs::path& table, const IndexDefinition& index) {
    const std::optional<FileIdentity> identity = IdentityOf(table);
    if (!identity) {
        throw EngineError(engine_error::kTablaInexistente,
                          "No se encuentra la tabla '" + table.filename().string() +
                              "' en la carpeta '" + table.parent_path().string() + "'.");
    }
    const std::lock_guard<std::mutex> lock(IndexStoreMutex());
    TableIndexes& entry = IndexStore()[KeyOf(table)];
    // The first index written on a replaced file discards the definitions of the old file.
    if (entry.identity != *identity) entry = TableIndexes{*identity, {}};
    std::erase_if(entry.indexes,
                  [&](const IndexDefinition& d) { return CompareNoCase(d.name, index.name) == 0; });
    entry.indexes.push_back(index);
}

}  // namespace torv
