#pragma once

// Instants as the snapshot writes them: the internet profile of ISO 8601, year-month-day "T"
// hour:minute:second, with or without a fraction of a second, and "Z" or an offset such as "+01:00".

#include <optional>
#include <string_view>

#include "modelo/carga.h"

// The instant the text names, or nothing when it is not one of the two accepted shapes or names no real
// time of day. Accepted: a four-digit year, a day that exists in its month (29 February in leap years only),
// hours 0 to 23, minutes and seconds 0 to 59 (no leap second: the instant could not hold it), 1 to 9 digits
// of fraction, of which those beyond the microsecond are dropped (so an instant is never read later than
// written), and offsets up to ±23:59. "T" and "Z" are upper case, as the desktop application writes them.
std::optional<Instante> instanteISO(std::string_view texto);
