// Pictures of a widget: each family at its pixel size, in the colours of its appearance, and any tree, however
// large or deep, drawn without failing.

#include <gtest/gtest.h>

#include <cairo.h>

#include <cstdint>
#include <cstring>
#include <set>
#include <string>

#include "drawing/family_geometry.h"
#include "drawing/widget_drawing.h"
#include "support/sample_widget.h"

namespace {

using namespace platform::views;
namespace appkit = platform::appkit;
using platform::widgetkit::WidgetFamily;

struct Pixel {
    int red, green, blue, alpha;
};

class Picture {
public:
    explicit Picture(const std::string& png) : png_(png) {
        surface_ = cairo_image_surface_create_from_png_stream(&Picture::read, this);
    }
    ~Picture() { cairo_surface_destroy(surface_); }
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    bool valid() const { return cairo_surface_status(surface_) == CAIRO_STATUS_SUCCESS; }
    int width() const { return cairo_image_surface_get_width(surface_); }
    int height() const { return cairo_image_surface_get_height(surface_); }

    // Channels as stored: premultiplied by alpha, which makes no difference to opaque pixels.
    Pixel at(int x, int y) const {
        std::uint32_t argb;
        std::memcpy(&argb,
                    cairo_image_surface_get_data(surface_) + y * cairo_image_surface_get_stride(surface_) + x * 4, 4);
        return {static_cast<int>(argb >> 16 & 0xFF), static_cast<int>(argb >> 8 & 0xFF), static_cast<int>(argb & 0xFF),
                static_cast<int>(argb >> 24)};
    }

    std::set<std::uint32_t> colours() const {
        std::set<std::uint32_t> seen;
        for (int y = 0; y < height(); ++y) {
            for (int x = 0; x < width(); ++x) {
                const Pixel p = at(x, y);
                seen.insert(static_cast<std::uint32_t>(p.alpha) << 24 | p.red << 16 | p.green << 8 | p.blue);
            }
        }
        return seen;
    }

    int countNear(Pixel target) const {
        int count = 0;
        for (int y = 0; y < height(); ++y) {
            for (int x = 0; x < width(); ++x) {
                const Pixel p = at(x, y);
                if (std::abs(p.red - target.red) + std::abs(p.green - target.green) + std::abs(p.blue - target.blue) <
                    30)
                    ++count;
            }
        }
        return count;
    }

private:
    static cairo_status_t read(void* closure, unsigned char* data, unsigned int length) {
        auto* self = static_cast<Picture*>(closure);
        if (self->png_.size() - self->offset_ < length) return CAIRO_STATUS_READ_ERROR;
        std::memcpy(data, self->png_.data() + self->offset_, length);
        self->offset_ += length;
        return CAIRO_STATUS_SUCCESS;
    }

    const std::string& png_;
    std::size_t offset_ = 0;
    cairo_surface_t* surface_;
};

appkit::NSAppearance appearance(std::string_view name) {
    return *appkit::NSAppearance::appearanceNamed(name);
}

int luminance(Pixel p) {
    return (p.red + p.green + p.blue) / 3;
}

TEST(WidgetDrawing, DrawsEachFamilyAtItsPixelSizeInItsAppearance) {
    struct Case {
        WidgetFamily family;
        int width;
        int height;
    };
    const Case families[] = {{WidgetFamily::systemSmall, 340, 340},
                             {WidgetFamily::systemMedium, 728, 340},
                             {WidgetFamily::systemLarge, 728, 764}};
    for (const auto& [family, width, height] : families) {
        for (const bool dark : {false, true}) {
            SCOPED_TRACE(testing::Message() << "family " << static_cast<int>(family) << (dark ? " dark" : " light"));
            const auto png = widget_host::drawWidgetPNG(
                widget_host::testing::sampleWidget(family), family,
                appearance(dark ? appkit::NSAppearanceNameDarkAqua : appkit::NSAppearanceNameAqua));
            ASSERT_TRUE(png);
            const Picture picture(*png);
            ASSERT_TRUE(picture.valid());
            EXPECT_EQ(picture.width(), width);
            EXPECT_EQ(picture.height(), height);
            EXPECT_GT(picture.colours().size(), 50u) << "text drawn antialiased in several colours";
            EXPECT_EQ(picture.at(0, 0).alpha, 0) << "outside the rounded corner";
            const Pixel margin = picture.at(8, height / 2);
            EXPECT_EQ(margin.alpha, 255);
            EXPECT_EQ(luminance(margin) > 128, !dark) << "card background";
            const Pixel accent = dark ? Pixel{26, 140, 255, 255} : Pixel{0, 102, 204, 255};
            EXPECT_GT(picture.countNear(accent), 20) << "the headline's coloured words";
        }
    }
}

TEST(WidgetDrawing, DrawsHugeAndDeepTreesWithinTheCard) {
    View deep = Text("fondo");
    for (int level = 0; level < 100'000; ++level) {
        deep = (level % 2 ? VStack(HorizontalAlignment::leading, 2, {deep, Spacer(0)})
                          : HStack(VerticalAlignment::firstTextBaseline, 2, {deep, Text("x")}));
    }
    const View trees[] = {
        Text(std::string(100'000, 'a')),
        Text(std::string(100'000, 'a')).lineLimit(std::nullopt).fixedSize(true, true),
        VStack(HorizontalAlignment::leading, 0, std::vector<View>(5'000, Text("fila"))),
        deep,
    };
    for (const auto& tree : trees) {
        const auto png =
            widget_host::drawWidgetPNG(tree, WidgetFamily::systemLarge, appearance(appkit::NSAppearanceNameAqua));
        ASSERT_TRUE(png);
        const Picture picture(*png);
        EXPECT_EQ(picture.width(), 728);
        EXPECT_EQ(picture.at(0, 0).alpha, 0);
    }
}

}  // namespace
