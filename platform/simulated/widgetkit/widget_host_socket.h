#pragma once

// Where the widget host, the stand-in for the system's, listens for reload requests: a datagram socket.

#include <sys/un.h>

#include <optional>
#include <string>

namespace platform::simulated {

// "orvela-widget-host.sock" in $XDG_RUNTIME_DIR when that is an absolute path (the XDG rules ignore a
// relative one), else in /tmp.
std::string widgetHostSocketPath();

// The socket address of `path`; nothing when the path does not fit one, since a cut path would name
// another socket.
std::optional<sockaddr_un> socketAddress(const std::string& path);

}  // namespace platform::simulated
