#include "texts_library/texts_library.h"

#include <platform/libproc.h>

#include <dlfcn.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "events/emit.h"

namespace {

using EntryPoint = const TextsApi* (*)(std::uint32_t version);

constexpr const char* libraryName = "liborvela-recorder-texts.so";

// Programs inside the application bundle sit in Contents/Resources/bin; the library in Contents/Frameworks.
// A copy of the program elsewhere (a development checkout) finds it where the build put it.
std::vector<std::filesystem::path> candidates() {
    std::vector<std::filesystem::path> paths;
    char program[platform::libproc::PROC_PIDPATHINFO_MAXSIZE];
    if (platform::libproc::proc_pidpath(getpid(), program, sizeof program) > 0) {
        paths.push_back(std::filesystem::path(program).parent_path() / "../../Frameworks" / libraryName);
    }
    paths.emplace_back(ORVELA_RECORDER_TEXTS_BUILD_PATH);
    return paths;
}

[[noreturn]] void failToLoad(const std::string& why) {
    Emit::fail("unavailable", "No se pudo cargar una biblioteca del ayudante: " + why);
}

// The library stays loaded for the life of the process: its code may run until the process ends.
const TextsApi& load() {
    std::string failures;
    for (const auto& path : candidates()) {
        void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            failures += (failures.empty() ? "" : "; ") + std::string(dlerror());
            continue;
        }
        const auto entry = reinterpret_cast<EntryPoint>(dlsym(handle, textsApiEntryPoint));
        if (const TextsApi* api = entry ? entry(textsApiVersion) : nullptr) return *api;
        failures += (failures.empty() ? "" : "; ") + path.string() + ": no es de esta versión del ayudante";
        dlclose(handle);
    }
    failToLoad(failures);
}

}  // namespace

const TextsApi& textsLibrary() {
    static const TextsApi& api = load();
    return api;
}
