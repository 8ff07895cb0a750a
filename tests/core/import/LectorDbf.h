#pragma once
// Reads a dBASE table with an independent reader (python3-dbfread): one text per record, the
// asked fields as name=value joined by "|" (None for no value, dates as yyyy-mm-dd).

#include <filesystem>
#include <string>
#include <vector>

#include "support/Fakes.h"

namespace torv::test {

inline std::vector<std::string> LeerConDbfread(const std::filesystem::path& tabla,
                                               const std::vector<std::string>& campos) {
    TempDir dir;
    WriteFile(dir / "leer.py",
              "import sys, dbfread\n"
              "t = dbfread.DBF(sys.argv[1], encoding='cp1252', char_decode_errors='strict')\n"
              "for r in t:\n"
              "    print('|'.join(f + '=' + str(r[f]) for f in sys.argv[2:]))\n");
    std::string comando = std::string(TORV_PYTHON) + " " + ShellQuote((dir / "leer.py").string()) +
                          " " + ShellQuote(tabla.string());
    for (const auto& c : campos) comando += " " + c;
    const CommandResult r = RunCommand(comando + " 2>&1");
    std::vector<std::string> lineas;
    std::size_t desde = 0;
    while (desde < r.output.size()) {
        const std::size_t fin = r.output.find('\n', desde);
        lineas.push_back(r.output.substr(desde, fin - desde));
        if (fin == std::string::npos) break;
        desde = fin + 1;
    }
    if (r.exit_code != 0) lineas.push_back("exit " + std::to_string(r.exit_code));
    return lineas;
}

}  // namespace torv::test
