#pragma once

#include <vector>

#include "situacion/situacion.h"

// The instants, from `ahora` on, at which the widget must be drawn again so that its texts stay true,
// ascending and without repeats.
//
// Without a current snapshot: `ahora` and fifteen minutes later, after which the host asks again. With
// one: `ahora`, then steps of ten minutes, or of one minute while the meeting starts within the hour (each
// one second past a whole number of minutes before it, when the minutes shown change), at most 39 steps
// and all before "expiresAt"; one second after the meeting's start and one after its end, each when it
// lies between `ahora` and "expiresAt"; and "expiresAt" itself, when the snapshot turns stale.
std::vector<Instante> instantesDeRefresco(const Situacion& situacion, Instante ahora);
