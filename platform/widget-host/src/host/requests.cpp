#include "host/requests.h"

#include <chrono>
#include <future>
#include <memory>

#include "drawing/family_geometry.h"

namespace widget_host {

namespace {

using namespace std::chrono_literals;
namespace views = platform::views;

// Generous: a widget reads one small file per entry.
constexpr auto answerTime = 60s;

platform::widgetkit::TimelineProviderContext contextFor(platform::widgetkit::WidgetFamily family) {
    const Size size = familySize(family);
    return {family, size.width, size.height};
}

void send(const views::Widget& widget, Request request, const platform::widgetkit::TimelineProviderContext& context,
          const std::shared_ptr<std::promise<views::WidgetTimeline>>& answer) {
    switch (request) {
        case Request::placeholder:
            answer->set_value({{widget.placeholder(context)}});
            return;
        case Request::snapshot:
            widget.getSnapshot(context,
                               [answer](views::WidgetEntryView entry) { answer->set_value({{std::move(entry)}}); });
            return;
        case Request::timeline:
            widget.getTimeline(context,
                               [answer](views::WidgetTimeline timeline) { answer->set_value(std::move(timeline)); });
            return;
    }
}

}  // namespace

std::optional<views::WidgetTimeline> ask(const views::Widget& widget, Request request,
                                         platform::widgetkit::WidgetFamily family, std::string* error) {
    // Shared with the completion, which may run after this function has given up waiting.
    auto answer = std::make_shared<std::promise<views::WidgetTimeline>>();
    auto future = answer->get_future();
    send(widget, request, contextFor(family), answer);
    if (future.wait_for(answerTime) != std::future_status::ready) {
        *error = "widget-host: the widget did not answer within a minute";
        return std::nullopt;
    }
    auto timeline = future.get();
    if (timeline.entries.empty()) {
        *error = "widget-host: the widget answered with no entry";
        return std::nullopt;
    }
    return timeline;
}

const views::WidgetEntryView& entryShownAt(const views::WidgetTimeline& timeline,
                                           std::chrono::system_clock::time_point now) {
    const views::WidgetEntryView* shown = &timeline.entries.front();
    for (const auto& entry : timeline.entries) {
        if (entry.date <= now) shown = &entry;
    }
    return *shown;
}

}  // namespace widget_host
