// Which shared libraries the host loads, read from the dynamic loader's own report (LD_DEBUG=libs on
// standard error). cairo, Pango and the some forty libraries under them are for pictures: the commands that
// only print a timeline must not pay for mapping them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/host_program.h"

namespace {

using widget_host::testing::HostWorld;

const std::vector<std::string> drawingLibraries = {"libcairo", "libpango", "libharfbuzz", "libfontconfig",
                                                   "widget-host-drawing"};

TEST(HostLibraryLoading, OnlyPicturesLoadTheDrawingLibraries) {
    HostWorld world;
    world.extraEnvironment = {"LD_DEBUG=libs"};
    world.writeSnapshot(R"({"schemaVersion": 1, "generatedAt": "2026-03-09T09:00:00Z",
      "expiresAt": "2026-03-09T12:00:00Z", "state": "ready",
      "verdict": {"knows": ["meeting"], "overdue": 0, "unread": 0, "meetingsLeft": 1,
                  "meetingAt": "2026-03-09T10:03:00Z", "meetingTitle": "Revisión semanal del presupuesto"},
      "items": [{"id": "1", "title": "Llamar a Ana"}], "more": 4})");
    const auto picture = (world.folder() / "medium.png").string();
    const struct {
        std::vector<std::string> arguments;
        bool draws;
    } cases[] = {
        {{"timeline", "--family", "large", "--now", "2026-03-09T10:00:00Z"}, false},
        {{"snapshot", "--family", "medium"}, false},
        {{"placeholder"}, false},
        {{"render", "--family", "medium", "--now", "2026-03-09T10:00:00Z", "--out", picture}, true},
    };
    for (const auto& c : cases) {
        const auto finished = world.run(c.arguments);
        ASSERT_EQ(finished.status, 0) << c.arguments[0] << ": " << finished.err;
        ASSERT_NE(finished.err.find("calling init:"), std::string::npos)
            << c.arguments[0] << ": the dynamic loader reported nothing";
        for (const auto& library : drawingLibraries) {
            EXPECT_EQ(finished.err.find(library) != std::string::npos, c.draws) << c.arguments[0] << ": " << library;
        }
    }
}

}  // namespace
