#pragma once

#include <cstddef>

#include "modelo/carga.h"

// What a timeline entry keeps of a current snapshot: what a view of it can show. Every entry of a timeline
// keeps its own copy, and the views repeat each row in every alternative layout they offer, so a text kept
// whole would be copied over a thousand times per timeline.

// The most item rows a view of the widget shows, in its largest family. The decoder keeps these and counts
// the others in "more" (Decodificador).
inline constexpr std::size_t kFilasComoMucho = 7;

// A text the widget shows takes a line of a row, or up to three of the headline: its first 1 KiB holds
// several times what the widest line shows.
inline constexpr std::size_t kTextoComoMucho = 1024;

// A link longer than any a browser takes (2 KiB) is no link of the application.
inline constexpr std::size_t kEnlaceComoMucho = 2048;

// The snapshot with its shown texts (titles, second lines, the meeting's title) cut to `kTextoComoMucho`
// bytes, between two characters; an item whose "href" is longer than `kEnlaceComoMucho` has no link, and a
// "urlScheme" that long counts as absent.
Carga loQueSeVe(Carga carga);
