#pragma once

// Sets text in the system font with Pango: one per drawing, on the drawing's thread.

#include <pango/pango.h>

#include <memory>
#include <optional>
#include <string>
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
    // lines with an ellipsis ending the last when the text needs more.
    PangoLayoutPtr layout(const SetText& text, std::optional<double> width, std::optional<int> maxLines) const;

private:
    PangoContextPtr context_;
};

}  // namespace widget_host
