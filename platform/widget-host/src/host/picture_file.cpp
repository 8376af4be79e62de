#include "host/picture_file.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>

#include "drawing/widget_drawing.h"

namespace widget_host {

namespace {

platform::appkit::NSAppearance appearanceOf(Appearance appearance) {
    using namespace platform::appkit;
    return *NSAppearance::appearanceNamed(appearance == Appearance::dark ? NSAppearanceNameDarkAqua
                                                                         : NSAppearanceNameAqua);
}

bool writeWhole(const std::string& path, const std::string& bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    file.close();
    return static_cast<bool>(file);
}

}  // namespace

bool writePicture(const platform::views::View& view, platform::widgetkit::WidgetFamily family, Appearance appearance,
                  const std::string& path, std::string* error) {
    const auto png = drawWidgetPNG(view, family, appearanceOf(appearance));
    if (!png) {
        *error = "widget-host: the widget could not be drawn";
        return false;
    }
    const std::string partial = path + ".partial-" + std::to_string(getpid());
    errno = 0;
    if (!writeWhole(partial, *png) || std::rename(partial.c_str(), path.c_str()) != 0) {
        *error = "widget-host: cannot write " + path + (errno != 0 ? ": " + std::string(std::strerror(errno)) : "");
        std::remove(partial.c_str());
        return false;
    }
    return true;
}

}  // namespace widget_host
