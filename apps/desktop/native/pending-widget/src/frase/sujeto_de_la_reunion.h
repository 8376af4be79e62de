#pragma once

#include <string>
#include <string_view>

#include "modelo/carga.h"

// What the headline calls the next meeting: its title without the white space and line breaks at either
// end, or `respaldo` when it has no title or the title is blank.
std::string sujetoDeLaReunion(const Veredicto& veredicto, std::string_view respaldo);
