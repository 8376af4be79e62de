// The host's side of a configured widget: the requests the configuration bound to its provider.

#include <platform/views.h>

namespace platform::views {

WidgetEntryView Widget::placeholder(const widgetkit::TimelineProviderContext& context) const {
    return requests_.placeholder(context);
}

void Widget::getSnapshot(const widgetkit::TimelineProviderContext& context,
                         const std::function<void(WidgetEntryView)>& completion) const {
    requests_.snapshot(context, completion);
}

void Widget::getTimeline(const widgetkit::TimelineProviderContext& context,
                         const std::function<void(WidgetTimeline)>& completion) const {
    requests_.timeline(context, completion);
}

}  // namespace platform::views
