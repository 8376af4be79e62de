// Styled text held as runs of UTF-8, measured and cut in UTF-16 code units as AppKit counts them.

#include <platform/appkit_text.h>

#include <algorithm>

namespace platform::appkit {

namespace {

struct Character {
    std::size_t bytes;
    std::size_t units;  // UTF-16 code units
};

bool isContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// The character that starts at `text[at]`. A byte that begins no well-formed character counts as one unit
// on its own, as the replacement character a decoder puts in its place.
Character characterAt(std::string_view text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    const std::size_t bytes = lead < 0x80           ? 1
                              : (lead >> 5) == 0x6  ? 2
                              : (lead >> 4) == 0xE  ? 3
                              : (lead >> 3) == 0x1E ? 4
                                                    : 0;
    if (bytes == 0 || at + bytes > text.size()) return {1, 1};
    for (std::size_t next = at + 1; next < at + bytes; ++next) {
        if (!isContinuation(static_cast<unsigned char>(text[next]))) return {1, 1};
    }
    return {bytes, bytes == 4 ? 2U : 1U};
}

std::size_t utf16Length(std::string_view text) {
    std::size_t units = 0;
    for (std::size_t at = 0; at < text.size();) {
        const auto character = characterAt(text, at);
        at += character.bytes;
        units += character.units;
    }
    return units;
}

// The byte offset of a UTF-16 offset. One that falls between the two halves of a surrogate pair is moved
// past the pair: UTF-8 cannot hold half a character.
std::size_t byteOffset(std::string_view text, std::size_t units) {
    std::size_t at = 0;
    for (std::size_t counted = 0; at < text.size() && counted < units;) {
        const auto character = characterAt(text, at);
        at += character.bytes;
        counted += character.units;
    }
    return at;
}

using Runs = std::vector<NSAttributedString::Run>;

// Whether the text from UTF-16 offset `from` to `to` starts or ends inside a run.
bool cutsARun(const Runs& runs, std::size_t from, std::size_t to) {
    std::size_t start = 0;
    for (const auto& run : runs) {
        const auto next = start + utf16Length(run.text);
        if ((from > start && from < next) || (to > start && to < next)) return true;
        start = next;
    }
    return false;
}

// Changes, where they are, the runs that lie within `from` to `to`, which starts and ends between runs.
template <typename Change>
void changeWholeRuns(Runs& runs, std::size_t from, std::size_t to, const Change& change) {
    std::size_t start = 0;
    for (auto& run : runs) {
        const auto next = start + utf16Length(run.text);
        if (start >= from && next <= to) change(run.attributes);
        start = next;
    }
}

// The runs with each one cut where `from` and `to` fall inside it, and the pieces between them changed.
template <typename Change>
Runs cutAndChange(const Runs& runs, std::size_t from, std::size_t to, const Change& change) {
    Runs changed;
    std::size_t start = 0;
    for (const auto& run : runs) {
        const auto units = utf16Length(run.text);
        const auto cutAt = [&](std::size_t offset) {
            return byteOffset(run.text, std::clamp(offset, start, start + units) - start);
        };
        const std::size_t cuts[] = {0, cutAt(from), cutAt(to), run.text.size()};
        for (int piece = 0; piece < 3; ++piece) {
            if (cuts[piece + 1] <= cuts[piece]) continue;
            NSAttributedString::Run part{run.text.substr(cuts[piece], cuts[piece + 1] - cuts[piece]), run.attributes};
            if (piece == 1) change(part.attributes);
            changed.push_back(std::move(part));
        }
        start += units;
    }
    return changed;
}

}  // namespace

NSAttributedString::NSAttributedString(std::string text, NSTextAttributes attributes) {
    append(std::move(text), std::move(attributes));
}

std::string NSAttributedString::string() const {
    std::string joined;
    for (const auto& run : runs_) joined += run.text;
    return joined;
}

std::size_t NSAttributedString::length() const {
    return length_;
}

NSTextAttributes NSAttributedString::attributesAtIndex(std::size_t index) const {
    std::size_t start = 0;
    for (const auto& run : runs_) {
        const auto end = start + utf16Length(run.text);
        if (index < end) return run.attributes;
        start = end;
    }
    return {};
}

void NSAttributedString::append(std::string text, NSTextAttributes attributes) {
    if (text.empty()) return;
    length_ += utf16Length(text);
    runs_.push_back({std::move(text), std::move(attributes)});
}

void NSAttributedString::addFont(const NSFont& font, NSRange range) {
    changeRange(range, [&](NSTextAttributes& attributes) { attributes.font = font; });
}

void NSAttributedString::addForegroundColor(const NSColor& color, NSRange range) {
    changeRange(range, [&](NSTextAttributes& attributes) { attributes.foregroundColor = color; });
}

template <typename Change>
void NSAttributedString::changeRange(NSRange range, const Change& change) {
    if (range.location >= length_) return;
    const auto end = range.location + std::min(range.length, length_ - range.location);
    if (range.location == 0 && end == length_) {
        for (auto& run : runs_) change(run.attributes);
    } else if (cutsARun(runs_, range.location, end)) {
        runs_ = cutAndChange(runs_, range.location, end, change);
    } else {
        changeWholeRuns(runs_, range.location, end, change);
    }
}

}  // namespace platform::appkit
