// A table that another program cuts while it is read: the reader stops with a clear error at
// the next record, never with a crash (SIGBUS), and a run over it ends with that message.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "TableFixtures.h"
#include "tables/DbfFile.h"
#include "tables/EngineError.h"

namespace torv::test {
namespace {

const std::vector<DbfField> kCampos = {{"CUIL", 'C', 11, 0},
                                       {"APENOM", 'C', 20, 0},
                                       {"IMPORTE", 'N', 12, 2},
                                       {"NCARGO", 'N', 4, 0},
                                       {"FECNAC", 'D', 8, 0}};

TEST(TablaQueCambia, CortadaDuranteLaLecturaDaUnErrorClaro) {
    TempDir dir;
    const auto path = dir / "SALARIO.DBF";
    std::vector<std::vector<Value>> filas;
    for (int i = 0; i < 20000; ++i) {
        filas.push_back(
            {std::string("20123456789"), std::string("LINEA"), i * 1.0, 1.0, Date{2024, 3, 1}});
    }
    MakeTable(path, kCampos, filas);
    DbfFile t(path);
    ASSERT_EQ(t.RecordCount(), 20000);
    EXPECT_EQ(AsNumber(t.Get(5, 2)), 5.0);
    // Another program rewrites the table with a few records only.
    std::filesystem::resize_file(path, 4096);
    try {
        for (std::int64_t r = 0; r < t.RecordCount(); ++r) (void)t.Get(r, 2);
        FAIL() << "the cut table was read to its end";
    } catch (const EngineError& e) {
        EXPECT_NE(std::string(e.what()).find("cambió durante la lectura"), std::string::npos)
            << e.what();
        EXPECT_NE(std::string(e.what()).find("SALARIO.DBF"), std::string::npos) << e.what();
    }
}

}  // namespace
}  // namespace torv::test
