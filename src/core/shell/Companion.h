#pragma once
// Writes the companion files into an application folder: the four model tables, the four final
// table templates, the workbook template MODELOA1.XLS, the help file AYUDA1522.HLP and, when
// missing, TORV.INI; the working folders are created too, and last TORV.VER, the version that
// wrote them. EMPLEADOR.TXT and an existing TORV.INI are never touched.

#include <filesystem>
#include <string>

#include "base/Settings.h"

namespace torv {

// The help file's bytes: 93-character text fields with their style code, CR LF, Windows-1252.
std::string TextoAyuda();

// False with `error` set when a file could not be written.
bool InstalarCompanion(const std::filesystem::path& app, std::string& error);

// True when every file InstalarCompanion writes stands in APP and TORV.VER names this version.
bool CompanionAlDia(const std::filesystem::path& app);

}  // namespace torv
