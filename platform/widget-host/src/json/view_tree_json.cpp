#include "json/view_tree_json.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <variant>

#include "text/valid_utf8.h"

namespace widget_host {

namespace {

namespace views = platform::views;
namespace appkit = platform::appkit;
using nlohmann::json;

constexpr std::array<const char*, 3> horizontalAlignments{"leading", "center", "trailing"};
constexpr std::array<const char*, 4> verticalAlignments{"top", "center", "bottom", "firstTextBaseline"};
constexpr std::array<const char*, 9> alignments{"topLeading", "top",           "topTrailing", "leading",       "center",
                                                "trailing",   "bottomLeading", "bottom",      "bottomTrailing"};
constexpr std::array<const char*, 9> weights{"ultraLight", "thin", "light", "regular", "medium",
                                             "semibold",   "bold", "heavy", "black"};
constexpr std::array<const char*, 4> levels{"primary", "secondary", "tertiary", "quaternary"};
constexpr std::array<const char*, 3> axes{"horizontal", "vertical", "both"};

template <std::size_t N, typename Enum>
const char* nameOf(const std::array<const char*, N>& names, Enum value) {
    return names.at(static_cast<std::size_t>(value));
}

// Whole numbers are written as integers: 6, not 6.0.
json number(double value) {
    if (std::isinf(value)) return value > 0 ? "infinity" : "-infinity";
    if (std::isnan(value)) return nullptr;
    if (value == std::trunc(value) && std::fabs(value) < 1e15) return static_cast<long long>(value);
    return value;
}

json componentsJson(const appkit::NSColorComponents& colour) {
    return {{"red", number(colour.red)},
            {"green", number(colour.green)},
            {"blue", number(colour.blue)},
            {"alpha", number(colour.alpha)}};
}

json colourJson(const appkit::NSColor& colour) {
    const auto light = appkit::NSAppearance::appearanceNamed(appkit::NSAppearanceNameAqua);
    const auto dark = appkit::NSAppearance::appearanceNamed(appkit::NSAppearanceNameDarkAqua);
    json written{{"light", componentsJson(colour.resolvedComponents(*light))},
                 {"dark", componentsJson(colour.resolvedComponents(*dark))}};
    if (!colour.colorName().empty()) written["name"] = validUtf8(colour.colorName());
    return written;
}

json styleJson(const views::ForegroundStyle& style) {
    if (const auto* level = std::get_if<views::HierarchicalLevel>(&style)) return nameOf(levels, *level);
    return colourJson(std::get<appkit::NSColor>(style));
}

json optionalNumber(const std::optional<double>& value) {
    return value ? number(*value) : json(nullptr);
}

void addModifiers(json& node, const views::Modifiers& modifiers) {
    if (modifiers.font) {
        node["font"] = {{"size", number(modifiers.font->size)}, {"weight", nameOf(weights, modifiers.font->weight)}};
    }
    if (modifiers.monospacedDigit) node["monospacedDigit"] = true;
    if (modifiers.foregroundStyle) node["foreground"] = styleJson(*modifiers.foregroundStyle);
    if (modifiers.lineLimit)
        node["lineLimit"] = modifiers.lineLimit->lines ? json(*modifiers.lineLimit->lines) : json(nullptr);
    if (modifiers.fixedSize.horizontal || modifiers.fixedSize.vertical) {
        node["fixedSize"] = {{"horizontal", modifiers.fixedSize.horizontal},
                             {"vertical", modifiers.fixedSize.vertical}};
    }
    if (modifiers.layoutPriority != 0) node["layoutPriority"] = number(modifiers.layoutPriority);
    if (modifiers.frame) {
        node["frame"] = {{"maxWidth", optionalNumber(modifiers.frame->maxWidth)},
                         {"maxHeight", optionalNumber(modifiers.frame->maxHeight)},
                         {"alignment", nameOf(alignments, modifiers.frame->alignment)}};
    }
    if (modifiers.containerBackground) {
        node["containerBackground"] = {{"style", "fill"},
                                       {"level", nameOf(levels, modifiers.containerBackground->style.level)},
                                       {"placement", "widget"}};
    }
    if (modifiers.widgetURL) node["widgetURL"] = validUtf8(modifiers.widgetURL->absoluteString());
}

json nodeJson(const views::VStackNode& stack) {
    return {{"type", "VStack"},
            {"alignment", nameOf(horizontalAlignments, stack.alignment)},
            {"spacing", optionalNumber(stack.spacing)}};
}

json nodeJson(const views::HStackNode& stack) {
    return {{"type", "HStack"},
            {"alignment", nameOf(verticalAlignments, stack.alignment)},
            {"spacing", optionalNumber(stack.spacing)}};
}

json nodeJson(const views::TextNode& text) {
    json node{{"type", "Text"}, {"text", validUtf8(text.string())}};
    if (text.runs.size() > 1 || (text.runs.size() == 1 && text.runs.front().foregroundStyle)) {
        json runs = json::array();
        for (const auto& run : text.runs) {
            json written{{"text", validUtf8(run.string)}};
            if (run.foregroundStyle) written["foreground"] = styleJson(*run.foregroundStyle);
            runs.push_back(std::move(written));
        }
        node["runs"] = std::move(runs);
    }
    return node;
}

json nodeJson(const views::SpacerNode& spacer) {
    return {{"type", "Spacer"}, {"minLength", optionalNumber(spacer.minLength)}};
}

json nodeJson(const views::LinkNode& link) {
    return {{"type", "Link"}, {"url", validUtf8(link.destination.absoluteString())}};
}

json nodeJson(const views::ViewThatFitsNode& choice) {
    return {{"type", "ViewThatFits"}, {"axes", nameOf(axes, choice.axes)}};
}

json viewJson(const views::View& view, int depth) {
    json node = std::visit([](const auto& content) { return nodeJson(content); }, view.content());
    addModifiers(node, view.modifiers());
    std::visit(
        [&](const auto& content) {
            if constexpr (requires { content.children; }) {
                if (depth >= maximumJsonDepth) {
                    node["truncated"] = true;
                    return;
                }
                json children = json::array();
                for (const auto& child : content.children) children.push_back(viewJson(child, depth + 1));
                node["children"] = std::move(children);
            }
        },
        view.content());
    return node;
}

}  // namespace

json viewTreeJson(const views::View& root) {
    return viewJson(root, 0);
}

}  // namespace widget_host
