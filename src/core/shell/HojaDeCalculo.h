#pragma once
// The spreadsheet application that opens concept workbooks for the user. It is outside the
// program: LibreOffice Calc (`soffice`, `localc`) found on PATH, or the desktop's default
// application for .xls files. The program never waits for it.

#include <filesystem>

namespace torv {

// True when a spreadsheet application that opens .xls files is present.
bool HojaDeCalculoDisponible();

// Opens `planilla` in the spreadsheet application without waiting for it. The path is passed
// as one argument to the program (no shell). False when no application is present or it could
// not be started.
bool AbrirPlanilla(const std::filesystem::path& planilla);

}  // namespace torv
