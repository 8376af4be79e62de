#pragma once

// The widget an extension bundle offers, loaded into the host.

#include <platform/views.h>
#include <platform/widgetkit.h>

#include <optional>
#include <string>

namespace widget_host {

struct HostedWidget {
    platform::widgetkit::LoadedExtension extension;
    const platform::views::Widget* widget;  // the bundle's first; it lives as long as the process
};

// Loads the extension bundle at `appex` (which becomes the process's main bundle) and takes the first
// widget its entry point offers; nothing, with `error` set to a line for people, when there is no such
// bundle, it cannot be loaded, it exports no entry point or it offers no widget.
std::optional<HostedWidget> loadWidget(const std::string& appex, std::string* error);

}  // namespace widget_host
