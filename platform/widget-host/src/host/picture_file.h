#pragma once

// Pictures of a widget written to files.

#include <platform/views.h>
#include <platform/widgetkit.h>

#include <string>

#include "host/command_line.h"

namespace widget_host {

// Draws `view` as `family` in `appearance` and writes the PNG to `path` whole: into a file beside it that
// then takes its name, so that a reader never sees half a picture. False, with `error` set to a line for
// people, when the picture cannot be drawn or written.
bool writePicture(const platform::views::View& view, platform::widgetkit::WidgetFamily family, Appearance appearance,
                  const std::string& path, std::string* error);

}  // namespace widget_host
