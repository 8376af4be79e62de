#pragma once

// Who is on the other end of a call, read from the texts the call applications' windows show.

#include <platform/accessibility.h>

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

namespace CallerReader {

struct Result {
    std::optional<std::string> phone;  // as shown, only while a call screen shows
    std::optional<std::string> name;   // as shown, only while a call screen shows
    bool inCallUi = false;
    nlohmann::json lastCall;         // {"label", "phone", "kind"} of the first visible call-list row, or null
    std::vector<std::string> texts;  // gathered, at most 40

    // The payload of "caller" events; the gathered texts only when `withTexts`.
    nlohmann::json json(bool withTexts) const;
};

// Whether this process may read other applications' windows.
bool isTrusted();

// Reads the call windows now; nothing when this process is not trusted for accessibility.
std::optional<Result> read();

// Decides from gathered texts alone (every step of read() after the walk).
Result decide(std::vector<std::string> texts);

// Appends the element's texts and then its children's, depth first, to `texts` (each text once), within
// 13 levels below the window and `budget` elements.
void collect(const platform::accessibility::AXUIElementRef& element, int depth, std::vector<std::string>& texts,
             int& budget);

}  // namespace CallerReader
