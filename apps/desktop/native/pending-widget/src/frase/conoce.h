#pragma once

#include <algorithm>
#include <string_view>

#include "modelo/carga.h"

// Whether the verdict's "knows" lists `contador` ("overdue", "unread", "meeting") exactly as written: a
// counter it does not list is unknown, whatever its number says.
inline bool conoce(const Veredicto& veredicto, std::string_view contador) {
    return std::find(veredicto.knows.begin(), veredicto.knows.end(), contador) != veredicto.knows.end();
}
