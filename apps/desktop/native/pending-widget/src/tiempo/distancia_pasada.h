#pragma once

#include <string>

// How long ago, from a number of seconds whose sign is ignored: "ahora" under a minute, otherwise "hace "
// and the largest fitting unit, rounded half away from zero: "hace 5 min", "hace 2 h", "hace 3 d",
// "hace 2 sem.", "hace 3 m" (months of 30 days). Each unit rounds afresh, so 3570 seconds (59.5 minutes,
// which round to 60) read "hace 1 h".
std::string distanciaPasada(double segundos);
