#pragma once

#include <string>

#include "modelo/carga.h"

// When something happened, for the notice of a stale snapshot, in the device's zone: "las 09:05" when
// `instante` falls on the same day as `ahora`, otherwise "el " and the day and month as Spanish (Spain)
// writes them, "el 9 de marzo".
std::string horaCorta(Instante instante, Instante ahora);
