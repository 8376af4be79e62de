#pragma once

// A view tree like the pending-items widget's for a family: a headline with a coloured part, rows with a
// second line and a time label, and the count of what did not fit.

#include <platform/views.h>
#include <platform/widgetkit.h>

namespace widget_host::testing {

platform::appkit::NSColor accent();
platform::views::View sampleWidget(platform::widgetkit::WidgetFamily family);

}  // namespace widget_host::testing
