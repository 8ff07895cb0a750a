#pragma once
// The two paper sizes the viewers offer, by the printer's paper-size code: 9 A4 (the default),
// 5 Legal. Pages are laid out in points (1/72 inch), so both print at their real size.

#include <QPageSize>
#include <QString>
#include <optional>

namespace torv::render {

enum class Papel { A4 = 9, Legal = 5 };

inline QPageSize::PageSizeId TamanoPagina(Papel papel) {
    return papel == Papel::Legal ? QPageSize::Legal : QPageSize::A4;
}

// "A4" or "Legal" (any case); nullopt for anything else.
inline std::optional<Papel> LeerPapel(const QString& texto) {
    if (texto.compare("A4", Qt::CaseInsensitive) == 0) return Papel::A4;
    if (texto.compare("Legal", Qt::CaseInsensitive) == 0) return Papel::Legal;
    return std::nullopt;
}

}  // namespace torv::render
