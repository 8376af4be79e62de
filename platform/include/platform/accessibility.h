#pragma once

// The accessibility interface: other applications' windows as trees of elements with attributes.
// Can be called on any thread; every call reads the screen as it is now.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform::accessibility {

using AXError = std::int32_t;
inline constexpr AXError kAXErrorSuccess = 0;
inline constexpr AXError kAXErrorFailure = -25200;
inline constexpr AXError kAXErrorAttributeUnsupported = -25205;
inline constexpr AXError kAXErrorNoValue = -25212;

struct AXUIElement;
using AXUIElementRef = std::shared_ptr<const AXUIElement>;

// An attribute's value: a text, a list of elements, or something else (a number, a point, ...).
struct AXValue {
    enum class Kind { none, text, elements, other };
    Kind kind = Kind::none;
    std::string text;
    std::vector<AXUIElementRef> elements;
};

// Whether the user lets this process use the accessibility interface.
bool AXIsProcessTrusted();

// The element of the running application with that process identifier.
AXUIElementRef AXUIElementCreateApplication(std::int32_t pid);

// kAXErrorSuccess and the value, or an error when the element has no such attribute or it cannot be read.
AXError AXUIElementCopyAttributeValue(const AXUIElementRef& element, std::string_view attribute, AXValue* value);

}  // namespace platform::accessibility
