#pragma once
// poppler-utils as the independent reader of the PDF files the tests print.

#include <filesystem>
#include <string>

namespace torv::test {

// pdfinfo's "Pages:" value; -1 when the file does not read as a PDF.
int PaginasPdf(const std::filesystem::path& pdf);
// pdfinfo's "Page size:" line, e.g. "595.276 x 841.89 pts (A4)".
std::string TamanoPdf(const std::filesystem::path& pdf);
// pdftotext of pages [desde, hasta] (from 1), in reading order.
std::string TextoPdf(const std::filesystem::path& pdf, int desde, int hasta);
// pdffonts' listing.
std::string FuentesPdf(const std::filesystem::path& pdf);

}  // namespace torv::test
