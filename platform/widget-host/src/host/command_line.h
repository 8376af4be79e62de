#pragma once

// The host's command line:
//   widget-host timeline|snapshot|placeholder [--appex PATH] [--family small|medium|large] [--now ISO8601]
//                                             [--appearance light|dark]
//   widget-host render [same options] --out FILE.png
//   widget-host serve  [same options] --out-dir DIR

#include <platform/widgetkit.h>

#include <chrono>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace widget_host {

enum class Command { timeline, snapshot, placeholder, render, serve };

enum class Appearance { light, dark };

struct HostOptions {
    Command command = Command::timeline;
    std::string appex;  // the extension bundle's folder
    // Nothing: the small family, except that `serve` draws every family the widget supports.
    std::optional<platform::widgetkit::WidgetFamily> family;
    std::optional<std::chrono::system_clock::time_point> now;  // nothing: the clock
    Appearance appearance = Appearance::light;
    std::string out;     // render: the picture's file
    std::string outDir;  // serve: where the pictures go
};

inline constexpr std::string_view usage =
    "usage: widget-host timeline|snapshot|placeholder [--appex PATH] [--family small|medium|large]\n"
    "                   [--now ISO8601] [--appearance light|dark]\n"
    "       widget-host render [same options] --out FILE.png\n"
    "       widget-host serve [same options] --out-dir DIR\n";

// The options of `arguments` (the program's name left out), `defaultAppex` standing for a missing --appex;
// nothing, with `error` set to a line for people, for a command line that is not one of the above.
std::optional<HostOptions> parseCommandLine(std::span<const char* const> arguments, std::string defaultAppex,
                                            std::string* error);

// "small", "medium", "large": the names the command line and the pictures' files use.
std::string_view familyName(platform::widgetkit::WidgetFamily family);

}  // namespace widget_host
