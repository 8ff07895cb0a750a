#pragma once
// Where a folder keeps its tables and their index definitions. A table name is found with or
// without its ".DBF" extension and ignoring case. The indexes of table X.DBF are kept as a
// small text file X.MDX of our own form; a missing, foreign or unreadable one holds none.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace torv {

struct IndexDefinition {
    std::string name;
    std::vector<std::string> fields;
};

// The file of table `name` in `folder`: an existing file matched ignoring case, else the
// upper-case "<NAME>.DBF" path (which may not exist).
std::filesystem::path FindTable(const std::filesystem::path& folder, std::string_view name);

// The folder named by a statement or a caller; a trailing '\' or '/' is dropped, and '\'
// separates folders when the text names no existing folder as written.
std::filesystem::path FolderPath(std::string_view text);

std::vector<IndexDefinition> ReadIndexes(const std::filesystem::path& table);

// Adds the definition (replacing one of the same name, ignoring case). Throws EngineError on a
// write failure.
void WriteIndex(const std::filesystem::path& table, const IndexDefinition& index);

}  // namespace torv
