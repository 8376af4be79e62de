#include "media/media_library.h"

#include <dlfcn.h>

#include <new>
#include <optional>
#include <stdexcept>

namespace platform::simulated {
namespace {

using EntryPoint = const OrvelaMediaApi* (*)(std::uint32_t version);

constexpr const char* libraryName = "liborvela-media.so";

// The platform library and this one ship side by side, in the application bundle's Contents/Frameworks.
// Asking the loader where this code lives finds that folder whoever loaded it: a program of the bundle,
// or a Node process whose executable is not ours.
std::optional<std::filesystem::path> besidePlatformLibrary() {
    Dl_info where{};
    if (dladdr(reinterpret_cast<const void*>(&besidePlatformLibrary), &where) == 0 || where.dli_fname == nullptr)
        return std::nullopt;
    return std::filesystem::path(where.dli_fname).parent_path() / libraryName;
}

// Programs that link the stand-in statically (its tests) find it where the build put it.
std::vector<std::filesystem::path> candidates() {
    std::vector<std::filesystem::path> paths;
    if (auto path = besidePlatformLibrary()) paths.push_back(*path);
    paths.emplace_back(ORVELA_MEDIA_BUILD_PATH);
    return paths;
}

MediaLibrary load() {
    MediaLibrary library;
    const auto fail = [&library](const std::string& why) {
        library.loadFailure += (library.loadFailure.empty() ? "" : "; ") + why;
    };
    for (const auto& path : candidates()) {
        void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            fail(dlerror());
            continue;
        }
        const auto entry = reinterpret_cast<EntryPoint>(dlsym(handle, ORVELA_MEDIA_ENTRY_POINT));
        if (entry) library.api = entry(ORVELA_MEDIA_ABI_VERSION);
        if (library.api) return library;
        fail(path.string() + ": not the version this program was built with");
        dlclose(handle);
    }
    return library;
}

struct Collected {
    std::vector<float> samples;
    bool outOfMemory = false;
};

// Called from the library's C side, which exceptions must not cross.
void collect(void* context, const float* samples, std::size_t count) {
    auto& collected = *static_cast<Collected*>(context);
    try {
        if (!collected.outOfMemory) collected.samples.insert(collected.samples.end(), samples, samples + count);
    } catch (const std::bad_alloc&) {
        collected.outOfMemory = true;
    }
}

}  // namespace

const MediaLibrary& mediaLibrary() {
    static const MediaLibrary library = load();
    return library;
}

std::vector<float> decodeMono(const std::filesystem::path& file, double sampleRate) {
    const auto& library = mediaLibrary();
    if (!library.api) throw std::runtime_error("the audio library could not be loaded: " + library.loadFailure);
    Collected collected;
    OrvelaMediaError error{};
    if (!library.api->decodeMono(file.c_str(), sampleRate, collect, &collected, &error))
        throw std::runtime_error(error.description);
    if (collected.outOfMemory) throw std::bad_alloc();
    return std::move(collected.samples);
}

}  // namespace platform::simulated
