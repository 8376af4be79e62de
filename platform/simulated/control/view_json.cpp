#include "control/view_json.h"

#include <cstdint>
#include <optional>
#include <stdexcept>

#include "control/styled_text_json.h"
#include "world/world_fields.h"

namespace platform::simulated::control {

namespace {

using nlohmann::json;

void setButtonTitles(appkit::NSView& view, const WorldFields& setup) {
    if (!setup.has("title") && !setup.has("attributedTitle")) return;
    auto* button = dynamic_cast<appkit::NSButton*>(&view);
    if (button == nullptr) throw std::runtime_error(setup.pathOf("title") + ": only buttons have titles");
    if (setup.has("attributedTitle")) {
        button->attributedTitle = styledTextFromJson(setup.raw("attributedTitle"), setup.pathOf("attributedTitle"));
    }
    // A button given only a styled title shows its text as its plain title too, as AppKit's do.
    button->title = setup.text("title").value_or(button->attributedTitle.string());
}

json layerState(const appkit::NSView& view) {
    if (!view.wantsLayer) return nullptr;
    return {{"cornerRadius", view.layer->cornerRadius}, {"masksToBounds", view.layer->masksToBounds}};
}

}  // namespace

std::unique_ptr<appkit::NSView> viewFromSetup(const json& setup, const std::string& path,
                                              SimulatedApplication& application) {
    const WorldFields fields(setup, path, {"className", "superclass", "subviews", "title", "attributedTitle"});
    const auto className = fields.text("className");
    if (!className) throw std::runtime_error(fields.pathOf("className") + ": expected a text");
    const auto superclass = fields.text("superclass");
    auto view = makeView(application.viewClasses.chainOf(*className, superclass));
    setButtonTitles(*view, fields);
    if (fields.has("subviews")) {
        const auto& subviews = fields.raw("subviews");
        if (!subviews.is_array()) throw std::runtime_error(fields.pathOf("subviews") + ": expected a list of views");
        for (std::size_t index = 0; index < subviews.size(); ++index) {
            const auto subviewPath = fields.pathOf("subviews") + "[" + std::to_string(index) + "]";
            view->subviews.push_back(viewFromSetup(subviews[index], subviewPath, application));
        }
    }
    return view;
}

json viewState(const appkit::NSView& view, const SimulatedApplication& application) {
    json state = {
        {"className", view.classChain.front()},
        {"address", viewAddress(view)},
        {"wantsLayer", view.wantsLayer},
        {"layer", layerState(view)},
    };
    if (const auto* effect = dynamic_cast<const appkit::NSVisualEffectView*>(&view)) {
        state["visualEffectState"] = static_cast<std::int64_t>(effect->state);
    }
    if (const auto* button = dynamic_cast<const appkit::NSButton*>(&view)) {
        state["title"] = button->title;
        state["attributedTitle"] = styledTextToJson(button->attributedTitle, application.currentAppearance());
    }
    json subviews = json::array();
    for (const auto& subview : view.subviews) subviews.push_back(viewState(*subview, application));
    state["subviews"] = std::move(subviews);
    return state;
}

std::string viewAddress(const appkit::NSView& view) {
    return std::to_string(reinterpret_cast<std::uintptr_t>(&view));
}

}  // namespace platform::simulated::control
