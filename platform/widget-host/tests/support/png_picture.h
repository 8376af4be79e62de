#pragma once

// A PNG the host drew, read back as pixels, for tests that look at the picture as a person would.

#include <cstdint>
#include <filesystem>
#include <vector>

namespace widget_host::testing {

struct Pixel {
    int red = 0;
    int green = 0;
    int blue = 0;
    int alpha = 0;
};

class PngPicture {
public:
    // An empty picture (no pixels) when the file is missing or not a PNG.
    static PngPicture read(const std::filesystem::path& path);

    int width() const { return width_; }
    int height() const { return height_; }

    // Channels as stored: premultiplied by alpha, which makes no difference to opaque pixels.
    Pixel at(int x, int y) const;

    // Pixels within `tolerance` (the sum of the channels' differences) of `colour`.
    int countNear(Pixel colour, int tolerance) const;

    // Whether any pixel of the rows [top, bottom) and the columns [left, right) differs from `background` by
    // more than `tolerance`: something is drawn there.
    bool inked(int top, int bottom, int left, int right, Pixel background, int tolerance) const;

    friend bool operator==(const PngPicture&, const PngPicture&) = default;

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint32_t> argb_;  // row by row
};

}  // namespace widget_host::testing
