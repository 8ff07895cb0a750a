#pragma once
// One field of a dBASE table as written: name (at most 10 characters), type letter and size.

#include <string>

namespace torv {

struct DbfField {
    std::string name;
    char type = 'C';   // 'C' text, 'N' number, 'D' date (written); also 'F', 'L' when read
    int width = 1;     // 8 for dates
    int decimals = 0;  // numbers only
};

}  // namespace torv
