#pragma once
// The report viewer's position in a ReporteFijo: the first visible line, `next line` (the line
// after the last one shown) and `page lines`, moved by line, by page, to a search hit or a topic.
// Every movement shows the page from its new first line. The report must outlive the view.

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "reports/ReporteFijo.h"

namespace torv {

// The print ranges of the viewer (Option1 index): the whole report, from the first visible line
// to the end, the visible page.
enum class RangoImpresion { Completo = 0, DesdePosicion = 1, PaginaVisible = 2 };

class VistaReporte {
public:
    static constexpr int kLineasIniciales = 29;
    static constexpr int kLineasMinimas = 11;

    // Shows the first page of `kLineasIniciales` lines.
    explicit VistaReporte(const ReporteFijo& reporte);

    std::int64_t SiguienteLinea() const { return siguiente_; }
    int LineasPagina() const { return lineas_pagina_; }
    // The first visible line (next line - page lines on a full page).
    std::int64_t PrimeraVisible() const;
    // The lines on screen (fewer than page lines at the end of a short report).
    std::span<const LineaReporte> Visibles() const;
    // PORC: Int(100 x next line / total lines); 0 for an empty report.
    int Porcentaje() const;
    // Movement, search and the partial print ranges are offered only while the report has more
    // lines than the page.
    bool MovimientoHabilitado() const;

    // Shows the page that starts at `primera` (clipped to the report).
    void MostrarDesde(std::int64_t primera);
    void AvanzarLinea();      // AVLINEA
    void RetrocederLinea();   // RETLINEA
    void AvanzarPagina();     // AVPAG: the last page is always full
    void RetrocederPagina();  // RETPAG
    void PaginaInicial();     // PINIC
    void PaginaFinal();       // PFIN

    // AGRANDAR takes one line at a time while the screen has room and this is true.
    bool PuedeAgrandar() const;
    // One more line on the page, shown again from the first visible line.
    void AgregarLinea();
    // ACHICAR: one line less, never below kLineasMinimas; false when nothing changed.
    bool QuitarLinea();

    // BUSCAR: from the first line (`desde_principio`) or from the line after the first visible
    // one. A hit is shown as the first line of the page and returned; without one the view stays.
    std::optional<std::int64_t> Buscar(std::string_view texto, bool desde_principio);

    // The lines a print of `rango` sends to the printer, each with its own style.
    std::span<const LineaReporte> LineasImpresion(RangoImpresion rango) const;

private:
    const ReporteFijo* reporte_;
    std::int64_t inicio_ = 0;
    std::int64_t siguiente_ = 0;
    int lineas_pagina_ = kLineasIniciales;
};

}  // namespace torv
