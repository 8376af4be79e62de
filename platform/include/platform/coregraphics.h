#pragma once

// CoreGraphics' window list: the windows the window server shows, of every application.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::coregraphics {

using CGWindowID = std::uint32_t;
inline constexpr CGWindowID kCGNullWindowID = 0;

// `CGWindowListOption` bits.
inline constexpr std::uint32_t kCGWindowListOptionAll = 0;
inline constexpr std::uint32_t kCGWindowListOptionOnScreenOnly = 1U << 0;
inline constexpr std::uint32_t kCGWindowListOptionOnScreenAboveWindow = 1U << 1;
inline constexpr std::uint32_t kCGWindowListOptionOnScreenBelowWindow = 1U << 2;
inline constexpr std::uint32_t kCGWindowListOptionIncludingWindow = 1U << 3;
inline constexpr std::uint32_t kCGWindowListExcludeDesktopElements = 1U << 4;

// Keys of a window's description that hold numbers.
inline constexpr std::string_view kCGWindowLayer = "kCGWindowLayer";  // 0: the normal window level
inline constexpr std::string_view kCGWindowAlpha = "kCGWindowAlpha";  // 0 (invisible) to 1 (opaque)
inline constexpr std::string_view kCGWindowOwnerPID = "kCGWindowOwnerPID";

// One window's description: the numbers under its keys. A key may be missing.
struct CGWindowDescription {
    std::map<std::string, double, std::less<>> numbers;

    std::optional<double> number(std::string_view key) const {
        const auto found = numbers.find(key);
        return found == numbers.end() ? std::nullopt : std::optional<double>(found->second);
    }
};

// Window descriptions as the window server hands them out: a list that is shared and never changes, as the
// system's CFArray, so that holding or passing it on copies nothing.
using CGWindowList = std::shared_ptr<const std::vector<CGWindowDescription>>;

// The descriptions of the windows the options select, front to back, relative to `relativeToWindow`
// (`CGWindowListCopyWindowInfo`); null when the window server cannot give the list. Can be called on any
// thread.
CGWindowList CGWindowListCopyWindowInfo(std::uint32_t options, CGWindowID relativeToWindow);

}  // namespace platform::coregraphics
