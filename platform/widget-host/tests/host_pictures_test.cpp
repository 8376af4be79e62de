// The pictures the host draws of the widget: each family at its size, with something drawn on the card,
// in the colours of the appearance asked for; and a clear failure when the picture cannot be written.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdint>
#include <set>
#include <string>

#include "drawing/family_geometry.h"
#include "support/host_program.h"
#include "support/png_picture.h"

namespace {

using platform::widgetkit::WidgetFamily;
using widget_host::testing::HostWorld;
using widget_host::testing::PngPicture;

std::set<std::uint32_t> coloursOf(const PngPicture& picture) {
    std::set<std::uint32_t> colours;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const auto p = picture.at(x, y);
            colours.insert(static_cast<std::uint32_t>(p.alpha) << 24 | p.red << 16 | p.green << 8 | p.blue);
        }
    }
    return colours;
}

// A snapshot with a headline, rows and labels in every colour, current at 10:00.
const char* const snapshot = R"({
  "schemaVersion": 1, "generatedAt": "2026-03-09T09:00:00Z", "expiresAt": "2026-03-09T12:00:00Z", "state": "ready",
  "verdict": {"knows": ["overdue", "meeting"], "overdue": 1, "unread": 0, "meetingsLeft": 1,
              "meetingAt": "2026-03-09T10:03:00Z", "meetingTitle": "Revisión semanal"},
  "items": [
    {"id": "1", "title": "Revisión semanal", "reason": "Sala Norte", "referenceAt": "2026-03-09T10:03:00Z", "clock": "meeting"},
    {"id": "2", "title": "Enviar el presupuesto", "context": "Obra", "referenceAt": "2026-03-09T08:00:00Z", "clock": "deadline"},
    {"id": "3", "title": "Ana García", "family": "message", "supportText": "¿Mañana?", "referenceAt": "2026-03-09T09:30:00Z"}
  ],
  "more": 4
})";

TEST(HostPictures, DrawsEachFamilyAtItsSizeInEitherAppearance) {
    const HostWorld world;
    world.writeSnapshot(snapshot);
    for (const auto& [family, name] :
         {std::pair{WidgetFamily::systemSmall, "small"}, std::pair{WidgetFamily::systemMedium, "medium"},
          std::pair{WidgetFamily::systemLarge, "large"}}) {
        widget_host::testing::Pixel centres[2];
        for (int dark = 0; dark < 2; ++dark) {
            const auto path = world.folder() / (std::string(name) + (dark ? "-dark.png" : ".png"));
            const auto finished = world.run({"render", "--family", name, "--appearance", dark ? "dark" : "light",
                                             "--now", "2026-03-09T10:00:00Z", "--out", path.string()});
            ASSERT_EQ(finished.status, 0) << name << ": " << finished.err;
            const auto picture = PngPicture::read(path);
            const auto size = widget_host::familySize(family);
            EXPECT_EQ(picture.width(), size.width * widget_host::pixelsPerPoint) << name;
            EXPECT_EQ(picture.height(), size.height * widget_host::pixelsPerPoint) << name;
            // The card, its edge, the corners and the antialiased texts in several colours.
            EXPECT_GT(coloursOf(picture).size(), 50U) << name << (dark ? " dark" : " light");
            centres[dark] = picture.at(picture.width() / 2, picture.height() - 4);
        }
        EXPECT_NE(centres[0].red, centres[1].red) << name << ": the card is the same in both appearances";
    }
}

TEST(HostPictures, SaysWhenThePictureCannotBeWritten) {
    const HostWorld world;
    const auto path = world.folder() / "missing-folder" / "small.png";
    const auto finished = world.run({"render", "--out", path.string()});
    EXPECT_EQ(finished.status, 1);
    EXPECT_NE(finished.err.find("cannot write " + path.string()), std::string::npos) << finished.err;
    EXPECT_FALSE(std::filesystem::exists(path.parent_path()));
}

TEST(HostPictures, NeverReplacesWhatIsNotAPicture) {
    const HostWorld world;
    const auto fifo = world.folder() / "small.png";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const auto finished = world.run({"render", "--out", fifo.string()});
    EXPECT_EQ(finished.status, 1);
    EXPECT_NE(finished.err.find("not a regular file"), std::string::npos) << finished.err;
    EXPECT_TRUE(std::filesystem::is_fifo(fifo));
}

}  // namespace
