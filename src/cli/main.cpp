/*
 * Starts the command-line program: installs the interrupt handling, collects the arguments after
 * the program name, finds the program's own path, and returns Main's code as the exit status.
 */
#include <exception>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "cli/Cli.h"
#include "cli/Interrupcion.h"

int main(int argc, char** argv) {
    try {
        torv::cli::AtenderInterrupcion();
        std::vector<std::string> args(argv + 1, argv + argc);
        std::error_code ec;
        // The process's own executable link is tried first; if it cannot be read, argv[0] made
        // absolute against the current folder is used instead.
        auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
        if (ec) self = std::filesystem::absolute(argv[0], ec);
        return torv::cli::Main(args, self, std::cout, std::cerr);
    } catch (const std::exception& e) {
        // The last resort: whatever escaped the order's own handling ends here, said plainly.
        std::cerr << "[ ERROR]\nERROR INESPERADO: LA ORDEN NO PUDO TERMINAR.\n" << e.what() << "\n";
    } catch (...) {
        std::cerr << "[ ERROR]\nERROR INESPERADO: LA ORDEN NO PUDO TERMINAR.\n";
    }
    // Reached only after an exception, so an unexpected failure exits with the data-error code
    // rather than kRechazo.
    return torv::cli::kErroresEnDatos;
}
