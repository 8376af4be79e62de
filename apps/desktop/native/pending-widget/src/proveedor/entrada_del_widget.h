#pragma once

#include "situacion/situacion.h"

// One entry of the widget's timeline: what to show from `date` on. Every text of the entry is written for
// `date`, and `situacion` was resolved for it.
struct EntradaDelWidget {
    Instante date;
    Situacion situacion;
};
