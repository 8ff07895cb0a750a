#pragma once
// Where a folder keeps its tables, and the index definitions made on them. A table name is
// found with or without its ".DBF" extension and ignoring case. Index definitions are the
// engine's own: the process keeps them for the table file they were made on (the same file,
// not a replacement under its name) and writes nothing beside the table, so a read-only folder
// takes indexes and a clerk's own index files (.MDX) are neither read nor touched.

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

// The definitions made on this table file; none for a file that was replaced or never indexed.
std::vector<IndexDefinition> ReadIndexes(const std::filesystem::path& table);

// Adds the definition (replacing one of the same name, ignoring case). Throws EngineError when
// the table file cannot be found.
void WriteIndex(const std::filesystem::path& table, const IndexDefinition& index);

}  // namespace torv
