#pragma once
// The version of this build of TORV ("1.5.2"), set in one place: the CMake project version.
// It names the Debian package and is what `--version` prints; the program version text of the
// declaration files ("TORV DDJJ v 150") is another thing and does not follow it.

#include <string_view>

namespace torv {

std::string_view VersionTorv();

}  // namespace torv
