#include "host/timeline_document.h"

#include "host/iso8601.h"
#include "json/view_tree_json.h"
#include "text/valid_utf8.h"

namespace widget_host {

nlohmann::json timelineDocument(const platform::views::WidgetTimeline& timeline) {
    nlohmann::json entries = nlohmann::json::array();
    for (const auto& entry : timeline.entries) {
        const auto& description = entry.debugDescription;
        entries.push_back(
            {{"date", formatISO8601(entry.date)},
             {"situation", description.empty() ? nlohmann::json(nullptr) : nlohmann::json(validUtf8(description))},
             {"view", viewTreeJson(entry.view)}});
    }
    return {{"policy", "atEnd"}, {"entries", std::move(entries)}};
}

}  // namespace widget_host
