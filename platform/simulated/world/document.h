#pragma once

// The text of a world file as JSON.

#include <nlohmann/json.hpp>

#include <cstddef>
#include <string>

namespace platform::simulated {

// No world needs more: the deepest part, the accessibility elements, is read at most 14 levels down.
inline constexpr std::size_t maximumWorldNesting = 256;

// Parses a world document; throws std::runtime_error when it is not JSON, or when objects and lists nest
// deeper than `maximumWorldNesting` (naming where), so that nothing that walks the document recursively
// afterwards can run out of stack.
nlohmann::json parseDocument(const std::string& text);

}  // namespace platform::simulated
