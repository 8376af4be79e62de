#include "host/drawing_module.h"

#include <dlfcn.h>

#include <filesystem>

#include "drawing_module/drawing_abi.h"

namespace widget_host {

namespace {

constexpr const char* moduleName = "widget-host-drawing.so";

struct DrawingModule {
    const DrawingApi* api = nullptr;  // nothing when the module could not be loaded
    std::string loadFailure;          // then why
};

// The module the build puts beside the host program.
DrawingModule load() {
    std::error_code failure;
    const auto program = std::filesystem::read_symlink("/proc/self/exe", failure);
    if (failure) return {nullptr, "cannot find the host program: " + failure.message()};
    const auto path = program.parent_path() / moduleName;
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) return {nullptr, dlerror()};
    const auto entry = reinterpret_cast<const DrawingApi* (*)(std::uint32_t)>(dlsym(handle, drawingEntryPoint));
    const DrawingApi* api = entry ? entry(drawingAbiVersion) : nullptr;
    if (api) return {api, {}};
    dlclose(handle);
    return {nullptr, path.string() + ": not the version this host was built with"};
}

// Loaded once and kept for the life of the process, as the pictures it draws may be asked for on any
// request.
const DrawingModule& drawingModule() {
    static const DrawingModule module = load();
    return module;
}

}  // namespace

std::optional<std::string> drawPicture(const platform::views::View& view, platform::widgetkit::WidgetFamily family,
                                       const platform::appkit::NSAppearance& appearance, std::string* error) {
    const DrawingModule& module = drawingModule();
    if (!module.api) {
        *error = "widget-host: the drawing module could not be loaded: " + module.loadFailure;
        return std::nullopt;
    }
    auto png = module.api->drawWidgetPNG(view, family, appearance);
    if (!png) *error = "widget-host: the widget could not be drawn";
    return png;
}

}  // namespace widget_host
