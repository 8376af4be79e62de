#include "cli/record_options.h"

#include <algorithm>
#include <cmath>

#include "events/numbers.h"

RecordOptions RecordOptions::read(std::filesystem::path output, Arguments& arguments) {
    RecordOptions options;
    options.output = std::move(output);
    options.micUID = arguments.value("--mic-uid");
    for (const auto& text : arguments.values("--exclude-pid")) {
        if (const auto pid = Numbers::processIdentifier(text)) options.excludedPIDs.insert(*pid);
    }
    // "nan" reads as a number but would never compare as reached: a recording always keeps a bound.
    if (const auto seconds = Numbers::floatingPoint(arguments.value("--max-seconds").value_or(""));
        seconds && !std::isnan(*seconds)) {
        options.maxSeconds = std::min(*seconds, maxSecondsLimit);
    }
    if (const auto bitRate = Numbers::integer(arguments.value("--bitrate").value_or(""))) options.bitRate = *bitRate;
    if (const auto interval = Numbers::integer(arguments.value("--level-interval-ms").value_or(""))) {
        options.levelIntervalMs = std::max<std::int64_t>(*interval, 100);
    }
    if (arguments.contains("--no-mic")) {
        options.withMicrophone = false;
        arguments.strip("--no-mic");
    }
    if (arguments.contains("--follow-telephony")) {
        options.followTelephony = true;
        arguments.strip("--follow-telephony");
    }
    return options;
}
