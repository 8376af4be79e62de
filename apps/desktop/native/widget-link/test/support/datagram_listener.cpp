// datagram_listener PATH read|hold: a stand-in for a widget host's socket. Binds a datagram socket at PATH,
// writes "listening" on standard output, then either writes each datagram it receives as one line (read)
// or never reads one (hold), so that its queue fills up. Ends, removing the socket, when its standard
// input closes.

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

namespace {

int bindAt(const std::string& path) {
    sockaddr_un address{};
    if (path.size() >= sizeof(address.sun_path)) return -1;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.data(), path.size());
    const int socket = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (socket < 0 || ::bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0) return -1;
    return socket;
}

bool inputOpen() {
    char byte;
    return ::read(STDIN_FILENO, &byte, 1) > 0;
}

void writeDatagram(int socket) {
    char datagram[4096];
    const auto length = ::recv(socket, datagram, sizeof(datagram), 0);
    if (length < 0) return;
    std::fwrite(datagram, 1, static_cast<std::size_t>(length), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3 || (std::string_view(argv[2]) != "read" && std::string_view(argv[2]) != "hold")) {
        std::fputs("usage: datagram_listener PATH read|hold\n", stderr);
        return 2;
    }
    const std::string path = argv[1];
    const bool reads = std::string_view(argv[2]) == "read";
    const int socket = bindAt(path);
    if (socket < 0) {
        std::perror("datagram_listener");
        return 1;
    }
    std::puts("listening");
    std::fflush(stdout);
    pollfd watched[] = {{STDIN_FILENO, POLLIN, 0}, {socket, POLLIN, 0}};
    for (;;) {
        if (::poll(watched, reads ? 2 : 1, -1) < 0) break;
        if (watched[0].revents != 0 && !inputOpen()) break;
        if (reads && watched[1].revents != 0) writeDatagram(socket);
    }
    ::unlink(path.c_str());
    return 0;
}
