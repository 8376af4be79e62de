// The accessibility interface over the world's "accessibility" section: applications by process
// identifier, their windows and elements as the world writes them.

#include <platform/accessibility.h>

#include <algorithm>

#include "world/applications.h"
#include "world/world.h"

namespace platform::accessibility {

// An application (by process identifier, looked up in the world at each read) or one element of a
// window (a node of the world document, which lives as long as the process).
struct AXUIElement {
    std::int32_t applicationPid = 0;
    const nlohmann::json* node = nullptr;
};

namespace {

// A list of objects is a list of elements; any other value is something else.
AXValue valueOf(const nlohmann::json& value) {
    AXValue result;
    if (value.is_string()) {
        result.kind = AXValue::Kind::text;
        result.text = value.get<std::string>();
    } else if (value.is_array() &&
               std::all_of(value.begin(), value.end(), [](const auto& entry) { return entry.is_object(); })) {
        result.kind = AXValue::Kind::elements;
        for (const auto& entry : value)
            result.elements.push_back(std::make_shared<const AXUIElement>(AXUIElement{0, &entry}));
    } else if (!value.is_null()) {
        result.kind = AXValue::Kind::other;
    }
    return result;
}

bool failsToRead(const nlohmann::json& element, std::string_view attribute) {
    const auto errors = element.find("errors");
    if (errors == element.end() || !errors->is_array()) return false;
    return std::any_of(errors->begin(), errors->end(), [attribute](const nlohmann::json& name) {
        return name.is_string() && name.get<std::string>() == attribute;
    });
}

}  // namespace

bool AXIsProcessTrusted() {
    const auto& section = simulated::World::instance().now().accessibility;
    return section.is_object() && section.value("trusted", false);
}

AXUIElementRef AXUIElementCreateApplication(std::int32_t pid) {
    return std::make_shared<const AXUIElement>(AXUIElement{pid, nullptr});
}

AXError AXUIElementCopyAttributeValue(const AXUIElementRef& element, std::string_view attribute, AXValue* value) {
    if (element == nullptr || value == nullptr) return kAXErrorFailure;
    const nlohmann::json* node = element->node;
    if (node == nullptr) {
        node = simulated::runningApplicationWithPid(element->applicationPid);
        if (node == nullptr) return kAXErrorFailure;
        if (attribute != "AXWindows") return kAXErrorAttributeUnsupported;
        attribute = "windows";
    }
    if (failsToRead(*node, attribute)) return kAXErrorFailure;
    const auto found = node->find(attribute);
    if (found == node->end()) return kAXErrorNoValue;
    *value = valueOf(*found);
    return kAXErrorSuccess;
}

}  // namespace platform::accessibility
