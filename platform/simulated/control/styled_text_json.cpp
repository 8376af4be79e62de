#include "control/styled_text_json.h"

#include <stdexcept>

#include "world/world_fields.h"

namespace platform::simulated::control {

namespace {

using nlohmann::json;

appkit::NSFont fontFromJson(const json& font, const std::string& path) {
    const WorldFields fields(font, path, {"name", "size"});
    const auto name = fields.text("name");
    if (!name) throw std::runtime_error(fields.pathOf("name") + ": expected a text");
    return {*name, fields.requiredNumber("size")};
}

appkit::NSColor colorFromJson(const json& color, const std::string& path) {
    if (!color.is_array() || color.size() != 4) throw std::runtime_error(path + ": expected [red, green, blue, alpha]");
    for (const auto& component : color) {
        if (!component.is_number()) throw std::runtime_error(path + ": expected [red, green, blue, alpha]");
    }
    return appkit::NSColor::colorWithSRGBRed(color[0].get<double>(), color[1].get<double>(), color[2].get<double>(),
                                             color[3].get<double>());
}

appkit::NSTextAttributes attributesFromJson(const WorldFields& run) {
    appkit::NSTextAttributes attributes;
    if (run.has("font")) attributes.font = fontFromJson(run.raw("font"), run.pathOf("font"));
    if (run.has("color")) attributes.foregroundColor = colorFromJson(run.raw("color"), run.pathOf("color"));
    if (run.has("other")) {
        const auto& other = run.raw("other");
        if (!other.is_object()) throw std::runtime_error(run.pathOf("other") + ": expected an object");
        for (const auto& [name, value] : other.items()) {
            if (!value.is_string()) throw std::runtime_error(run.pathOf("other") + "." + name + ": expected a text");
            attributes.other.emplace(name, value.get<std::string>());
        }
    }
    return attributes;
}

json colorToJson(const appkit::NSColor& color, const appkit::NSAppearance& appearance) {
    const auto components = color.resolvedComponents(appearance);
    return json::array({components.red, components.green, components.blue, components.alpha});
}

}  // namespace

appkit::NSAttributedString styledTextFromJson(const json& runs, const std::string& path) {
    if (!runs.is_array()) throw std::runtime_error(path + ": expected a list of runs");
    appkit::NSAttributedString text;
    for (std::size_t index = 0; index < runs.size(); ++index) {
        const WorldFields run(runs[index], path + "[" + std::to_string(index) + "]",
                              {"text", "font", "color", "other"});
        const auto string = run.text("text");
        if (!string) throw std::runtime_error(run.pathOf("text") + ": expected a text");
        text.append(*string, attributesFromJson(run));
    }
    return text;
}

json styledTextToJson(const appkit::NSAttributedString& text, const appkit::NSAppearance& appearance) {
    json runs = json::array();
    for (const auto& run : text.runs()) {
        const auto& attributes = run.attributes;
        runs.push_back({
            {"text", run.text},
            {"font", attributes.font ? json{{"name", attributes.font->fontName}, {"size", attributes.font->pointSize}}
                                     : json(nullptr)},
            {"color",
             attributes.foregroundColor ? colorToJson(*attributes.foregroundColor, appearance) : json(nullptr)},
            {"other", attributes.other},
        });
    }
    return runs;
}

}  // namespace platform::simulated::control
