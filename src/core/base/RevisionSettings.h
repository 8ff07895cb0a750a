#pragma once
// The checks of APP/TORV.INI made before an order runs. The file holds the FTP password, so one
// that others may read is told; one that cannot be read, or a value holding a CR or NUL (which
// would reach the FTP server as a second command), stops the order.

#include <filesystem>
#include <string>

namespace torv {

struct RevisionSettings {
    std::string error;  // the order must not run: names the file and what is wrong
    std::string aviso;  // a warning to show at start: the file is readable by others
};

// A missing TORV.INI is fine (the defaults hold). A folder, an unreadable file, or a CR or NUL
// inside a line is an error; read or write permission for group or others is a warning.
RevisionSettings RevisarSettings(const std::filesystem::path& app);

}  // namespace torv
