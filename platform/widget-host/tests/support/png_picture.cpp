#include "support/png_picture.h"

#include <cairo.h>

#include <cstdlib>
#include <cstring>

namespace widget_host::testing {

namespace {

int distance(Pixel a, Pixel b) {
    return std::abs(a.red - b.red) + std::abs(a.green - b.green) + std::abs(a.blue - b.blue);
}

}  // namespace

PngPicture PngPicture::read(const std::filesystem::path& path) {
    cairo_surface_t* surface = cairo_image_surface_create_from_png(path.c_str());
    PngPicture picture;
    if (cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS) {
        picture.width_ = cairo_image_surface_get_width(surface);
        picture.height_ = cairo_image_surface_get_height(surface);
        const unsigned char* data = cairo_image_surface_get_data(surface);
        const int stride = cairo_image_surface_get_stride(surface);
        picture.argb_.resize(static_cast<std::size_t>(picture.width_) * static_cast<std::size_t>(picture.height_));
        for (int y = 0; y < picture.height_; ++y) {
            std::memcpy(picture.argb_.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(picture.width_),
                        data + static_cast<std::ptrdiff_t>(y) * stride, static_cast<std::size_t>(picture.width_) * 4);
        }
    }
    cairo_surface_destroy(surface);
    return picture;
}

Pixel PngPicture::at(int x, int y) const {
    const std::uint32_t argb =
        argb_.at(static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x));
    return {static_cast<int>(argb >> 16 & 0xFF), static_cast<int>(argb >> 8 & 0xFF), static_cast<int>(argb & 0xFF),
            static_cast<int>(argb >> 24)};
}

int PngPicture::countNear(Pixel colour, int tolerance) const {
    int count = 0;
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) count += distance(at(x, y), colour) < tolerance ? 1 : 0;
    }
    return count;
}

bool PngPicture::inked(int top, int bottom, int left, int right, Pixel background, int tolerance) const {
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            if (distance(at(x, y), background) > tolerance) return true;
        }
    }
    return false;
}

}  // namespace widget_host::testing
