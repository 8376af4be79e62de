#pragma once

// The text rules of the caller reader: Unicode lower-casing, canonical equivalence, user-perceived
// lengths, the two regular expressions and the phone-number rule.

#include <optional>
#include <string>
#include <string_view>

namespace CallerTexts {

// Full Unicode lower-casing, then trimmed of white space, in NFC: the form every comparison uses.
std::string comparable(std::string_view text);

// The text in NFC.
std::string normalized(std::string_view text);

// Trimmed of Unicode space separators and tabs only (not line breaks).
std::string trimSpacesAndTabs(std::string_view text);

// A row of the recent-calls list ("Ana, Entrante"): its label and its kind as written.
struct ListRow {
    std::string label;
    std::string kind;
};
std::optional<ListRow> listRow(std::string_view text);

// The running call timer: "0:42", "12:05", "1:02:33".
bool isTimer(std::string_view text);

// The text trimmed when it reads as a phone number: 9 to 15 numeric characters, which with "+", " ", "-",
// "(", ")" and "." make at least 80 % of it.
std::optional<std::string> extractPhone(std::string_view text);

}  // namespace CallerTexts
