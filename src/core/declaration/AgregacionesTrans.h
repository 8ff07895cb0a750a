#pragma once
// The aggregations of the transient tables AFITRANS, REVTRANS, SALTRANS and APPTRANS, described
// for the direct path: each is the same GROUP BY statement that CrearTablasTrans runs through
// the engine, field for field, and writes the same bytes.

#include <string_view>

#include "tables/AgregacionDirecta.h"

namespace torv {

// The aggregation that fills the transient table `destino` (e.g. "SALTRANS.DBF"); nullptr for
// any other table.
const Agregacion* AgregacionTransitoria(std::string_view destino);

}  // namespace torv
