#pragma once

#include "frase/frase.h"
#include "modelo/carga.h"

// The headline of a current snapshot drawn at `ahora`, from its verdict, with the first of these that
// applies: a meeting under way, a meeting at most five minutes away, overdue things (with a meeting within
// the hour, or out of the pending total), a later meeting, unread messages, and otherwise how many things
// are pending. Overdue things that lose to a meeting move to the second line. A snapshot without a verdict
// (never shown as current) reads "Sin datos todavía.".
Frase fraseDelTitular(const Carga& carga, Instante ahora);
