#include "host/hosted_widget.h"

#include <platform/widget_extension.h>

#include <filesystem>
#include <system_error>

namespace widget_host {

std::optional<HostedWidget> loadWidget(const std::string& appex, std::string* error) {
    std::error_code failure;
    if (!std::filesystem::is_directory(appex, failure)) {
        *error = "widget-host: no widget extension bundle at " + appex;
        return std::nullopt;
    }
    auto extension = platform::widgetkit::loadExtensionBundle(appex, error);
    if (!extension) {
        *error = "widget-host: cannot load " + appex + ": " + *error;
        return std::nullopt;
    }
    using EntryPoint = decltype(&orvelaWidgetExtensionMain);
    const auto main = reinterpret_cast<EntryPoint>(extension->symbol(platform::widgetkit::widgetExtensionMainSymbol));
    if (main == nullptr) {
        *error = "widget-host: " + appex + " exports no " + platform::widgetkit::widgetExtensionMainSymbol;
        return std::nullopt;
    }
    const platform::views::WidgetBundle* bundle = main();
    if (bundle == nullptr || bundle->widgets.empty()) {
        *error = "widget-host: " + appex + " offers no widget";
        return std::nullopt;
    }
    return HostedWidget{std::move(*extension), &bundle->widgets.front()};
}

}  // namespace widget_host
