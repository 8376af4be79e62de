#include "host/one_shot.h"

#include <platform/foundation.h>

#include <iostream>

#include "host/picture_file.h"
#include "host/timeline_document.h"

namespace widget_host {

namespace {

using platform::widgetkit::WidgetFamily;

WidgetFamily chosenFamily(const HostOptions& options) {
    return options.family.value_or(WidgetFamily::systemSmall);
}

}  // namespace

int printAnswer(const HostedWidget& hosted, const HostOptions& options, Request request) {
    std::string error;
    const auto timeline = ask(*hosted.widget, request, chosenFamily(options), &error);
    if (!timeline) {
        std::cerr << error << '\n';
        return 1;
    }
    std::cout << timelineDocument(*timeline).dump(2) << '\n';
    return 0;
}

int render(const HostedWidget& hosted, const HostOptions& options) {
    std::string error;
    const auto timeline = ask(*hosted.widget, Request::timeline, chosenFamily(options), &error);
    const auto now = platform::foundation::currentDate();
    if (!timeline || !writePicture(entryShownAt(*timeline, now).view, chosenFamily(options), options.appearance,
                                   options.out, &error)) {
        std::cerr << error << '\n';
        return 1;
    }
    return 0;
}

}  // namespace widget_host
