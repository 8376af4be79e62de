#pragma once

// Who is on the other end of a call, read from the texts the call applications' windows show.

#include <platform/accessibility.h>

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <unordered_set>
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

// Texts in the order they were found, each once: a text canonically equivalent to one already kept (the
// same in NFC) is not kept again. Each text is normalised once, and looking for an equivalent takes the
// same time however many are kept.
class Gathering {
public:
    // Keeps the text unless an equivalent one is kept already; true when it was kept.
    bool add(std::string text);

    const std::vector<std::string>& texts() const { return texts_; }
    std::vector<std::string> take() && { return std::move(texts_); }

private:
    std::vector<std::string> texts_;
    std::unordered_set<std::string> forms_;  // the NFC form of every kept text
};

// Adds the element's texts and then its children's, depth first, to `gathering`, within 13 levels below
// the window and `budget` elements.
void collect(const platform::accessibility::AXUIElementRef& element, int depth, Gathering& gathering, int& budget);

// Every text of the call windows, each once, in the order the walk finds them (every step of read() before
// decide(), without the trust check).
std::vector<std::string> gather();

}  // namespace CallerReader
