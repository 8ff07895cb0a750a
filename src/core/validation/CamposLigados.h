#pragma once
// The fields a validator's rules read, looked up by name once per record set and then read by
// position. A field the set lacks reads as null (the structure check reports it).

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "base/Value.h"
#include "tables/RecordSet.h"
#include "validation/ErroresGrales.h"

namespace torv {

template <std::size_t N>
class CamposLigados {
public:
    explicit constexpr CamposLigados(const std::array<std::string_view, N>& nombres)
        : nombres_(nombres) {}

    void Ligar(const RecordSet& registros) {
        for (std::size_t c = 0; c < N; ++c) indices_[c] = registros.FieldIndex(nombres_[c]);
        ligado_ = &registros;
    }
    // Binds `registros` unless it is the set bound last.
    void Asegurar(const RecordSet& registros) {
        if (&registros != ligado_) Ligar(registros);
    }

    // A text field, without trailing blanks; nullopt when it has no value. The view may lapse
    // at the next text read (a record set can hand out one converted text at a time).
    TextoCampo Texto(const RecordSet& registros, std::size_t campo) const {
        const int i = indices_[campo];
        if (i < 0) return std::nullopt;
        const std::string_view t = registros.TextView(i);
        if (t.empty() && registros.IsNullAt(i)) return std::nullopt;
        return t;
    }
    // True when the field has no value (a field the set lacks has none).
    bool Nulo(const RecordSet& registros, std::size_t campo) const {
        const int i = indices_[campo];
        return i < 0 || registros.IsNullAt(i);
    }
    // A text field copied, for a rule that reads a second text field while holding it.
    std::optional<std::string> TextoCopia(const RecordSet& registros, std::size_t campo) const {
        const TextoCampo t = Texto(registros, campo);
        if (!t) return std::nullopt;
        return std::string(*t);
    }
    // A number field; nullopt when it has no value.
    NumeroCampo Numero(const RecordSet& registros, std::size_t campo) const {
        const int i = indices_[campo];
        if (i < 0) return std::nullopt;
        const double n = registros.NumberAt(i);
        if (n == 0.0 && registros.IsNullAt(i)) return std::nullopt;
        return n;
    }
    // A date field; nullopt when it has no value.
    std::optional<Date> Fecha(const RecordSet& registros, std::size_t campo) const {
        const int i = indices_[campo];
        if (i < 0) return std::nullopt;
        const Value v = registros.Get(i);
        if (const auto* d = std::get_if<Date>(&v)) return *d;
        return std::nullopt;
    }

private:
    std::array<std::string_view, N> nombres_;
    std::array<int, N> indices_{};
    const RecordSet* ligado_ = nullptr;
};

}  // namespace torv
