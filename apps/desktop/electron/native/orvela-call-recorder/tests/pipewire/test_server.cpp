#include "test_server.h"

#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <stdexcept>

namespace {

std::string required(const char* name) {
    const char* value = std::getenv(name);  // NOLINT(concurrency-mt-unsafe): read before any test starts threads
    if (value == nullptr || *value == '\0') {
        throw std::runtime_error(std::string(name) +
                                 " is not set: the PipeWire tests run inside scripts/pipewire-session.sh, "
                                 "as scripts/test.sh runs them");
    }
    return value;
}

TestServer fromEnvironment() {
    TestServer server{required("ORVELA_TEST_SPEAKERS"), required("ORVELA_TEST_MICROPHONE")};
    const auto pid = required("ORVELA_TEST_PIPEWIRE_PID");
    server.pipewire = static_cast<pid_t>(std::stol(pid));
    return server;
}

}  // namespace

const TestServer& testServer() {
    static const TestServer server = fromEnvironment();
    return server;
}

std::string uniqueNodeName(std::string_view prefix) {
    static std::atomic<int> count{0};
    return std::string(prefix) + "-" + std::to_string(getpid()) + "-" + std::to_string(++count);
}
