#pragma once

#include <string>

#include "modelo/carga.h"
#include "tiempo/calendario.h"

// The time of day of `instante` in the calendar's zone, two digits each: "08:05", "17:30".
std::string horaDelDia(Instante instante, const Calendario& calendario);

// When an instant still to come will be: its time of day when it falls on the same day as `ahora` in the
// calendar ("17:30"), otherwise its short date ("9 mar.").
std::string cuandoEnElFuturo(Instante instante, const Calendario& calendario, Instante ahora);
