// Opens a table made of the fuzzer's bytes and walks it reading every field: a damaged table
// must give an EngineError, never a crash or a read outside the file.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "tables/DbfFile.h"
#include "tables/EngineError.h"
#include "tables/TableRecordSet.h"

namespace {

const std::filesystem::path& Folder() {
    static const std::filesystem::path folder = [] {
        auto p = std::filesystem::temp_directory_path() /
                 ("torv_fuzz_dbf_" + std::to_string(::getpid()));
        std::filesystem::create_directories(p);
        return p;
    }();
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto path = Folder() / "F.DBF";
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    try {
        torv::DbfFile table(path);
        std::string scratch;
        const int fields = static_cast<int>(table.Fields().size());
        for (std::int64_t r = 0; r < table.RecordCount(); ++r) {
            if (table.IsDeleted(r)) continue;
            for (int f = 0; f < fields; ++f) {
                (void)table.Get(r, f);
                (void)table.IsNull(r, f);
                (void)table.Text(r, f, scratch);
                (void)table.Number(r, f);
            }
        }
        torv::TableRecordSet set(path);
        for (; !set.AtEnd(); set.MoveNext()) {
            for (int f = 0; f < set.FieldCount(); ++f) (void)set.TextView(f);
        }
    } catch (const torv::EngineError&) {
    }
    return 0;
}
