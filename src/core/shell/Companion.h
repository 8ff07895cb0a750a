#pragma once
// Writes the companion files into an application folder: the four model tables, the four final
// table templates, the workbook template MODELOA1.XLS, the help file AYUDA1522.HLP and, when
// missing, TORV.INI; the working folders are created too. EMPLEADOR.TXT and an existing
// TORV.INI are never touched.

#include <filesystem>
#include <string>

#include "base/Settings.h"

namespace torv {

// The help file's bytes: 93-character text fields with their style code, CR LF, Windows-1252.
std::string TextoAyuda();

// False with `error` set when a file could not be written.
bool InstalarCompanion(const std::filesystem::path& app, std::string& error);

}  // namespace torv
