#pragma once

// The colours of one appearance, as a desktop draws widgets in it: the widget's background, the label and
// fill levels, and the colours a view names.

#include <platform/appkit.h>
#include <platform/views.h>

namespace widget_host {

using platform::appkit::NSColorComponents;

class Palette {
public:
    explicit Palette(platform::appkit::NSAppearance appearance);

    bool isDark() const { return dark_; }
    NSColorComponents widgetBackground() const;
    NSColorComponents label(platform::views::HierarchicalLevel level) const;
    NSColorComponents fill(platform::views::HierarchicalLevel level) const;
    NSColorComponents resolve(const platform::views::ForegroundStyle& style) const;

private:
    platform::appkit::NSAppearance appearance_;
    bool dark_;
};

}  // namespace widget_host
