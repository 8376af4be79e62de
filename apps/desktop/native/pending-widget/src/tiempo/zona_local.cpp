#include "tiempo/zona_local.h"

#include <platform/foundation.h>

#include <chrono>
#include <cmath>
#include <ctime>
#include <optional>

#include <unicode/gregocal.h>

namespace {

using namespace std::chrono;

// What `localtime_r` says of one instant.
struct Lectura {
    int32_t desplazamiento = 0;  // milliseconds east of UTC
    bool horarioDeVerano = false;
};

// Nothing for an instant the C library cannot place in a year it can write (tens of millions of years
// away; every instant the widget holds fits).
std::optional<Lectura> leerEn(UDate fecha) {
    const auto segundos = static_cast<std::time_t>(std::floor(fecha / 1000));
    std::tm campos{};
    if (localtime_r(&segundos, &campos) == nullptr) return std::nullopt;
    return Lectura{static_cast<int32_t>(campos.tm_gmtoff * 1000), campos.tm_isdst > 0};
}

UDate ahoraIcu() {
    return static_cast<UDate>(floor<milliseconds>(platform::foundation::currentDate()).time_since_epoch().count());
}

constexpr UDate medioAnio = 182.5 * 24 * 3600 * 1000;

}  // namespace

UOBJECT_DEFINE_RTTI_IMPLEMENTATION(ZonaLocal)

ZonaLocal::ZonaLocal() : icu::TimeZone(icu::UnicodeString(u"localtime")) {}

std::unique_ptr<ZonaLocal> ZonaLocal::actual() {
    tzset();
    return std::unique_ptr<ZonaLocal>(new ZonaLocal());
}

// A wall time is placed by the offset of the instant it names once shifted by its own offset: exact away from
// a change of offset; in the hour a change skips or repeats, one of the two offsets around it.
void ZonaLocal::getOffset(UDate date, UBool local, int32_t& rawOffset, int32_t& dstOffset, UErrorCode& ec) const {
    if (U_FAILURE(ec)) return;
    auto lectura = leerEn(date);
    if (lectura && local) lectura = leerEn(date - lectura->desplazamiento);
    if (!lectura) {
        ec = U_ILLEGAL_ARGUMENT_ERROR;
        return;
    }
    rawOffset = lectura->desplazamiento;
    dstOffset = 0;
}

// The day and time of day given as a wall time of the zone.
int32_t ZonaLocal::getOffset(uint8_t era, int32_t year, int32_t month, int32_t day, uint8_t /*dayOfWeek*/,
                             int32_t millis, UErrorCode& status) const {
    const int32_t anio = era == icu::GregorianCalendar::BC ? 1 - year : year;
    const sys_days fecha = std::chrono::year(anio) / std::chrono::month(static_cast<unsigned>(month + 1)) /
                           std::chrono::day(static_cast<unsigned>(day));
    const auto local = static_cast<UDate>(duration_cast<milliseconds>(fecha.time_since_epoch()).count() + millis);
    int32_t crudo = 0;
    int32_t verano = 0;
    getOffset(local, true, crudo, verano, status);
    return crudo + verano;
}

int32_t ZonaLocal::getOffset(uint8_t era, int32_t year, int32_t month, int32_t day, uint8_t dayOfWeek, int32_t millis,
                             int32_t /*monthLength*/, UErrorCode& status) const {
    return getOffset(era, year, month, day, dayOfWeek, millis, status);
}

// The present always has an offset: there is no failure to report.
int32_t ZonaLocal::getRawOffset() const {
    return leerEn(ahoraIcu()).value_or(Lectura{}).desplazamiento;
}

void ZonaLocal::setRawOffset(int32_t /*offsetMillis*/) {}

UBool ZonaLocal::useDaylightTime() const {
    const UDate ahora = ahoraIcu();
    UErrorCode estado = U_ZERO_ERROR;
    return static_cast<UBool>(inDaylightTime(ahora, estado) || inDaylightTime(ahora + medioAnio, estado));
}

UBool ZonaLocal::inDaylightTime(UDate date, UErrorCode& status) const {
    if (U_FAILURE(status)) return false;
    const auto lectura = leerEn(date);
    if (!lectura) status = U_ILLEGAL_ARGUMENT_ERROR;
    return static_cast<UBool>(lectura && lectura->horarioDeVerano);
}

UBool ZonaLocal::hasSameRules(const icu::TimeZone& other) const {
    return static_cast<UBool>(dynamic_cast<const ZonaLocal*>(&other) != nullptr);
}

ZonaLocal* ZonaLocal::clone() const {
    return new ZonaLocal(*this);
}
