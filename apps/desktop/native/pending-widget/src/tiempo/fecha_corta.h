#pragma once

#include <string>

#include "tiempo/componentes_de_dia.h"

// The day and the abbreviated month, "9 mar.", "30 sept."; the year is not shown. Empty without a day, or
// without a month from 1 to 12.
std::string fechaCorta(const ComponentesDeDia& dia);
