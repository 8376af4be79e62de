#pragma once

// The PipeWire session the tests run in (scripts/pipewire-session.sh): a private server whose default sink
// and source were made for the tests.

#include <sys/types.h>

#include <string>
#include <string_view>

struct TestServer {
    std::string speakers;    // the default sink's node.name
    std::string microphone;  // the default source's node.name
    pid_t pipewire = -1;     // the server's own process
};

// The session's, read from ORVELA_TEST_SPEAKERS, ORVELA_TEST_MICROPHONE and ORVELA_TEST_PIPEWIRE_PID. Throws
// std::runtime_error naming what is missing when the tests run outside a session.
const TestServer& testServer();

// A node.name that no other test, in this process or another on the same server, uses: the prefix, the
// pid and a count.
std::string uniqueNodeName(std::string_view prefix);
