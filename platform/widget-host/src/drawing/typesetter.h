#pragma once

// Sets text in the system font with Pango: one per drawing, on the drawing's thread. A drawing asks for the
// same text at the same width many times (nested stacks ask their children about several offers, and
// alternatives repeat the same rows), so each layout is made once per drawing and handed out again.

#include <pango/pango.h>

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include <platform/views.h>

#include "drawing/palette.h"

namespace widget_host {

struct GObjectUnref {
    void operator()(void* object) const;
};
using PangoContextPtr = std::unique_ptr<PangoContext, GObjectUnref>;
using PangoLayoutPtr = std::unique_ptr<PangoLayout, GObjectUnref>;

// A run of text with its colour resolved.
struct ColouredRun {
    std::string text;
    NSColorComponents colour;
};

struct SetText {
    std::vector<ColouredRun> runs;
    platform::views::Font font;
    bool monospacedDigit = false;
    std::optional<int> lineLimit;
};

// The runs as Pango can draw them: valid UTF-8 without NUL, whatever the view held, and cut to the most text
// any widget can show.
std::vector<ColouredRun> drawableRuns(const std::vector<ColouredRun>& runs);

class Typesetter {
public:
    Typesetter();

    // The text laid out `width` points wide (nothing: as wide as its longest line), in at most `maxLines`
    // lines with an ellipsis ending the last when the text needs more. Shared with every other caller that
    // asks for the same: not to be changed.
    PangoLayoutPtr layout(const SetText& text, std::optional<double> width, std::optional<int> maxLines) const;

private:
    PangoLayoutPtr newLayout(const SetText& text, double wrapWidth, std::optional<int> maxLines) const;

    PangoContextPtr context_;
    mutable std::unordered_map<std::string, PangoLayoutPtr> layouts_;  // by text, style, width and lines
};

}  // namespace widget_host
