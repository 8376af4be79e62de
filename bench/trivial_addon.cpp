// The floor of bench/node_exports.sh: a Node-API module with one function for each export of the five
// modules, under the export's name, that reads the same arguments and answers the same kind of value
// through the same Node-API calls, and does nothing else. Where an export's work is a system call (a
// datagram to the widget host, a look at the group container), its function makes that same call. What an
// export costs beyond its function here is what the module and the platform add.
//
// Plain Node-API on purpose, without the modules' conventions library: the floor is what any module must
// do.

#include <node_api.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <array>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>

namespace {

template <std::size_t Slots>
struct Arguments {
    std::size_t passed = Slots;
    std::array<napi_value, Slots> values{};
};

template <std::size_t Slots>
Arguments<Slots> arguments(napi_env env, napi_callback_info info) {
    Arguments<Slots> read;
    napi_get_cb_info(env, info, &read.passed, read.values.data(), nullptr, nullptr);
    return read;
}

napi_value boolean(napi_env env, bool value) {
    napi_value result = nullptr;
    napi_get_boolean(env, value, &result);
    return result;
}

napi_value text(napi_env env, std::string_view utf8) {
    napi_value result = nullptr;
    napi_create_string_utf8(env, utf8.data(), utf8.size(), &result);
    return result;
}

// A plain object with these properties, defined in one call: the least a module does to answer one.
template <std::size_t Count>
napi_value object(napi_env env, const std::array<std::pair<const char*, napi_value>, Count>& properties) {
    std::array<napi_property_descriptor, Count> descriptors{};
    for (std::size_t i = 0; i < Count; ++i) {
        descriptors[i] = {
            .utf8name = properties[i].first, .value = properties[i].second, .attributes = napi_default_jsproperty};
    }
    napi_value result = nullptr;
    napi_create_object(env, &result);
    napi_define_properties(env, result, Count, descriptors.data());
    return result;
}

// The handle's first 8 bytes, as the modules read a window handle.
bool readHandle(napi_env env, napi_value handle) {
    bool isBuffer = false;
    napi_is_buffer(env, handle, &isBuffer);
    void* data = nullptr;
    std::size_t length = 0;
    if (!isBuffer || napi_get_buffer_info(env, handle, &data, &length) != napi_ok || length < 8) return false;
    std::uint64_t address = 0;
    std::memcpy(&address, data, sizeof address);
    return address != 0;
}

template <std::size_t Size>
std::size_t readText(napi_env env, napi_value value, std::array<char, Size>& buffer) {
    std::size_t written = 0;
    napi_get_value_string_utf8(env, value, buffer.data(), buffer.size(), &written);
    return written;
}

napi_value perform(napi_env env, napi_callback_info info) {
    const auto read = arguments<1>(env, info);
    std::array<char, 24> name{};
    const std::string_view pattern(name.data(), readText(env, read.values[0], name));
    return boolean(env, pattern == "alignment" || pattern == "levelChange" || pattern == "generic");
}

napi_value styleStatusItemTitle(napi_env env, napi_callback_info info) {
    const auto read = arguments<1>(env, info);
    std::array<char, 15> colour{};
    return boolean(env, readText(env, read.values[0], colour) > 0);
}

napi_value applyPanelChrome(napi_env env, napi_callback_info info) {
    const auto read = arguments<2>(env, info);
    double radius = 12;
    napi_get_value_double(env, read.values[1], &radius);
    return boolean(env, readHandle(env, read.values[0]) && radius >= 0);
}

napi_value trueValue(napi_env env, napi_callback_info /*info*/) {
    return boolean(env, true);
}

napi_value debugStatusItemTitle(napi_env env, napi_callback_info /*info*/) {
    return object<3>(env, {{{"text", text(env, "12:30")},
                            {"color", text(env, "#ff8800")},
                            {"font", text(env, ".SystemFont-MonospacedDigits-Medium")}}});
}

napi_value debugWindowClass(napi_env env, napi_callback_info info) {
    const auto read = arguments<1>(env, info);
    readHandle(env, read.values[0]);
    napi_value styleMask = nullptr;
    napi_create_uint32(env, 0x80, &styleMask);
    return object<4>(env, {{{"className", text(env, "NSPanel")},
                            {"isPanel", boolean(env, true)},
                            {"styleMask", styleMask},
                            {"nonActivating", boolean(env, true)}}});
}

napi_value setAccessibilitySubrole(napi_env env, napi_callback_info info) {
    const auto read = arguments<2>(env, info);
    std::array<char, 63> subrole{};
    return boolean(env, readHandle(env, read.values[0]) && readText(env, read.values[1], subrole) > 0);
}

napi_value returnActivationToFrontApp(napi_env env, napi_callback_info info) {
    const auto read = arguments<1>(env, info);
    return boolean(env, readHandle(env, read.values[0]));
}

// One datagram to the widget host's socket, sent as reloadAll sends it.
napi_value reloadAll(napi_env env, napi_callback_info /*info*/) {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    const std::string path = std::string(runtime != nullptr ? runtime : "/tmp") + "/orvela-widget-host.sock";
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    path.copy(address.sun_path, sizeof address.sun_path - 1);
    const int socket = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    constexpr std::string_view request = "reloadAllTimelines";
    ::sendto(socket, request.data(), request.size(), MSG_NOSIGNAL, reinterpret_cast<const sockaddr*>(&address),
             sizeof address);
    ::close(socket);
    napi_value result = nullptr;
    napi_get_undefined(env, &result);
    return result;
}

napi_value null(napi_env env) {
    napi_value result = nullptr;
    napi_get_null(env, &result);
    return result;
}

napi_value bundleIdentifier(napi_env env, napi_callback_info /*info*/) {
    return null(env);
}

// The group's folder under the XDG data folder, looked at once, as groupContainerPath finds one that exists.
napi_value groupContainerPath(napi_env env, napi_callback_info info) {
    const auto read = arguments<1>(env, info);
    std::size_t length = 0;
    napi_get_value_string_utf8(env, read.values[0], nullptr, 0, &length);
    std::string group(length + 1, '\0');
    napi_get_value_string_utf8(env, read.values[0], group.data(), group.size(), &length);
    group.resize(length);
    const char* data = std::getenv("XDG_DATA_HOME");
    if (data == nullptr) return null(env);
    const std::string path = std::string(data) + "/group-containers/" + group;
    struct stat status {};
    return stat(path.c_str(), &status) == 0 ? text(env, path) : null(env);
}

napi_value getStatus(napi_env env, napi_callback_info /*info*/) {
    return object<3>(env, {{{"status", text(env, "unavailable")},
                            {"showsInNotificationCenter", boolean(env, false)},
                            {"soundEnabled", boolean(env, false)}}});
}

napi_value requestPermission(napi_env env, napi_callback_info /*info*/) {
    return object<2>(env, {{{"granted", boolean(env, false)}, {"asked", boolean(env, false)}}});
}

struct Export {
    const char* name;
    napi_callback callback;
};

constexpr Export kExports[] = {
    {"perform", perform},
    {"styleStatusItemTitle", styleStatusItemTitle},
    {"applyPanelChrome", applyPanelChrome},
    {"isApplicationActive", trueValue},
    {"debugStatusItemTitle", debugStatusItemTitle},
    {"debugWindowClass", debugWindowClass},
    {"setAccessibilitySubrole", setAccessibilitySubrole},
    {"returnActivationToFrontApp", returnActivationToFrontApp},
    {"reloadAll", reloadAll},
    {"bundleIdentifier", bundleIdentifier},
    {"groupContainerPath", groupContainerPath},
    {"supportsDesktopWidgets", trueValue},
    {"getStatus", getStatus},
    {"requestPermission", requestPermission},
};

}  // namespace

extern "C" NAPI_MODULE_EXPORT napi_value napi_register_module_v1(napi_env env, napi_value exports) {
    for (const auto& [name, callback] : kExports) {
        napi_value function = nullptr;
        napi_create_function(env, name, NAPI_AUTO_LENGTH, callback, nullptr, &function);
        napi_set_named_property(env, exports, name, function);
    }
    return exports;
}
