// Only the active application may tap the user's trackpad, and only from the main thread, which is where
// AppKit expects to be asked.

#include "perform.h"

#include <node_api_conventions/arguments.h>
#include <node_api_conventions/results.h>
#include <node_api_conventions/strings.h>
#include <platform/appkit_haptics.h>
#include <platform/appkit_windows.h>
#include <platform/foundation.h>

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>
#include <utility>

namespace HapticFeedback {
namespace {

using platform::appkit::NSHapticFeedbackPattern;

// The name is read into this many bytes, so a text of 23 bytes or more is known to be too long for any
// pattern name without being read whole.
constexpr std::size_t kNameBufferSize = 24;

// The names the shell uses, in the order they are compared.
constexpr std::array<std::pair<std::string_view, NSHapticFeedbackPattern>, 3> kPatterns{{
    {"alignment", NSHapticFeedbackPattern::alignment},
    {"levelChange", NSHapticFeedbackPattern::levelChange},
    {"generic", NSHapticFeedbackPattern::generic},
}};

std::optional<NSHapticFeedbackPattern> patternNamed(std::string_view name) {
    for (const auto& [patternName, pattern] : kPatterns) {
        if (patternName == name) return pattern;
    }
    return std::nullopt;
}

// Whether the system took the request; it raises when it refuses one.
bool play(NSHapticFeedbackPattern pattern) {
    try {
        platform::appkit::performHapticFeedback(pattern, platform::appkit::NSHapticFeedbackPerformanceTime::now);
        return true;
    } catch (const platform::foundation::NSException&) {
        return false;
    }
}

bool perform(napi_env env, napi_callback_info info) {
    const auto arguments = NodeApi::readArguments<1>(env, info);
    if (!arguments || arguments->passed != 1) return false;
    const auto name = NodeApi::readFixedString(env, arguments->values[0], kNameBufferSize);
    if (!name || name->size() >= kNameBufferSize - 1) return false;
    if (!platform::foundation::isMainThread() || !platform::appkit::applicationIsActive()) return false;
    const auto pattern = patternNamed(*name);
    return pattern && play(*pattern);
}

}  // namespace

napi_value Perform(napi_env env, napi_callback_info info) {
    return NodeApi::booleanValue(env, perform(env, info));
}

}  // namespace HapticFeedback
