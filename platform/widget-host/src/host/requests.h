#pragma once

// The host's requests to a widget, answered as a timeline of views.

#include <platform/views.h>
#include <platform/widgetkit.h>

#include <optional>
#include <string>

namespace widget_host {

enum class Request { placeholder, snapshot, timeline };

// The widget's answer to `request` for `family`: the placeholder and the snapshot as a timeline of their
// one entry. The widget may answer on any thread; nothing, with `error` set, when it has not answered
// within a minute or has answered with no entry.
std::optional<platform::views::WidgetTimeline> ask(const platform::views::Widget& widget, Request request,
                                                   platform::widgetkit::WidgetFamily family, std::string* error);

// The entry shown at `now`: the last one dated at or before it, or the first when all lie ahead.
const platform::views::WidgetEntryView& entryShownAt(const platform::views::WidgetTimeline& timeline,
                                                     std::chrono::system_clock::time_point now);

}  // namespace widget_host
