#pragma once

// WidgetKit as an application uses it: telling the system that what its widgets show has changed.

namespace platform::widgetkit {

// Asks the system to reload the timelines of every widget of this application
// (`WidgetCenter.shared.reloadAllTimelines()`), so that each widget's provider is soon asked for a new
// timeline. It only posts the request and returns at once, never waiting for the system; nothing comes
// back, so a request the system does not take is lost. Can be called on any thread.
void reloadAllTimelines();

}  // namespace platform::widgetkit
