#pragma once
// A table validator that reads like its rule table: `Derived` holds `kReglas`, N rows of {text,
// test}, and names its layout through `Layout()`; this base answers the validator interface from
// them and binds the N fields the rules read (one per rule row, by name) to each record set.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "import/Layouts.h"
#include "validation/CamposLigados.h"
#include "validation/ValidadorTabla.h"

namespace torv {

template <typename Derived, std::size_t N>
class ValidadorConReglas : public ValidadorTabla {
public:
    // One record rule: its text and the test that fails it.
    struct Regla {
        std::string_view texto;
        bool (*falla)(const Derived& v, const RecordSet& r);
    };

    const std::vector<std::string>& Estructura() const override {
        static const std::vector<std::string> estructura =
            DescriptoresEstructura(Derived::Layout());
        return estructura;
    }
    int Items() const override { return static_cast<int>(N); }
    bool Errores(int j, const RecordSet& registros) override {
        if (j < 1 || j > Items()) return false;
        campos_.Asegurar(registros);
        return Derived::kReglas[static_cast<std::size_t>(j - 1)].falla(
            static_cast<const Derived&>(*this), registros);
    }
    std::string_view Leyenda(int j) const override {
        if (j < 1 || j > Items()) return {};
        return Derived::kReglas[static_cast<std::size_t>(j - 1)].texto;
    }
    void Preparar(const RecordSet& registros) override { campos_.Ligar(registros); }

protected:
    explicit ValidadorConReglas(const std::array<std::string_view, N>& campos) : campos_(campos) {}

    CamposLigados<N> campos_;
};

}  // namespace torv
