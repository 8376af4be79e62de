#include "support/generated_screen.h"

#include <platform/accessibility.h>
#include <platform/appkit.h>

#include <array>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace platform::accessibility {

// An application (its windows under "AXWindows") or an element of a window.
struct AXUIElement {
    std::map<std::string, AXValue, std::less<>> attributes;
    std::set<std::string, std::less<>> failing;
};

}  // namespace platform::accessibility

namespace ax = platform::accessibility;

namespace {

constexpr std::array<const char*, 3> bundles = {"com.apple.mobilephone", "com.apple.FaceTime", "com.example.other"};
constexpr std::array<const char*, 3> textAttributes = {"AXValue", "AXTitle", "AXDescription"};

// Texts that call screens and call lists show, and near misses of the reader's rules.
constexpr std::array<const char*, 28> typicalTexts = {"Ana García",
                                                      "+34 600 123 456",
                                                      "600123456",
                                                      "(91) 555-12-34",
                                                      "0:42",
                                                      "12:05",
                                                      "1:02:33",
                                                      "Llamando…",
                                                      "Finalizar",
                                                      "En espera",
                                                      "mute",
                                                      "Silenciar",
                                                      "FaceTime",
                                                      "Teléfono",
                                                      "Recientes",
                                                      "Ana, Entrante",
                                                      "+34 600 123 456, Perdida",
                                                      "Desconocido",
                                                      "Llamar a Ana",
                                                      "ana@example.com",
                                                      "  Bea  ",
                                                      "e\u0301",
                                                      "\u00e9",
                                                      "\u200b",
                                                      "\t\n",
                                                      "1234567890123456",
                                                      "+",
                                                      "Ana García, FaceTime Audio"};

// Enough to fill the reader's per-window budget several times over.
constexpr std::size_t mostElements = 4000;
constexpr int deepest = 18;

struct Screen {
    bool trusted = false;
    std::map<std::int32_t, std::shared_ptr<const ax::AXUIElement>> applications;
    std::map<std::string, std::vector<std::int32_t>, std::less<>> pidsByBundle;
};

Screen screen;

class Generator {
public:
    explicit Generator(FuzzInput& input) : input_(input) {}

    ax::AXValue text() {
        ax::AXValue value{.kind = ax::AXValue::Kind::text};
        switch (input_.below(4)) {
            case 0:
                value.text = typicalTexts[input_.below(typicalTexts.size())];
                break;
            case 1:
                value.text = input_.text(80);
                break;
            case 2:
                value.text = std::string(input_.below(3), ' ') + typicalTexts[input_.below(typicalTexts.size())];
                break;
            default:
                value.text = std::string(190 + input_.below(20), static_cast<char>('a' + input_.below(3)));
        }
        return value;
    }

    // The attribute's value, or nothing when the element has none; `failing` when reading it fails.
    void attribute(ax::AXUIElement& element, const char* name, int depth) {
        switch (input_.below(6)) {
            case 0:
                return;
            case 1:
                element.failing.insert(name);
                return;
            case 2:
                element.attributes[name] = ax::AXValue{.kind = ax::AXValue::Kind::other};
                return;
            case 3:
                element.attributes[name] = elements(depth);
                return;
            default:
                element.attributes[name] = text();
        }
    }

    // A list of elements; some lists repeat one element many times, as a long table does.
    ax::AXValue elements(int depth) {
        ax::AXValue value{.kind = ax::AXValue::Kind::elements};
        if (depth > deepest) return value;
        const bool repeated = input_.below(4) == 0;
        const auto count = repeated ? input_.below(1000) : input_.below(5);
        if (repeated) {
            const auto child = element(depth + 1);
            value.elements.assign(count, child);
            return value;
        }
        for (std::size_t i = 0; i < count && made_ < mostElements; ++i) value.elements.push_back(element(depth + 1));
        return value;
    }

    std::shared_ptr<const ax::AXUIElement> element(int depth) {
        ++made_;
        auto made = std::make_shared<ax::AXUIElement>();
        for (const auto* name : textAttributes) attribute(*made, name, depth);
        if (made_ < mostElements) attribute(*made, "AXChildren", depth);
        return made;
    }

private:
    FuzzInput& input_;
    std::size_t made_ = 0;
};

}  // namespace

namespace GeneratedScreen {

void generate(FuzzInput& input) {
    screen = Screen{.trusted = input.below(8) != 0};
    Generator generator(input);
    std::int32_t pid = 900;
    for (const auto* bundle : bundles) {
        for (auto instances = input.below(3); instances > 0; --instances, ++pid) {
            auto application = std::make_shared<ax::AXUIElement>();
            generator.attribute(*application, "AXWindows", 0);
            screen.applications[pid] = std::move(application);
            screen.pidsByBundle[bundle].push_back(pid);
        }
    }
}

}  // namespace GeneratedScreen

namespace platform::accessibility {

bool AXIsProcessTrusted() {
    return screen.trusted;
}

AXUIElementRef AXUIElementCreateApplication(std::int32_t pid) {
    const auto found = screen.applications.find(pid);
    return found == screen.applications.end() ? nullptr : found->second;
}

AXError AXUIElementCopyAttributeValue(const AXUIElementRef& element, std::string_view attribute, AXValue* value) {
    if (element == nullptr || value == nullptr || element->failing.contains(attribute)) return kAXErrorFailure;
    const auto found = element->attributes.find(attribute);
    if (found == element->attributes.end()) return kAXErrorNoValue;
    *value = found->second;
    return kAXErrorSuccess;
}

}  // namespace platform::accessibility

namespace platform::appkit {

std::vector<NSRunningApplication> runningApplicationsWithBundleIdentifier(std::string_view bundleIdentifier) {
    std::vector<NSRunningApplication> running;
    const auto found = screen.pidsByBundle.find(bundleIdentifier);
    if (found == screen.pidsByBundle.end()) return running;
    for (const auto pid : found->second) running.push_back({.processIdentifier = pid});
    return running;
}

}  // namespace platform::appkit
