// The executable of a widget extension whose timeline takes half a minute to come, as a widget stuck on a
// slow disk would: what a host does meanwhile does not wait for it.

#include <platform/views.h>
#include <platform/widget_extension.h>
#include <platform/widgetkit.h>

#include <chrono>
#include <thread>

namespace {

using namespace std::chrono_literals;
using platform::widgetkit::Timeline;
using platform::widgetkit::TimelineProviderContext;

struct Entry {
    std::chrono::system_clock::time_point date;
};

class SlowProvider final : public platform::widgetkit::TimelineProvider<Entry> {
public:
    Entry placeholder(const TimelineProviderContext&) const override { return {std::chrono::system_clock::now()}; }

    void getSnapshot(const TimelineProviderContext&, const std::function<void(Entry)>& completion) const override {
        completion({std::chrono::system_clock::now()});
    }

    void getTimeline(const TimelineProviderContext&,
                     const std::function<void(Timeline<Entry>)>& completion) const override {
        std::this_thread::sleep_for(30s);
        completion({.entries = {{std::chrono::system_clock::now()}}});
    }
};

}  // namespace

const platform::views::WidgetBundle* orvelaWidgetExtensionMain() {
    using namespace platform::views;
    static const WidgetBundle bundle{{Widget(StaticConfiguration<Entry>{
        .kind = "slow",
        .provider = std::make_shared<const SlowProvider>(),
        .content = [](const Entry&, const EnvironmentValues&) { return Text("slow"); },
        .configurationDisplayName = "Slow",
        .description = "A timeline that takes half a minute.",
        .supportedFamilies = {platform::widgetkit::WidgetFamily::systemSmall},
    })}};
    return &bundle;
}
