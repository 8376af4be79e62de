#pragma once

// The datagram socket on which the host takes reload requests (widget_center.h's `reloadAllTimelines`).
// A datagram is only ever a request to reload: its bytes are compared, never interpreted further.

#include <optional>
#include <string>

namespace widget_host {

class ReloadSocket {
public:
    // Listens at `path`, readable and writable by this user alone. A socket file left there by a host that
    // is gone is replaced; a host still listening there, or anything at `path` that is not a socket, is
    // left alone and gives nothing, with `error` set to a line for people.
    static std::optional<ReloadSocket> listen(const std::string& path, std::string* error);

    ReloadSocket(ReloadSocket&& other) noexcept;
    ReloadSocket& operator=(ReloadSocket&&) = delete;
    ReloadSocket(const ReloadSocket&) = delete;
    ReloadSocket& operator=(const ReloadSocket&) = delete;
    ~ReloadSocket();  // closes the socket and removes its file

    int descriptor() const { return descriptor_; }
    const std::string& path() const { return path_; }

    // Reads every datagram waiting, without blocking; true when one of them asked for a reload.
    bool takeReloadRequests();

private:
    ReloadSocket(std::string path, int descriptor) : path_(std::move(path)), descriptor_(descriptor) {}

    std::string path_;
    int descriptor_;
};

}  // namespace widget_host
