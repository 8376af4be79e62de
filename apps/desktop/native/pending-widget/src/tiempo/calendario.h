#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include <unicode/calendar.h>
#include <unicode/timezone.h>

#include "modelo/carga.h"
#include "tiempo/componentes_de_dia.h"

// The calendar day and the time of day of an instant, as one calendar reads it.
struct FechaYHora {
    ComponentesDeDia dia;
    int hora = 0;
    int minuto = 0;
};

// An instant as ICU counts time: milliseconds since 1970, the microseconds dropped towards the past, so
// that 08:29:59.9999 still reads 08:29.
UDate fechaIcu(Instante instante);

// A Gregorian calendar in one time zone. It is proleptic (its rules hold before 1582 as well), as are the
// dates that the snapshot's ISO 8601 instants are written in. A value: copies share one ICU calendar that
// nothing changes once it is made and that every read copies, so a calendar may be used on any thread.
class Calendario {
public:
    // The device's time zone as the process has it at the moment of the call, in any form TZ may take, or
    // the system's own when TZ is unset, with the offsets the C library gives (ZonaLocal). It is read afresh
    // on every call, so that a later change of zone is followed.
    static Calendario delDispositivo();

    // A fixed offset of `minutos` east of UTC. It is accepted as a time zone when it lies within 18 hours
    // either way, which holds every offset in civil use (−12:00 to +14:00) with room to spare; any whole
    // number of minutes in that span shifts times by exactly that many minutes. Nothing for a larger one.
    static std::optional<Calendario> conDesplazamiento(std::int64_t minutos);

    FechaYHora leer(Instante instante) const;
    bool mismoDia(Instante a, Instante b) const;

    // A new ICU calendar of this kind and zone, for a date formatter to own.
    std::unique_ptr<icu::Calendar> calendarioIcu() const;

private:
    explicit Calendario(std::unique_ptr<icu::TimeZone> zona);

    // Copying a made calendar costs a small part of making one.
    std::shared_ptr<const icu::Calendar> modelo_;
};
