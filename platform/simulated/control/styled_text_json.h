#pragma once

// Styled text as the windows area's commands take and answer it: a list of runs
// {"text", "font": {"name", "size"}, "color": [red, green, blue, alpha], "other": {name: text}}.

#include <platform/appkit_text.h>

#include <nlohmann/json.hpp>

#include <string>

namespace platform::simulated::control {

// The runs at `path` of the arguments; "font", "color" and "other" may be left out. Throws
// std::runtime_error naming the key at fault.
appkit::NSAttributedString styledTextFromJson(const nlohmann::json& runs, const std::string& path);

// Every run with all four keys: a missing font or colour is null, a colour is given by its sRGB
// components in `appearance`.
nlohmann::json styledTextToJson(const appkit::NSAttributedString& text, const appkit::NSAppearance& appearance);

}  // namespace platform::simulated::control
