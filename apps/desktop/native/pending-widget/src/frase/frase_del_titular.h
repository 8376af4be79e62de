#pragma once

#include <vector>

#include "frase/frase.h"
#include "modelo/carga.h"

// The headline of a current snapshot drawn at `ahora`, from its verdict, with the first of these that
// applies: a meeting under way, a meeting at most five minutes away, overdue things (with a meeting within
// the hour, or out of the pending total), a later meeting, unread messages, and otherwise how many things
// are pending. Overdue things that lose to a meeting move to the second line. A snapshot without a verdict
// (never shown as current) reads "Sin datos todavía.".
Frase fraseDelTitular(const Carga& carga, Instante ahora);

// The same headline with the meeting's title cut short after each of its words but the last, longest first,
// each cut ending in "…": for a sentence that must keep its end (the minutes to the meeting, "en curso") in
// sight when the title would push it past the lines there are. At most `maximoDeRecortes` of them, the
// shortest kept; none when the headline names no titled meeting or the title is one word.
std::vector<Frase> titularesAcortados(const Carga& carga, Instante ahora, std::size_t maximoDeRecortes);
