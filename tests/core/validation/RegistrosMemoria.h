#pragma once
// An in-memory record set for the validator tests: named fields with their engine type and
// size, rows of values, some marked deleted. Walking skips the deleted rows; RecordCount counts
// them, as a table-type set on a dBASE table does.

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "tables/RecordSet.h"

namespace torv::test {

class RegistrosMemoria : public RecordSet {
public:
    explicit RegistrosMemoria(std::vector<FieldInfo> campos) : campos_(std::move(campos)) {}

    // Appends a row (values by field position; missing values are null).
    void Agregar(std::vector<Value> fila, bool borrado = false) {
        fila.resize(campos_.size());
        filas_.push_back({std::move(fila), borrado});
        MoveFirst();
    }
    // Sets one field of the last row.
    void Poner(std::string_view campo, Value v) {
        filas_.back().valores.at(static_cast<std::size_t>(FieldIndex(campo))) = std::move(v);
    }

    bool AtEnd() const override { return actual_ >= filas_.size(); }
    void MoveFirst() override {
        actual_ = 0;
        Saltar();
    }
    void MoveLast() override {
        actual_ = filas_.size();
        while (actual_ > 0) {
            if (!filas_[--actual_].borrado) return;
        }
        actual_ = filas_.size();
    }
    void MoveNext() override {
        if (AtEnd()) throw std::logic_error("sin registro actual");
        ++actual_;
        Saltar();
    }
    std::int64_t RecordCount() override { return static_cast<std::int64_t>(filas_.size()); }

    int FieldCount() const override { return static_cast<int>(campos_.size()); }
    const FieldInfo& Field(int i) const override { return campos_.at(static_cast<std::size_t>(i)); }
    int FieldIndex(std::string_view name) const override {
        for (std::size_t i = 0; i < campos_.size(); ++i) {
            if (campos_[i].name == name) return static_cast<int>(i);
        }
        return -1;
    }
    Value Get(int i) const override {
        if (AtEnd()) throw std::logic_error("sin registro actual");
        return filas_[actual_].valores.at(static_cast<std::size_t>(i));
    }

    void SetIndex(std::string_view) override { NoSoportado(); }
    void Seek(const std::vector<Value>&) override { NoSoportado(); }
    bool NoMatch() const override { return false; }
    Bookmark GetBookmark() const override { return static_cast<Bookmark>(actual_); }
    void GoToBookmark(Bookmark b) override { actual_ = static_cast<std::size_t>(b); }
    void AddNew() override { NoSoportado(); }
    void Edit() override { NoSoportado(); }
    void Set(std::string_view, const Value&) override { NoSoportado(); }
    void Update() override { NoSoportado(); }

private:
    struct Fila {
        std::vector<Value> valores;
        bool borrado = false;
    };
    void Saltar() {
        while (actual_ < filas_.size() && filas_[actual_].borrado) ++actual_;
    }
    [[noreturn]] static void NoSoportado() { throw std::logic_error("no soportado"); }

    std::vector<FieldInfo> campos_;
    std::vector<Fila> filas_;
    std::size_t actual_ = 0;
};

}  // namespace torv::test
