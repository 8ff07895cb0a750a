/*
 * Wraps the poppler-utils commands pdfinfo, pdftotext and pdffonts through RunCommand with the
 * file path shell-quoted, and picks single fields out of pdfinfo's text.
 */
#include "Pdf.h"

#include "support/Fakes.h"

namespace torv::test {
namespace {

// Returns the text after `clave` up to the line's end with leading blanks skipped, e.g. "Pages:
// 3" gives "3"; empty when the key is absent.
std::string Campo(const std::string& salida, const std::string& clave) {
    const auto i = salida.find(clave);
    if (i == std::string::npos) return {};
    auto inicio = salida.find_first_not_of(' ', i + clave.size());
    return salida.substr(inicio, salida.find('\n', inicio) - inicio);
}

}  // namespace

int PaginasPdf(const std::filesystem::path& pdf) {
    const auto r = RunCommand("pdfinfo " + ShellQuote(pdf.string()) + " 2>/dev/null");
    // A nonzero exit from pdfinfo gives -1 instead of a page count.
    if (r.exit_code != 0) return -1;
    return std::stoi(Campo(r.output, "Pages:"));
}

std::string TamanoPdf(const std::filesystem::path& pdf) {
    return Campo(RunCommand("pdfinfo " + ShellQuote(pdf.string())).output, "Page size:");
}

std::string TextoPdf(const std::filesystem::path& pdf, int desde, int hasta) {
    // The final "-" makes pdftotext write to standard output, which RunCommand captures.
    return RunCommand("pdftotext -f " + std::to_string(desde) + " -l " + std::to_string(hasta) +
                      " " + ShellQuote(pdf.string()) + " -")
        .output;
}

std::string FuentesPdf(const std::filesystem::path& pdf) {
    return RunCommand("pdffonts " + ShellQuote(pdf.string())).output;
}

}  // namespace torv::test
