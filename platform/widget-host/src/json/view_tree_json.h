#pragma once

// A view tree as the host prints it: one JSON object per view, with its "type" (VStack, HStack, Text, Spacer,
// Link, ViewThatFits), the node's own parameters, the modifiers set on it, and its "children" (of a
// ViewThatFits, every alternative in order, whichever is shown, and its "axes": "horizontal", "vertical" or
// "both"). Every Text carries its
// whole string under "text"; one of several runs, or of a run with its own style, also lists "runs". A
// colour is given for both appearances, as {"light": C, "dark": C} with C = {"red", "green", "blue",
// "alpha"} fractions, plus "name" for a named dynamic colour; a label level by its name ("primary", …). An
// infinite length is the string "infinity".
//
// Views nested deeper than `maximumJsonDepth` are written without their children and with "truncated": true.

#include <nlohmann/json.hpp>

#include <platform/views.h>

namespace widget_host {

inline constexpr int maximumJsonDepth = 128;

nlohmann::json viewTreeJson(const platform::views::View& root);

}  // namespace widget_host
