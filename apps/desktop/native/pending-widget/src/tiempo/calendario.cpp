#include "tiempo/calendario.h"

#include <cstdio>
#include <cstdlib>
#include <limits>
#include <utility>

#include <unicode/gregocal.h>
#include <unicode/simpletz.h>

#include "tiempo/zona_local.h"

namespace {

constexpr std::int64_t desplazamientoMaximo = 1080;  // 18 hours, in minutes

// An identifier in the "GMT+05:30" form, so that the zone is recognisable wherever ICU names it.
icu::UnicodeString identificadorDelDesplazamiento(std::int64_t minutos) {
    const long long magnitud = std::llabs(static_cast<long long>(minutos));
    char texto[16];
    std::snprintf(texto, sizeof texto, "GMT%c%02lld:%02lld", minutos < 0 ? '-' : '+', magnitud / 60, magnitud % 60);
    return icu::UnicodeString(texto, -1, US_INV);
}

}  // namespace

UDate fechaIcu(Instante instante) {
    return static_cast<UDate>(std::chrono::floor<std::chrono::milliseconds>(instante).time_since_epoch().count());
}

Calendario::Calendario(std::unique_ptr<icu::TimeZone> zona) {
    UErrorCode estado = U_ZERO_ERROR;
    auto calendario = std::make_shared<icu::GregorianCalendar>(zona.release(), icu::Locale::getRoot(), estado);
    calendario->setGregorianChange(std::numeric_limits<UDate>::lowest(), estado);
    modelo_ = std::move(calendario);
}

Calendario Calendario::delDispositivo() {
    return Calendario(ZonaLocal::actual());
}

std::optional<Calendario> Calendario::conDesplazamiento(std::int64_t minutos) {
    if (minutos < -desplazamientoMaximo || minutos > desplazamientoMaximo) return std::nullopt;
    const auto desplazamiento = static_cast<std::int32_t>(minutos * 60 * 1000);
    return Calendario(std::make_unique<icu::SimpleTimeZone>(desplazamiento, identificadorDelDesplazamiento(minutos)));
}

std::unique_ptr<icu::Calendar> Calendario::calendarioIcu() const {
    return std::unique_ptr<icu::Calendar>(modelo_->clone());
}

FechaYHora Calendario::leer(Instante instante) const {
    const auto calendario = calendarioIcu();
    UErrorCode estado = U_ZERO_ERROR;
    calendario->setTime(fechaIcu(instante), estado);
    FechaYHora leido;
    leido.dia.year = calendario->get(UCAL_EXTENDED_YEAR, estado);
    leido.dia.month = calendario->get(UCAL_MONTH, estado) + 1;
    leido.dia.day = calendario->get(UCAL_DATE, estado);
    leido.hora = calendario->get(UCAL_HOUR_OF_DAY, estado);
    leido.minuto = calendario->get(UCAL_MINUTE, estado);
    return leido;
}

bool Calendario::mismoDia(Instante a, Instante b) const {
    return leer(a).dia == leer(b).dia;
}
