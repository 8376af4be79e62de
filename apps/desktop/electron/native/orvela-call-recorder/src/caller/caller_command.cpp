#include "caller/caller_command.h"

#include "caller/caller_reader.h"
#include "events/emit.h"

void runCaller(Invocation& invocation) {
    const auto result = CallerReader::read();
    if (!result) {
        Emit::event(
            "caller",
            {{"phone", nullptr}, {"name", nullptr}, {"texts", nlohmann::json::array()}, {"accessibility", false}});
        return;
    }
    Emit::event("caller", result->json(invocation.debugTexts));
}
