#pragma once

#include <chrono>

#include "modelo/carga.h"

// How long after `desde` the instant `hasta` lies (negative when it lies before), exact to the microsecond.
// Two instants more than 292,000 years apart have a difference that 64 bits cannot hold: it is held at the
// longest difference of its sign instead of wrapping round to one of the other sign.
std::chrono::microseconds intervalo(Instante desde, Instante hasta);

// The same interval in seconds.
double segundosEntre(Instante desde, Instante hasta);
