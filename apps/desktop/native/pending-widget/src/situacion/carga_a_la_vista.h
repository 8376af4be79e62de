#pragma once

#include <cstddef>

#include "modelo/carga.h"

// The most item rows a view of the widget shows, in its largest family.
inline constexpr std::size_t kFilasComoMucho = 7;

// The snapshot cut down to what a view of it can show, for a timeline entry to keep: the first
// `kFilasComoMucho` items, and the ones after them counted in "more", which a view adds to the items it does
// not show and the headline to the items listed. Every count a view writes comes out as from the whole list;
// a sum beyond 64 bits stops at the largest count, as the views' own sums do.
Carga cargaALaVista(Carga carga);
