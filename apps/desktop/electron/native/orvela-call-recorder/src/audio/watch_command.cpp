#include "audio/watch_command.h"

#include <algorithm>

#include "audio/watcher.h"
#include "events/numbers.h"

void runWatch(Invocation& invocation) {
    auto& arguments = invocation.arguments;
    const bool includeAll = arguments.contains("--all");
    arguments.strip("--all");
    const auto milliseconds = Numbers::integer(arguments.value("--interval-ms").value_or(""));
    const auto interval = std::chrono::milliseconds(milliseconds ? std::max<std::int64_t>(*milliseconds, 100) : 400);
    const auto watcher = std::make_shared<Watcher>(includeAll, interval, invocation.debugTexts);
    watcher->run();
}
