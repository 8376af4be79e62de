#pragma once

#include <cstdint>
#include <optional>

#include "tiempo/componentes_de_dia.h"

// Whole days from day `a` to day `b` (0 for the same day, negative when `b` is earlier), counted from noon
// UTC to noon UTC in the Gregorian calendar, so that neither the device's zone nor a daylight-saving
// change can shift the count. Months and days beyond their ranges carry over as a lenient calendar carries
// them (month 13 is January of the next year, day 0 the last day of the month before).
//
// Nothing when a day lacks a part, or when its noon is not an instant the widget can hold (further than
// 292,000 years from 1970).
std::optional<std::int64_t> diasEntre(const ComponentesDeDia& a, const ComponentesDeDia& b);
