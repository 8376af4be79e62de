#include "audio/telephony.h"

#include <array>
#include <string_view>

#include "audio/processes.h"

namespace Telephony {
namespace {

constexpr std::array<std::string_view, 4> bundleIDs = {"com.apple.mobilephone", "com.apple.FaceTime",
                                                       "com.apple.avconferenced", "com.apple.TelephonyUtilities"};
constexpr std::array<std::string_view, 3> executableNames = {"avconferenced", "callservicesd",
                                                             "com.apple.FaceTime.FTConversationService"};

template <std::size_t size>
bool contains(const std::array<std::string_view, size>& names, std::string_view text) {
    for (const auto name : names) {
        if (name == text) return true;
    }
    return false;
}

}  // namespace

bool matches(const AudioProcessInfo& process) {
    return contains(bundleIDs, process.bundleID) || contains(executableNames, process.name);
}

namespace {

bool callAppRunning(bool AudioProcessInfo::*flag) {
    for (const auto& process : Processes::list()) {
        if (process.*flag && matches(process)) return true;
    }
    return false;
}

}  // namespace

bool callAppCapturing() {
    return callAppRunning(&AudioProcessInfo::isRunningInput);
}

bool callAppPlaying() {
    return callAppRunning(&AudioProcessInfo::isRunningOutput);
}

}  // namespace Telephony
