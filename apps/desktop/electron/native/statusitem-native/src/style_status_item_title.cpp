#include <node_api_conventions/arguments.h>
#include <node_api_conventions/results.h>
#include <node_api_conventions/strings.h>
#include <platform/appkit_text.h>

#include <optional>
#include <string>

#include "color_from_hex.h"
#include "exports.h"
#include "find_status_item_button.h"
#include "visible_title.h"

namespace StatusItemNative {

namespace {

namespace appkit = platform::appkit;

// Room for a colour text and a few spaces around it: a longer text is cut to its first 14 bytes.
constexpr std::size_t colourBufferSize = 15;

std::optional<std::string> colourText(napi_env env, napi_callback_info info) {
    const auto arguments = NodeApi::readArguments<1>(env, info);
    if (!arguments || !arguments->has(0)) return std::nullopt;
    return NodeApi::readFixedString(env, arguments->values[0], colourBufferSize);
}

appkit::NSColor titleColour(const std::optional<std::string>& text) {
    const auto parsed = text ? ColorFromHex(*text) : std::nullopt;
    return parsed.value_or(appkit::labelColor());
}

}  // namespace

// The title keeps its text and every attribute but the font and the colour, which it takes over its whole
// length: medium weight with digits of one width, at the menu bar's size, so that a running clock does not
// shift the menu bar.
napi_value StyleStatusItemTitle(napi_env env, napi_callback_info info) {
    const auto colour = colourText(env, info);
    auto* button = FindStatusItemButton();
    if (button == nullptr) return NodeApi::booleanValue(env, false);
    auto title = appkit::buttonAttributedTitle(*button);
    if (VisibleTitle(*button, title).empty()) return NodeApi::booleanValue(env, true);
    if (title.length() == 0) title = appkit::NSAttributedString(appkit::buttonTitle(*button));
    const appkit::NSRange whole{0, title.length()};
    const auto menuBarSize = appkit::menuBarFontOfSize(0).pointSize;
    if (const auto font = appkit::monospacedDigitSystemFontOfSize(menuBarSize, appkit::NSFontWeightMedium)) {
        title.addFont(*font, whole);
    }
    title.addForegroundColor(titleColour(colour), whole);
    appkit::setButtonAttributedTitle(*button, std::move(title));
    return NodeApi::booleanValue(env, true);
}

}  // namespace StatusItemNative
