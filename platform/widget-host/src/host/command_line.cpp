#include "host/command_line.h"

#include <algorithm>
#include <array>
#include <utility>

#include "host/iso8601.h"

namespace widget_host {

namespace {

using platform::widgetkit::WidgetFamily;

constexpr std::array<std::pair<std::string_view, Command>, 5> commands{{{"timeline", Command::timeline},
                                                                        {"snapshot", Command::snapshot},
                                                                        {"placeholder", Command::placeholder},
                                                                        {"render", Command::render},
                                                                        {"serve", Command::serve}}};
constexpr std::array<std::pair<std::string_view, WidgetFamily>, 3> families{{{"small", WidgetFamily::systemSmall},
                                                                             {"medium", WidgetFamily::systemMedium},
                                                                             {"large", WidgetFamily::systemLarge}}};
constexpr std::array<std::pair<std::string_view, Appearance>, 2> appearances{
    {{"light", Appearance::light}, {"dark", Appearance::dark}}};

constexpr std::array<std::string_view, 6> optionNames{"--appex",      "--family", "--now",
                                                      "--appearance", "--out",    "--out-dir"};

template <typename T, std::size_t N>
std::optional<T> lookUp(const std::array<std::pair<std::string_view, T>, N>& table, std::string_view name) {
    for (const auto& [entryName, value] : table) {
        if (entryName == name) return value;
    }
    return std::nullopt;
}

// Sets the option `name` from `value`; false, with `error` set, when the value is not one it takes.
bool setOption(HostOptions& options, std::string_view name, std::string_view value, std::string* error) {
    if (name == "--appex" && !value.empty()) {
        options.appex = value;
    } else if (name == "--family" && lookUp(families, value)) {
        options.family = lookUp(families, value);
    } else if (name == "--now" && parseISO8601(value)) {
        options.now = parseISO8601(value);
    } else if (name == "--appearance" && lookUp(appearances, value)) {
        options.appearance = *lookUp(appearances, value);
    } else if (name == "--out" && options.command == Command::render && !value.empty()) {
        options.out = value;
    } else if (name == "--out-dir" && options.command == Command::serve && !value.empty()) {
        options.outDir = value;
    } else {
        const bool known = std::find(optionNames.begin(), optionNames.end(), name) != optionNames.end();
        *error = "widget-host: " + (known ? std::string(name) + " does not take \"" + std::string(value) + "\" here"
                                          : "unknown option " + std::string(name));
        return false;
    }
    return true;
}

bool complete(const HostOptions& options, std::string* error) {
    if (options.command == Command::render && options.out.empty()) {
        *error = "widget-host: render needs --out FILE.png";
        return false;
    }
    if (options.command == Command::serve && options.outDir.empty()) {
        *error = "widget-host: serve needs --out-dir DIR";
        return false;
    }
    return true;
}

}  // namespace

std::optional<HostOptions> parseCommandLine(std::span<const char* const> arguments, std::string defaultAppex,
                                            std::string* error) {
    const auto command = arguments.empty() ? std::nullopt : lookUp(commands, arguments[0]);
    if (!command) {
        *error =
            arguments.empty() ? "widget-host: no command" : "widget-host: unknown command " + std::string(arguments[0]);
        return std::nullopt;
    }
    HostOptions options{.command = *command, .appex = std::move(defaultAppex)};
    for (std::size_t i = 1; i < arguments.size(); i += 2) {
        const std::string_view name = arguments[i];
        if (i + 1 == arguments.size()) {
            *error = "widget-host: " + std::string(name) + " needs a value";
            return std::nullopt;
        }
        if (!setOption(options, name, arguments[i + 1], error)) return std::nullopt;
    }
    if (!complete(options, error)) return std::nullopt;
    return options;
}

std::string_view familyName(WidgetFamily family) {
    for (const auto& [name, value] : families) {
        if (value == family) return name;
    }
    return "small";
}

}  // namespace widget_host
