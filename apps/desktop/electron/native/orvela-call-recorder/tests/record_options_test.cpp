#include "cli/record_options.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using List = std::vector<std::string>;

RecordOptions defaults() {
    RecordOptions options;
    options.output = "/out.m4a";
    return options;
}

TEST(RecordOptions, ReadsEachOptionInItsOrder) {
    const struct {
        List arguments;
        void (*expect)(RecordOptions&);
    } cases[] = {
        {{}, [](RecordOptions&) {}},
        {{"--unknown", "x"}, [](RecordOptions&) {}},
        {{"--mic-uid", "Interfaz USB"}, [](RecordOptions& o) { o.micUID = "Interfaz USB"; }},
        {{"--mic-uid", ""}, [](RecordOptions& o) { o.micUID = ""; }},
        {{"--mic-uid", "--no-mic"}, [](RecordOptions& o) { o.micUID = "--no-mic"; }},
        {{"--no-mic", "--mic-uid", "M"},
         [](RecordOptions& o) {
             o.micUID = "M";
             o.withMicrophone = false;
         }},
        {{"--exclude-pid", "12", "--exclude-pid", "x", "--exclude-pid", "12", "--exclude-pid", "99999999999",
          "--exclude-pid", "-3", "--exclude-pid", "+7"},
         [](RecordOptions& o) {
             o.excludedPIDs = {12, -3, 7};
         }},
        {{"--max-seconds", "99999"}, [](RecordOptions& o) { o.maxSeconds = 7200; }},
        {{"--max-seconds", "30.5"}, [](RecordOptions& o) { o.maxSeconds = 30.5; }},
        {{"--max-seconds", "abc"}, [](RecordOptions&) {}},
        {{"--max-seconds", "0"}, [](RecordOptions& o) { o.maxSeconds = 0; }},
        {{"--max-seconds", "-5"}, [](RecordOptions& o) { o.maxSeconds = -5; }},
        {{"--max-seconds", "inf"}, [](RecordOptions& o) { o.maxSeconds = 7200; }},
        {{"--max-seconds", "nan"}, [](RecordOptions&) {}},
        {{"--max-seconds", "-inf"}, [](RecordOptions& o) { o.maxSeconds = -std::numeric_limits<double>::infinity(); }},
        {{"--level-interval-ms", "20"}, [](RecordOptions& o) { o.levelIntervalMs = 100; }},
        {{"--level-interval-ms", "1000"}, [](RecordOptions& o) { o.levelIntervalMs = 1000; }},
        {{"--level-interval-ms", "fast"}, [](RecordOptions&) {}},
        {{"--bitrate", "0"}, [](RecordOptions& o) { o.bitRate = 0; }},
        {{"--bitrate", "-64000"}, [](RecordOptions& o) { o.bitRate = -64000; }},
        {{"--bitrate", "9999999999"}, [](RecordOptions& o) { o.bitRate = 9999999999; }},
        {{"--bitrate", "96k"}, [](RecordOptions&) {}},
        {{"--follow-telephony", "--follow-telephony", "--no-mic", "--no-mic"},
         [](RecordOptions& o) {
             o.followTelephony = true;
             o.withMicrophone = false;
         }},
        {{"--max-seconds", "--bitrate", "96000"}, [](RecordOptions&) {}},  // "--bitrate" is the value
        {{"--mic-uid"}, [](RecordOptions&) {}},
    };
    for (const auto& c : cases) {
        Arguments arguments(c.arguments);
        auto expected = defaults();
        c.expect(expected);
        const auto options = RecordOptions::read("/out.m4a", arguments);
        std::string shown;
        for (const auto& argument : c.arguments) shown += "[" + argument + "]";
        EXPECT_EQ(options, expected) << shown;
    }
}

TEST(RecordOptions, DefaultsLeaveOutTheApplicationAndItsDevelopmentShell) {
    const auto options = defaults();
    EXPECT_EQ(options.excludedBundlePrefixes, (List{"orvela.os", "com.github.Electron"}));
    EXPECT_EQ(options.maxSeconds, 7200.0);
    EXPECT_EQ(options.levelIntervalMs, 500);
    EXPECT_EQ(options.bitRate, 64000);
    EXPECT_TRUE(options.withMicrophone);
    EXPECT_FALSE(options.followTelephony);
    EXPECT_FALSE(options.micUID);
    EXPECT_TRUE(options.excludedPIDs.empty());
}

}  // namespace
