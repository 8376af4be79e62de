#include <node_api_conventions/results.h>
#include <platform/appkit_text.h>

#include <cstdio>
#include <string>

#include "exports.h"
#include "find_status_item_button.h"
#include "visible_title.h"

namespace StatusItemNative {

namespace {

namespace appkit = platform::appkit;

// "#rrggbb", each component scaled to 255 and truncated, not rounded: 254.99 is "fe".
std::string hexText(const appkit::NSColorComponents& colour) {
    char text[16] = {};
    std::snprintf(text, sizeof text, "#%02x%02x%02x", static_cast<int>(colour.red * 255),
                  static_cast<int>(colour.green * 255), static_cast<int>(colour.blue * 255));
    return text;
}

}  // namespace

// The colour and font are those at the title's first character; the empty text when it has none.
napi_value DebugStatusItemTitle(napi_env env, napi_callback_info /*info*/) {
    const auto* button = FindStatusItemButton();
    if (button == nullptr) return NodeApi::nullValue(env);
    const auto title = appkit::buttonAttributedTitle(*button);
    std::string colour;
    std::string font;
    if (title.length() > 0) {
        const auto attributes = title.attributesAtIndex(0);
        if (attributes.foregroundColor) {
            if (const auto components = appkit::colorInSRGB(*attributes.foregroundColor)) colour = hexText(*components);
        }
        if (attributes.font) font = attributes.font->fontName;
    }
    return NodeApi::objectValue(env, {
                                         {"text", NodeApi::stringValue(env, VisibleTitle(*button, title))},
                                         {"color", NodeApi::stringValue(env, colour)},
                                         {"font", NodeApi::stringValue(env, font)},
                                     });
}

}  // namespace StatusItemNative
