/*
 * Checks Tokenizen. GenerarCortes splits text at a separator and appends the pieces to those
 * already held, and Cortes reads them by a 1-based position. Siguiente hands the pieces out in
 * order, then nullopt. Adicionar adds empty pieces, and Iniciar clears everything.
 */
#include "tables/Tokenizen.h"

#include <gtest/gtest.h>

namespace torv {
namespace {

// Reads the pieces by position 1 through CantidadCortes.
std::vector<std::string> Piezas(const Tokenizen& t) {
    std::vector<std::string> out;
    for (int i = 1; i <= t.CantidadCortes(); ++i) out.push_back(t.Cortes(i));
    return out;
}

TEST(Tokenizen, SplitsAtTheSeparator) {
    struct Caso {
        const char* texto;
        const char* separador;
        std::vector<std::string> piezas;
    };
    // A trailing separator adds no empty last piece, but a leading one does. Empty text yields no
    // pieces, and a separator that never occurs leaves the text whole.
    const Caso casos[] = {
        {"A;B;C", ";", {"A", "B", "C"}},
        {"a;;b", ";", {"a", "", "b"}},
        {"a;b;", ";", {"a", "b"}},
        {";A", ";", {"", "A"}},
        {"", ";", {}},
        {"a;b", ";;", {"a;b"}},
        {"Peña;Nº", ";", {"Peña", "Nº"}},
    };
    for (const auto& c : casos) {
        Tokenizen t;
        t.GenerarCortes(c.texto, c.separador);
        EXPECT_EQ(Piezas(t), c.piezas) << c.texto;
    }
}

TEST(Tokenizen, AppendsUntilIniciarAndHandsOutInOrder) {
    Tokenizen t;
    t.GenerarCortes("a;b", ";");
    t.GenerarCortes("c", ";");
    EXPECT_EQ(t.CantidadCortes(), 3);
    EXPECT_EQ(t.Cortes(3), "c");
    EXPECT_EQ(t.Siguiente(), "a");
    EXPECT_EQ(t.Siguiente(), "b");
    EXPECT_EQ(t.Siguiente(), "c");
    EXPECT_EQ(t.Siguiente(), std::nullopt);
    EXPECT_EQ(t.Siguiente(), std::nullopt);
    // Adds two empty pieces after the last one, even though reading has already finished.
    t.Adicionar(2);
    EXPECT_EQ(t.CantidadCortes(), 5);
    EXPECT_EQ(t.Cortes(5), "");
    t.Iniciar();
    EXPECT_EQ(t.CantidadCortes(), 0);
}

}  // namespace
}  // namespace torv
