#pragma once

#include "modelo/carga.h"
#include "tiempo/calendario.h"

// The calendar an item's times and days are shown in: its own fixed offset from UTC when it has one that is
// accepted as a time zone, otherwise the device's zone.
Calendario calendarioDe(const Elemento& elemento);
