#pragma once

// Pictures of a widget written to files.

#include <platform/views.h>
#include <platform/widgetkit.h>

#include <optional>
#include <string>

#include "host/command_line.h"

namespace widget_host {

// The PNG of `view` drawn as `family` in `appearance`; nothing, with `error` set to a line for people, when it
// cannot be drawn.
std::optional<std::string> pictureOf(const platform::views::View& view, platform::widgetkit::WidgetFamily family,
                                     Appearance appearance, std::string* error);

// Writes the PNG to `path` whole: into a file beside it that then takes its name, so that a reader never
// sees half a picture. False, with `error` set to a line for people, when it cannot be written.
bool savePicture(const std::string& png, const std::string& path, std::string* error);

// Both: draws `view` and writes its picture to `path`.
bool writePicture(const platform::views::View& view, platform::widgetkit::WidgetFamily family, Appearance appearance,
                  const std::string& path, std::string* error);

}  // namespace widget_host
