#pragma once
// File-name patterns of a directory search: "*" stands for any run of characters, "?" for
// exactly one; other characters match themselves, ignoring ASCII case as Windows patterns do.

#include <string_view>

namespace torv {

bool CoincideComodin(std::string_view nombre, std::string_view patron);

}  // namespace torv
