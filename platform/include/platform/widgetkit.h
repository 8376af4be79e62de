#pragma once

// Widgets: the timeline provider that a widget extension implements and the system's widget host calls,
// and, for a host, the loading of an extension bundle into its process.

#include <chrono>
#include <concepts>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace platform::widgetkit {

enum class WidgetFamily { systemSmall, systemMedium, systemLarge };

// Where the host will draw the entries. A provider may ignore it.
struct TimelineProviderContext {
    WidgetFamily family = WidgetFamily::systemSmall;
    double displayWidth = 0;  // points
    double displayHeight = 0;
};

// When the host asks for the next timeline: once the last entry's date has passed.
enum class TimelineReloadPolicy { atEnd };

// What a widget puts in an entry is its own; the host only needs the date from which the entry is shown.
template <typename T>
concept TimelineEntry = requires(const T& entry) {
    { entry.date } -> std::convertible_to<std::chrono::system_clock::time_point>;
};

template <TimelineEntry Entry>
struct Timeline {
    std::vector<Entry> entries;  // in the order of their dates
    TimelineReloadPolicy policy = TimelineReloadPolicy::atEnd;
};

// Implemented by the widget. The host may call the requests on any thread, several at once; each hands its
// answer to its completion exactly once, on any thread.
template <TimelineEntry Entry>
class TimelineProvider {
public:
    virtual ~TimelineProvider() = default;

    // An entry to draw while nothing is known yet: fast, and reading nothing.
    virtual Entry placeholder(const TimelineProviderContext& context) const = 0;

    // One entry for the present moment.
    virtual void getSnapshot(const TimelineProviderContext& context,
                             const std::function<void(Entry)>& completion) const = 0;

    // The entries to draw from now on, and when to ask again.
    virtual void getTimeline(const TimelineProviderContext& context,
                             const std::function<void(Timeline<Entry>)>& completion) const = 0;
};

// A widget extension loaded into this process. Its code stays loaded until the process ends.
class LoadedExtension {
public:
    const std::string& bundlePath() const { return bundlePath_; }

    // The address of a symbol that the extension's executable exports, or null.
    void* symbol(const char* name) const;

private:
    friend std::optional<LoadedExtension> loadExtensionBundle(const std::string& bundlePath, std::string* error);
    LoadedExtension(std::string bundlePath, void* handle) : bundlePath_(std::move(bundlePath)), handle_(handle) {}

    std::string bundlePath_;
    void* handle_;
};

// Host side: loads the extension bundle at `bundlePath` (a folder such as "pending-widget.appex"), whose
// Contents/Info.plist names its executable, a file in Contents/MacOS, under "CFBundleExecutable". From then
// on that bundle is this process's main bundle (foundation.h), as the system's widget host runs each
// extension as its own main bundle. Nothing, with `error` set to a description for people, when the
// Info.plist cannot be read, names no executable file name, or the executable cannot be loaded; the main
// bundle then stays what it was. Can be called on any thread.
std::optional<LoadedExtension> loadExtensionBundle(const std::string& bundlePath, std::string* error);

}  // namespace platform::widgetkit
