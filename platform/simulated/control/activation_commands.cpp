// The activation area: the other running applications, the window server's on-screen list, and the
// activation requests this application made.

#include <set>
#include <stdexcept>
#include <string>
#include <string_view>

#include "appkit/activation_requests.h"
#include "appkit/other_applications.h"
#include "control/argument_mistakes.h"
#include "control/commands.h"
#include "coregraphics/screen_windows.h"
#include "world/world_fields.h"

namespace platform::simulated::control {
namespace {

using nlohmann::json;

const json& listArgument(const json& arguments, const std::string& command) {
    if (!arguments.is_array()) throw std::runtime_error(command + ": expected a list");
    return arguments;
}

std::string entryPath(const std::string& command, std::size_t index) {
    return command + "[" + std::to_string(index) + "]";
}

appkit::NSApplicationActivationPolicy activationPolicy(const WorldFields& fields) {
    const auto policy = fields.int32("activationPolicy").value_or(0);
    if (policy < 0 || policy > 2) {
        throw std::runtime_error(fields.pathOf("activationPolicy") + ": expected 0 (regular), 1 (accessory) or 2");
    }
    return static_cast<appkit::NSApplicationActivationPolicy>(policy);
}

OtherApplication otherApplication(const json& entry, const std::string& path) {
    const WorldFields fields(entry, path, {"pid", "terminated", "activationPolicy", "acceptsActivation"});
    const auto pid = fields.int32("pid");
    if (!pid) throw std::runtime_error(fields.pathOf("pid") + ": expected a signed 32-bit integer");
    return {{*pid, fields.boolean("terminated").value_or(false), activationPolicy(fields)},
            fields.boolean("acceptsActivation").value_or(true)};
}

json runningApplications(const json& arguments) {
    std::vector<OtherApplication> applications;
    std::set<std::int32_t> pids;
    for (const auto& entry : listArgument(arguments, "runningApplications")) {
        const auto path = entryPath("runningApplications", applications.size());
        applications.push_back(otherApplication(entry, path));
        if (!pids.insert(applications.back().running.processIdentifier).second) {
            throw std::runtime_error(path + ".pid: another application has this process identifier");
        }
    }
    OtherApplications::instance().replace(std::move(applications));
    return nullptr;
}

void describe(ScreenWindow& window, std::string_view key, std::optional<double> number) {
    if (number) window.description.numbers.emplace(key, *number);
}

// A key left out of the window's entry is missing from its description too.
ScreenWindow screenWindow(const json& entry, const std::string& path) {
    const WorldFields fields(entry, path, {"layer", "alpha", "ownerPID", "desktopElement"});
    ScreenWindow window{{}, fields.boolean("desktopElement").value_or(false)};
    describe(window, coregraphics::kCGWindowLayer, fields.int32("layer"));
    describe(window, coregraphics::kCGWindowAlpha, fields.number("alpha"));
    describe(window, coregraphics::kCGWindowOwnerPID, fields.int32("ownerPID"));
    return window;
}

// null: the window server cannot give its list.
json screenWindows(const json& arguments) {
    if (arguments.is_null()) {
        ScreenWindows::instance().replace(std::nullopt);
        return nullptr;
    }
    std::vector<ScreenWindow> windows;
    for (const auto& entry : listArgument(arguments, "screenWindows")) {
        windows.push_back(screenWindow(entry, entryPath("screenWindows", windows.size())));
    }
    ScreenWindows::instance().replace(std::move(windows));
    return nullptr;
}

json activationLog(const json& /*arguments*/) {
    auto log = json::array();
    for (const auto& request : ActivationRequests::instance().all()) {
        const bool activation = request.kind == ActivationRequest::Kind::activate;
        json entry{{"request", activation ? "activate" : "yield"}, {"pid", request.processIdentifier}};
        if (request.options) entry["options"] = *request.options;
        log.push_back(std::move(entry));
    }
    return log;
}

constexpr Command commands[] = {
    {"runningApplications", refusingMistakes<runningApplications>},
    {"screenWindows", refusingMistakes<screenWindows>},
    {"activationLog", activationLog},
};

}  // namespace

Area activationArea() {
    return {commands, [] {
                OtherApplications::instance().reset();
                ScreenWindows::instance().reset();
                ActivationRequests::instance().reset();
            }};
}

}  // namespace platform::simulated::control
