#pragma once

#include <string>

#include "situacion/nombre_de_la_situacion.h"
#include "situacion/situacion.h"

// One entry of the widget's timeline: what to show from `date` on. Every text of the entry is written for
// `date`, and `situacion` was resolved for it.
struct EntradaDelWidget {
    Instante date;
    Situacion situacion;

    // What a host that lists the timeline prints beside the entry: the situation's name.
    std::string debugDescription() const { return nombreDeLaSituacion(situacion); }
};
