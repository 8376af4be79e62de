// A reload request is one datagram to the widget host's socket. Sent without blocking: a host that is not
// running (no socket, or one nobody reads any more) or that has fallen behind (its queue is full) misses
// it, as a system that cannot take a request drops it. One request is as good as many: each makes the
// host read the snapshot afresh.

#include <platform/widget_center.h>

#include <sys/socket.h>
#include <unistd.h>

#include <string_view>

#include "widgetkit/widget_host_socket.h"

namespace platform::widgetkit {

void reloadAllTimelines() {
    const auto address = simulated::socketAddress(simulated::widgetHostSocketPath());
    if (!address) return;
    const int socket = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (socket < 0) return;
    constexpr std::string_view request = "reloadAllTimelines";
    ::sendto(socket, request.data(), request.size(), MSG_NOSIGNAL, reinterpret_cast<const sockaddr*>(&*address),
             sizeof(*address));
    ::close(socket);
}

}  // namespace platform::widgetkit
