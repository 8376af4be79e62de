#pragma once

#include <cstdint>
#include <string>

// How soon, from whole minutes: "ahora mismo" under one, "un minuto", "7 minutos" up to 59, then hours
// rounded half away from zero: "una hora" from 60 to 89 minutes, "2 horas" from 90.
std::string fraseDeMinutos(std::int64_t minutos);
