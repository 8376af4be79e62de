// The windows area: the application's active state and appearance, its windows and their view trees.

#include <cstdint>
#include <stdexcept>

#include "appkit/simulated_application.h"
#include "control/argument_mistakes.h"
#include "control/commands.h"
#include "control/view_json.h"
#include "world/world_fields.h"

namespace platform::simulated::control {

namespace {

using nlohmann::json;

appkit::NSWindow& namedWindow(const WorldFields& arguments, SimulatedApplication& application) {
    const auto identifier = arguments.int32("window");
    if (!identifier) throw std::runtime_error(arguments.pathOf("window") + ": expected a window number");
    return application.window(*identifier);
}

std::uint64_t styleMask(const WorldFields& arguments) {
    if (!arguments.has("styleMask")) return 0;
    const auto& mask = arguments.raw("styleMask");
    if (!mask.is_number_unsigned()) throw std::runtime_error("openWindow.styleMask: expected an unsigned integer");
    return mask.get<std::uint64_t>();
}

json application(const json& arguments) {
    const WorldFields fields(arguments, "application", {"active", "appearance"});
    const auto appearance = fields.text("appearance");
    if (appearance && !appkit::NSAppearance::appearanceNamed(*appearance)) {
        throw std::runtime_error("application.appearance: no appearance is named \"" + *appearance + "\"");
    }
    withApplication([&](SimulatedApplication& application) {
        application.active = fields.boolean("active").value_or(application.active);
        application.appearance = appearance.value_or(application.appearance);
    });
    return nullptr;
}

// A window opened without "contentView" gets a plain view, as a new window does; null opens one without.
json openWindow(const json& arguments) {
    const WorldFields fields(arguments, "openWindow", {"className", "superclass", "styleMask", "contentView"});
    const auto className = fields.text("className");
    if (!className) throw std::runtime_error("openWindow.className: expected a text");
    return withApplication([&](SimulatedApplication& application) {
        auto chain = application.windowClasses.chainOf(*className, fields.text("superclass"));
        std::unique_ptr<appkit::NSView> contentView;
        if (!fields.raw("contentView").is_null()) {
            contentView = viewFromSetup(fields.raw("contentView"), "openWindow.contentView", application);
        } else if (!arguments.contains("contentView")) {
            contentView = makeView(application.viewClasses.chainOf("NSView", std::nullopt));
        }
        const auto& window = application.open(std::move(chain), styleMask(fields), std::move(contentView));
        return json{{"window", window.identifier},
                    {"contentView", window.contentView ? json(viewAddress(*window.contentView)) : json(nullptr)}};
    });
}

json keyWindow(const json& arguments) {
    const WorldFields fields(arguments, "keyWindow", {"window"});
    withApplication([&](SimulatedApplication& application) {
        application.setKeyWindow(fields.has("window") ? &namedWindow(fields, application) : nullptr);
    });
    return nullptr;
}

json closeWindow(const json& arguments) {
    const WorldFields fields(arguments, "closeWindow", {"window"});
    withApplication([&](SimulatedApplication& application) { application.close(namedWindow(fields, application)); });
    return nullptr;
}

json window(const json& arguments) {
    const WorldFields fields(arguments, "window", {"window"});
    return withApplication([&](SimulatedApplication& application) {
        const auto& window = namedWindow(fields, application);
        return json{
            {"className", window.classChain.front()},
            {"styleMask", window.styleMask},
            {"opaque", window.opaque},
            {"shadowInvalidations", window.shadowInvalidations},
            {"accessibilitySubrole", window.accessibilitySubrole ? json(*window.accessibilitySubrole) : json(nullptr)},
            {"contentView", window.contentView ? viewState(*window.contentView, application) : json(nullptr)},
        };
    });
}

constexpr Command commands[] = {
    {"application", refusingMistakes<application>}, {"openWindow", refusingMistakes<openWindow>},
    {"keyWindow", refusingMistakes<keyWindow>},     {"closeWindow", refusingMistakes<closeWindow>},
    {"window", refusingMistakes<window>},
};

}  // namespace

Area windowsArea() {
    return {commands, [] { withApplication([](SimulatedApplication& application) { application.reset(); }); }};
}

}  // namespace platform::simulated::control
