// What the host answers to command lines it cannot follow: a line on standard error and a status that says
// whose fault it is (2 for the command line, 1 for what it names).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/host_program.h"

namespace {

using widget_host::testing::Finished;
using widget_host::testing::HostWorld;

TEST(HostCommandLine, RefusesWhatItCannotFollow) {
    const struct {
        const char* description;
        std::vector<std::string> arguments;
        int status;
        const char* message;
    } cases[] = {
        {"no command", {}, 2, "no command"},
        {"unknown command", {"draw"}, 2, "unknown command draw"},
        {"unknown option", {"timeline", "--size", "small"}, 2, "unknown option --size"},
        {"option without its value", {"timeline", "--family"}, 2, "--family needs a value"},
        {"unknown family", {"timeline", "--family", "huge"}, 2, "--family does not take \"huge\""},
        {"unknown appearance", {"timeline", "--appearance", "sepia"}, 2, "--appearance does not take"},
        {"date without a zone", {"timeline", "--now", "2026-03-09T10:00:00"}, 2, "--now does not take"},
        {"impossible date", {"timeline", "--now", "2026-02-30T10:00:00Z"}, 2, "--now does not take"},
        {"render without a picture", {"render"}, 2, "render needs --out"},
        {"serve without a folder", {"serve"}, 2, "serve needs --out-dir"},
        {"a picture where none is drawn", {"timeline", "--out", "x.png"}, 2, "--out does not take"},
        {"no bundle", {"timeline", "--appex", "/nonexistent/pending-widget.appex"}, 1, "no widget extension bundle"},
    };
    const HostWorld world;
    for (const auto& c : cases) {
        const Finished finished = world.run(c.arguments);
        EXPECT_EQ(finished.status, c.status) << c.description;
        EXPECT_NE(finished.err.find(c.message), std::string::npos) << c.description << ": " << finished.err;
        EXPECT_EQ(finished.out, "") << c.description;
    }
}

TEST(HostCommandLine, RefusesABundleWithoutAWidget) {
    const HostWorld world;
    const auto bundle = world.folder() / "empty.appex";
    std::filesystem::create_directories(bundle / "Contents");
    const Finished finished = world.run({"timeline", "--appex", bundle.string()});
    EXPECT_EQ(finished.status, 1);
    EXPECT_NE(finished.err.find("cannot load " + bundle.string()), std::string::npos) << finished.err;
}

TEST(HostCommandLine, ReadsTheMomentInAnyOffset) {
    const HostWorld world;
    for (const char* now : {"2026-03-09T10:00:00Z", "2026-03-09T11:00:00+01:00", "2026-03-09T05:00:00.000-05:00"}) {
        const auto document = world.document({"placeholder", "--now", now});
        EXPECT_EQ(document["entries"][0]["date"], "2026-03-09T10:00:00.000Z") << now;
    }
}

}  // namespace
