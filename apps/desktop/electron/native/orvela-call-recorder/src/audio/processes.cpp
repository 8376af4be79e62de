#include "audio/processes.h"

#include <platform/libproc.h>

#include <memory>

#include "audio/core_audio_query.h"
#include "text/utf8.h"

namespace Processes {
namespace ca = platform::coreaudio;

namespace {

std::string lastPathComponent(std::string_view path) {
    const auto end = path.find_last_not_of('/');
    if (end == std::string_view::npos) return {};
    const auto trimmed = path.substr(0, end + 1);
    const auto slash = trimmed.rfind('/');
    return std::string(slash == std::string_view::npos ? trimmed : trimmed.substr(slash + 1));
}

bool runningFlag(ca::AudioObjectID process, ca::AudioObjectPropertySelector selector) {
    return CoreAudioQuery::uint32(process, selector).value_or(0) != 0;
}

}  // namespace

std::string executablePath(std::int32_t pid) {
    const auto buffer = std::make_unique<char[]>(platform::libproc::PROC_PIDPATHINFO_MAXSIZE);
    const int length = platform::libproc::proc_pidpath(pid, buffer.get(), platform::libproc::PROC_PIDPATHINFO_MAXSIZE);
    if (length < 1) return {};
    std::string path(buffer.get(), static_cast<std::size_t>(length));
    return isValidUtf8(path) ? path : std::string();
}

std::vector<AudioProcessInfo> list() {
    std::vector<AudioProcessInfo> processes;
    for (const auto object :
         CoreAudioQuery::objectIDs(ca::kAudioObjectSystemObject, ca::kAudioHardwarePropertyProcessObjectList)) {
        const auto pid = CoreAudioQuery::int32(object, ca::kAudioProcessPropertyPID);
        if (!pid) continue;
        AudioProcessInfo info;
        info.objectID = object;
        info.pid = *pid;
        info.bundleID = CoreAudioQuery::string(object, ca::kAudioProcessPropertyBundleID).value_or("");
        info.path = executablePath(*pid);
        info.name = lastPathComponent(info.path);
        info.isRunningInput = runningFlag(object, ca::kAudioProcessPropertyIsRunningInput);
        info.isRunningOutput = runningFlag(object, ca::kAudioProcessPropertyIsRunningOutput);
        processes.push_back(std::move(info));
    }
    return processes;
}

}  // namespace Processes
