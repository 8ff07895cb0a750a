#pragma once
// A counter of distinct CUILs. Salary lines arrive grouped by CUIL, so a repeat of the last
// CUIL is dropped at once; the others are kept compactly (an eleven-digit CUIL as a number) and
// each CUIL counts once however often and in whatever order it comes back.

#include <cstdint>
#include <string>
#include <vector>

namespace torv {

class ContadorCuil {
public:
    void Contar(const std::string& cuil);
    std::int64_t Cantidad() const;

private:
    void Compactar() const;

    std::string ultimo_;
    mutable std::vector<std::uint64_t> numericos_;
    mutable std::vector<std::string> textos_;
    mutable std::size_t compactos_ = 0;  // entries already sorted and unique
};

}  // namespace torv
