#pragma once

#include <optional>
#include <string>

#include "modelo/carga.h"
#include "tiempo/urgencia.h"

// The time label at the end of an item's row.
struct EtiquetaDeTiempo {
    std::string texto;
    Urgencia urgencia = Urgencia::normal;

    bool operator==(const EtiquetaDeTiempo&) const = default;
};

// The label of an item drawn at `ahora`, in the item's calendar; none without "referenceAt". The item's
// "clock" says how its reference is read:
// - "meeting": its start time or date while it is ahead (imminent), "en curso" while it runs (imminent),
//   then how long ago it started;
// - "deadline": how long ago it passed (overdue), or when it is due;
// - anything else, or none: how long ago it happened, or when it will.
// An all-day item ("dateOnly") is counted in days: "hoy", its date when it is ahead, how many days ago when
// it has passed.
std::optional<EtiquetaDeTiempo> etiquetaDeTiempo(const Elemento& elemento, Instante ahora);
