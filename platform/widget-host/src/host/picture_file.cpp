#include "host/picture_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "host/drawing_module.h"

namespace widget_host {

namespace {

platform::appkit::NSAppearance appearanceOf(Appearance appearance) {
    using namespace platform::appkit;
    return *NSAppearance::appearanceNamed(appearance == Appearance::dark ? NSAppearanceNameDarkAqua
                                                                         : NSAppearanceNameAqua);
}

// Into a new file only: a link or anything else already at `path` is never written through.
bool writeWhole(const std::string& path, const std::string& bytes) {
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    std::size_t written = 0;
    while (written < bytes.size()) {
        const auto result = write(fd, bytes.data() + written, bytes.size() - written);
        if (result < 0 && errno == EINTR) continue;
        if (result <= 0) break;
        written += static_cast<std::size_t>(result);
    }
    return close(fd) == 0 && written == bytes.size();
}

// A picture replaces a picture (or a link, which is replaced itself), never a device, a FIFO or a socket
// that happens to have the name.
bool mayReplace(const std::string& path) {
    struct stat status {};
    if (lstat(path.c_str(), &status) != 0) return errno == ENOENT;
    return S_ISREG(status.st_mode) || S_ISLNK(status.st_mode);
}

}  // namespace

bool writePicture(const platform::views::View& view, platform::widgetkit::WidgetFamily family, Appearance appearance,
                  const std::string& path, std::string* error) {
    const auto png = drawPicture(view, family, appearanceOf(appearance), error);
    if (!png) return false;
    if (!mayReplace(path)) {
        *error = "widget-host: cannot write " + path + ": not a regular file";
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
