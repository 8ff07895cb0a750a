#pragma once
// Case-insensitive comparison of UTF-8 texts, as the table engine compares text in SQL and in
// index order and seek: letters compare by their upper-case form (á = Á, ñ = Ñ).

#include <string_view>

namespace torv {

// <0, 0 or >0 as `a` sorts before, with or after `b` ignoring case.
int CompareNoCase(std::string_view a, std::string_view b);

}  // namespace torv
