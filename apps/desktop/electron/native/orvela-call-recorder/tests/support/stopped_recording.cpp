#include "stopped_recording.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "decoded_audio.h"
#include "event_lines.h"

nlohmann::json expectStoppedDescribesItsFile(const std::vector<nlohmann::json>& events) {
    const auto stopped = eventsNamed(events, "stopped");
    if (stopped.size() != 1) {
        ADD_FAILURE() << stopped.size() << " \"stopped\" events";
        return nullptr;
    }
    const std::filesystem::path file = stopped[0]["output"].get<std::string>();
    EXPECT_EQ(stopped[0]["bytes"], std::filesystem::file_size(file));
    const auto decoded = static_cast<std::int64_t>(decodeFile(file).channelSamples.at(0).size());
    const auto frames = stopped[0]["frames"].get<std::int64_t>();
    EXPECT_GE(decoded, frames) << "the file holds the frames reported";
    EXPECT_LT(decoded, frames + 1024) << "and no more";
    return stopped[0];
}
