#pragma once

// A timeline as the host prints it:
// {"policy": "atEnd", "entries": [{"date": ISO8601, "situation": TEXT, "view": TREE}]}, where "situation"
// is the entry's own description (null when the widget gives none) and TREE is the view tree of
// view_tree_json.h.

#include <nlohmann/json.hpp>

#include <platform/views.h>

namespace widget_host {

nlohmann::json timelineDocument(const platform::views::WidgetTimeline& timeline);

}  // namespace widget_host
