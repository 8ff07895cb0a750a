/*
 * Keeps a window [inicio_, siguiente_) over a report that must outlive the view. Every movement
 * goes through MostrarDesde, which clips the first line and derives siguiente_ from the page size,
 * so the two fields always agree. Searching and printing hand their ranges to the report's Buscar
 * and Pagina.
 */
#include "reports/VistaReporte.h"

#include <algorithm>

namespace torv {

VistaReporte::VistaReporte(const ReporteFijo& reporte) : reporte_(&reporte) {
    MostrarDesde(0);
}

std::int64_t VistaReporte::PrimeraVisible() const {
    return inicio_;
}

std::span<const LineaReporte> VistaReporte::Visibles() const {
    return reporte_->Pagina(inicio_, siguiente_ - inicio_);
}

int VistaReporte::Porcentaje() const {
    const std::int64_t total = reporte_->TotalLineas();
    if (total <= 0) return 0;
    // The division truncates: with 200 lines and siguiente_ at 58, the result is 29.
    return static_cast<int>(100 * siguiente_ / total);
}

bool VistaReporte::MovimientoHabilitado() const {
    return reporte_->TotalLineas() > lineas_pagina_;
}

void VistaReporte::MostrarDesde(std::int64_t primera) {
    const std::int64_t total = reporte_->TotalLineas();
    inicio_ = std::clamp<std::int64_t>(primera, 0, total);
    // siguiente_ is never below inicio_, because inicio_ is clipped to the total first.
    siguiente_ = std::min<std::int64_t>(inicio_ + lineas_pagina_, total);
}

void VistaReporte::AvanzarLinea() {
    // siguiente_ reaches lineas_pagina_ only when the report is at least a page long, so a short
    // report never scrolls by line.
    if (siguiente_ < reporte_->TotalLineas() && siguiente_ > lineas_pagina_ - 1) {
        MostrarDesde(inicio_ + 1);
    }
}

void VistaReporte::RetrocederLinea() {
    if (inicio_ > 0) MostrarDesde(inicio_ - 1);
}

void VistaReporte::AvanzarPagina() {
    const std::int64_t total = reporte_->TotalLineas();
    // Near the end this shows the last full page instead. With 100 lines, a 29-line page and
    // siguiente_ at 80 (more than 71), the page starts at 71. When the report is shorter than a
    // page, the negative start is clipped to 0.
    if (siguiente_ > total - lineas_pagina_) {
        MostrarDesde(total - lineas_pagina_);
    } else {
        MostrarDesde(siguiente_);
    }
}

void VistaReporte::RetrocederPagina() {
    MostrarDesde(std::max<std::int64_t>(inicio_ - lineas_pagina_, 0));
}

void VistaReporte::PaginaInicial() {
    MostrarDesde(0);
}

void VistaReporte::PaginaFinal() {
    // For a report shorter than the page, the negative start is clipped to 0 by MostrarDesde.
    MostrarDesde(reporte_->TotalLineas() - lineas_pagina_);
}

bool VistaReporte::PuedeAgrandar() const {
    return lineas_pagina_ <= reporte_->TotalLineas();
}

void VistaReporte::AgregarLinea() {
    ++lineas_pagina_;
    // Redrawing from the same first line lets siguiente_ take the extra line if the report has
    // one.
    MostrarDesde(inicio_);
}

bool VistaReporte::QuitarLinea() {
    if (lineas_pagina_ <= kLineasMinimas) return false;
    --lineas_pagina_;
    MostrarDesde(inicio_);
    return true;
}

std::optional<std::int64_t> VistaReporte::Buscar(std::string_view texto, bool desde_principio) {
    // Starting one past the first visible line lets a repeated search step past a hit that is
    // already at the top of the page.
    const auto hallada = reporte_->Buscar(texto, desde_principio ? 0 : inicio_ + 1);
    if (hallada) MostrarDesde(*hallada);
    return hallada;
}

std::span<const LineaReporte> VistaReporte::LineasImpresion(RangoImpresion rango) const {
    switch (rango) {
        case RangoImpresion::Completo:
            return reporte_->Pagina(0, reporte_->TotalLineas());
        case RangoImpresion::DesdePosicion:
            return reporte_->Pagina(inicio_, reporte_->TotalLineas() - inicio_);
        case RangoImpresion::PaginaVisible:
            // The visible page uses the same lines that are on screen.
            break;
    }
    return Visibles();
}

}  // namespace torv
