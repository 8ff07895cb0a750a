#pragma once
// Small tables for the table-engine tests, and a way to ask the independent Python readers
// (dbfread, dbf) about them.

#include <filesystem>
#include <string>
#include <vector>

#include "base/Value.h"
#include "support/Fakes.h"
#include "tables/DbfField.h"
#include "tables/DbfFile.h"

namespace torv::test {

// Writes a table with these fields and rows (values by field position).
inline void MakeTable(const std::filesystem::path& path, const std::vector<DbfField>& fields,
                      const std::vector<std::vector<Value>>& rows) {
    DbfFile::Create(path, fields);
    DbfFile file(path, true);
    for (const auto& row : rows) file.Append(row);
    file.Commit();
}

// Runs a Python script with /usr/bin/python3; returns its standard output.
inline std::string RunPython(const TempDir& dir, const std::string& script,
                             const std::string& args = "") {
    const auto file = dir / "script.py";
    WriteFile(file, script);
    const CommandResult r = RunCommand(std::string(TORV_PYTHON) + " " + ShellQuote(file.string()) +
                                       " " + args + " 2>&1");
    EXPECT_EQ(r.exit_code, 0) << r.output;
    return r.output;
}

// Every record of a table as dbfread sees it, one line per record: values joined by '|', None
// for null, numbers as Python's repr.
inline std::string DbfreadDump(const TempDir& dir, const std::filesystem::path& table) {
    return RunPython(dir, R"(import sys, dbfread
t = dbfread.DBF(sys.argv[1], char_decode_errors='strict')
for r in t:
    print('|'.join('None' if v is None else str(v) for v in r.values()))
)",
                     ShellQuote(table.string()));
}

}  // namespace torv::test
