#include "tiempo/calendario_de.h"

Calendario calendarioDe(const Elemento& elemento) {
    if (elemento.utcOffsetMinutes) {
        if (auto propio = Calendario::conDesplazamiento(*elemento.utcOffsetMinutes)) return *propio;
    }
    return Calendario::delDispositivo();
}
