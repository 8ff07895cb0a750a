#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "cli/Cli.h"
#include "cli/Interrupcion.h"

int main(int argc, char** argv) {
    torv::cli::AtenderInterrupcion();
    std::vector<std::string> args(argv + 1, argv + argc);
    std::error_code ec;
    auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) self = std::filesystem::absolute(argv[0]);
    return torv::cli::Main(args, self, std::cout, std::cerr);
}
