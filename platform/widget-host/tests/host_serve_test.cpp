// The host's serve mode as the desktop application meets it: pictures drawn again after every reload
// request, nothing drawn for anything else that reaches the socket, and a clean end on SIGINT or SIGTERM.

#include <gtest/gtest.h>

#include <platform/widget_center.h>

#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>

#include "support/extension_bundles.h"
#include "support/host_program.h"

namespace {

using namespace std::chrono_literals;
using widget_host::testing::HostWorld;
using widget_host::testing::RunningHost;

// Generous: the host draws three pictures per reload on a machine that may be busy.
constexpr auto patience = 60s;

std::string contents(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

// A datagram socket bound at `path` and closed again: the file a host that died leaves behind.
void leaveStaleSocket(const std::filesystem::path& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof(address.sun_path) - 1);
    const int descriptor = ::socket(AF_UNIX, SOCK_DGRAM, 0);
    ASSERT_EQ(::bind(descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof(address)), 0);
    ::close(descriptor);
}

void sendDatagram(const std::filesystem::path& path, const std::string& text) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof(address.sun_path) - 1);
    const int descriptor = ::socket(AF_UNIX, SOCK_DGRAM, 0);
    ::sendto(descriptor, text.data(), text.size(), 0, reinterpret_cast<const sockaddr*>(&address), sizeof(address));
    ::close(descriptor);
}

class HostServe : public testing::Test {
protected:
    // The reload requests of this process go to the world's host, as the application's go to its host.
    void SetUp() override { setenv("XDG_RUNTIME_DIR", (world.folder() / "run").c_str(), 1); }
    void TearDown() override { unsetenv("XDG_RUNTIME_DIR"); }

    // The three pictures' lines, in the order of the families.
    void expectDrawn(RunningHost& host) {
        for (const char* family : {"small", "medium", "large"}) {
            EXPECT_EQ(host.nextLine(patience), "drew " + (pictures / (std::string(family) + ".png")).string());
        }
    }

    HostWorld world;
    std::filesystem::path pictures = world.folder() / "pictures";
};

TEST_F(HostServe, DrawsAgainOnEveryReloadRequestAndOnNothingElse) {
    RunningHost host(world, {"serve", "--now", "2026-03-09T10:00:00Z", "--out-dir", pictures.string()});
    expectDrawn(host);
    ASSERT_EQ(host.nextLine(patience), "serving on " + world.socketPath().string());
    const std::string noData = contents(pictures / "medium.png");

    world.writeSnapshot(R"({"schemaVersion": 1, "generatedAt": "2026-03-09T09:00:00Z",
        "expiresAt": "2026-03-09T12:00:00Z", "state": "signed-out", "items": []})");
    sendDatagram(world.socketPath(), "redraw, and more");
    EXPECT_EQ(host.nextLine(2s), std::nullopt) << "anything but a reload request draws nothing";

    platform::widgetkit::reloadAllTimelines();
    expectDrawn(host);
    EXPECT_NE(contents(pictures / "medium.png"), noData) << "the signed-out notice replaces the no-data one";

    platform::widgetkit::reloadAllTimelines();
    expectDrawn(host);

    EXPECT_EQ(host.stop(SIGTERM), 0);
    EXPECT_FALSE(std::filesystem::exists(world.socketPath()));
}

// A widget whose timeline takes half a minute to come: SIGTERM a second into the first drawing must not wait
// for it.
TEST_F(HostServe, EndsAtOnceOnSIGTERMInTheMiddleOfADrawing) {
    const auto slow = makeExtensionBundle(world.folder(), "slow.appex", kFixtureExecutableEntry, SLOW_WIDGET_EXTENSION);
    RunningHost host(world, {"serve", "--appex", slow.string(), "--out-dir", pictures.string()});
    std::this_thread::sleep_for(1s);

    const auto signalled = std::chrono::steady_clock::now();
    EXPECT_EQ(host.stop(SIGTERM), 0);
    // Generous, for a busy machine: waiting for the drawing would take half a minute.
    EXPECT_LT(std::chrono::steady_clock::now() - signalled, 5s);
    EXPECT_FALSE(std::filesystem::exists(world.socketPath()));
    EXPECT_TRUE(std::filesystem::is_empty(pictures)) << "nothing was drawn, and nothing is left half-written";
}

TEST_F(HostServe, ReplacesTheSocketOfAHostThatIsGoneButNotOfOneThatRuns) {
    std::filesystem::create_directories(world.socketPath().parent_path());
    leaveStaleSocket(world.socketPath());
    RunningHost host(world, {"serve", "--family", "small", "--out-dir", pictures.string()});
    EXPECT_EQ(host.nextLine(patience), "drew " + (pictures / "small.png").string());
    ASSERT_EQ(host.nextLine(patience), "serving on " + world.socketPath().string());

    const auto second = world.run({"serve", "--family", "small", "--out-dir", pictures.string()});
    EXPECT_EQ(second.status, 1);
    EXPECT_NE(second.err.find("another widget host is serving at"), std::string::npos) << second.err;

    EXPECT_EQ(host.stop(SIGINT), 0);
    EXPECT_FALSE(std::filesystem::exists(world.socketPath()));
}

TEST_F(HostServe, LeavesAloneWhatIsNotASocket) {
    std::filesystem::create_directories(world.socketPath().parent_path());
    std::ofstream(world.socketPath()) << "notes";
    const auto finished = world.run({"serve", "--out-dir", pictures.string()});
    EXPECT_EQ(finished.status, 1);
    EXPECT_NE(finished.err.find("is in the way and is not a socket"), std::string::npos) << finished.err;
    EXPECT_EQ(contents(world.socketPath()), "notes");
}

TEST_F(HostServe, FailsWhenItCannotDraw) {
    std::ofstream(world.folder() / "file") << "";
    const auto finished = world.run({"serve", "--out-dir", (world.folder() / "file").string()});
    EXPECT_EQ(finished.status, 1);
    EXPECT_NE(finished.err.find("cannot make the folder"), std::string::npos) << finished.err;
}

}  // namespace
