#include "host/reload_socket.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string_view>
#include <utility>

#include "widgetkit/widget_host_socket.h"

namespace widget_host {

namespace {

// What widget_center.h's reload request sends.
constexpr std::string_view reloadRequest = "reloadAllTimelines";

int datagramSocket() {
    return ::socket(AF_UNIX, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
}

bool someoneListens(const sockaddr_un& address) {
    const int probe = datagramSocket();
    if (probe < 0) return false;
    const bool listening = ::connect(probe, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
    ::close(probe);
    return listening;
}

// Clears `path` for a new socket: nothing there, or a socket nobody listens on any more.
bool clearStaleSocket(const std::string& path, const sockaddr_un& address, std::string* error) {
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0) return errno == ENOENT;
    if (!S_ISSOCK(status.st_mode)) {
        *error = "widget-host: " + path + " is in the way and is not a socket";
        return false;
    }
    if (someoneListens(address)) {
        *error = "widget-host: another widget host is serving at " + path;
        return false;
    }
    return ::unlink(path.c_str()) == 0 || errno == ENOENT;
}

// The socket file takes the process's umask: for the moment of binding, one that leaves it to this user.
bool bindPrivately(int descriptor, const sockaddr_un& address) {
    const mode_t previous = ::umask(077);
    const bool bound = ::bind(descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
    ::umask(previous);
    return bound;
}

}  // namespace

std::optional<ReloadSocket> ReloadSocket::listen(const std::string& path, std::string* error) {
    const auto address = platform::simulated::socketAddress(path);
    if (!address) {
        *error = "widget-host: the socket path " + path + " is too long";
        return std::nullopt;
    }
    if (!clearStaleSocket(path, *address, error)) {
        if (error->empty()) *error = "widget-host: cannot replace " + path + ": " + std::strerror(errno);
        return std::nullopt;
    }
    const int descriptor = datagramSocket();
    if (descriptor < 0 || !bindPrivately(descriptor, *address)) {
        *error = "widget-host: cannot listen at " + path + ": " + std::strerror(errno);
        if (descriptor >= 0) ::close(descriptor);
        return std::nullopt;
    }
    return ReloadSocket(path, descriptor);
}

ReloadSocket::ReloadSocket(ReloadSocket&& other) noexcept
    : path_(std::move(other.path_)), descriptor_(std::exchange(other.descriptor_, -1)) {}

ReloadSocket::~ReloadSocket() {
    if (descriptor_ < 0) return;
    ::close(descriptor_);
    ::unlink(path_.c_str());
}

bool ReloadSocket::takeReloadRequests() {
    bool reload = false;
    char datagram[64];
    for (;;) {
        const auto length = ::recv(descriptor_, datagram, sizeof(datagram), MSG_TRUNC);
        if (length < 0) return reload;
        // A longer datagram was cut to the buffer; its length says so.
        const auto whole = static_cast<std::size_t>(length);
        reload = reload || (whole <= sizeof(datagram) && std::string_view(datagram, whole) == reloadRequest);
    }
}

}  // namespace widget_host
